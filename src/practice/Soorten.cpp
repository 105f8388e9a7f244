#include "practice/Soorten.h"

#include "platform/platform.h"

int Trek(RandomSource& random, int n)
{
    return int(double(random.next()) * n + 1);
}

namespace {

using O = Oefening;
using R = Pogingsregels;

// "keer" rather than "maal": the word children hear most with the tables.
constexpr Bewerking MinB{" - ", "min"}, MaalB{" x ", "keer"}, PlusB{" + ", "plus"}, DeelB{" : ", "gedeeld door"};
constexpr const Bewerking* Min = &MinB;
constexpr const Bewerking* Maal = &MaalB;
constexpr const Bewerking* Plus = &PlusB;
constexpr const Bewerking* Deel = &DeelB;

// Brackets are said as "haakje openen ... haakje sluiten", the words a Dutch
// teacher dictates a sum with: pauses alone cannot tell "(a x (b - c)) - d"
// from "a x ((b - c) - d)", and a child must be able to write down what it
// heard. The commas make the voice pause at each bracket as well.

// The places in the order from easiest to hardest at level 1, as a teacher
// would order the kinds:
//  12 (6 x 7) + 8 and 7 (24 : 4) + 9: one table fact and an addition
//     (kind 7's answer is at most 18);
//  10 42 - (8 - 3): two subtractions;
//   4 5 x (21 : 3): two table facts, the quotient carried into a product;
//   6 (7 x 3) + (2 x 8) and 9 (9 - 4) x (3 + 6): two brackets side by side;
//   3, 2, 1: a bracket inside a bracket, three steps, a product inside;
//  11 (30 - (6 - 2)) + 7: nested subtractions on numbers up to 99, where
//     the sign of the inner bracket is the usual slip;
//   5 ((3 + 4) x 6) - 9: a sum carried into a product beyond the tables;
//   8 3 x ((10 : 2) + 5): a division inside a sum inside a product.

// The groups, in the order the progress window lists them.
const char* const Groepnamen[] = {"Eén paar haakjes", "Twee paar haakjes naast elkaar", "Haakjes binnen haakjes"};
enum { EenPaar, NaastElkaar, Binnen };

// Kinds 4, 7 and 8 show a division without remainder: the dividend is made
// from the divisor and the quotient.
void deling(O& o)
{
    o.Hulp1 = o.Getal2 * o.Getal4;
    o.Getal1 = o.Hulp1;
    o.Hulp2 = o.Getal1 / o.Getal2;
}

const QVector<Soort>& catalogus()
{
    static const QVector<Soort> soorten{
        {1, "(%3 x (%1 - %2)) - %4",
         "haakje openen, %3 keer, haakje openen, %1 min %2, haakje sluiten, haakje sluiten, min %4",
         [](O& o, const R&) {
             if (o.Getal1 < o.Getal2) return false;
             o.Hulp1 = o.Getal1 - o.Getal2;
             o.Hulp2 = o.Hulp1 * o.Getal3;
             o.Uitkomst = o.Hulp2 - o.Getal4;
             return o.Uitkomst >= 0;
         },
         {{&O::Getal1, Min, &O::Getal2, &O::Hulp1}, {&O::Getal3, Maal, &O::Hulp1, &O::Hulp2},
          {&O::Hulp2, Min, &O::Getal4, &O::Uitkomst}},
         Binnen, 8},
        {2, "%3 + ((%1 - %2) x %4)",
         "%3 plus, haakje openen, haakje openen, %1 min %2, haakje sluiten, keer %4, haakje sluiten",
         [](O& o, const R& r) {
             if (o.Getal1 < o.Getal2) return false;
             o.Hulp1 = o.Getal1 - o.Getal2;
             o.Hulp2 = o.Hulp1 * o.Getal4;
             o.Uitkomst = o.Getal3 + o.Hulp2;
             return o.Uitkomst <= r.Bovengrens;
         },
         {{&O::Getal1, Min, &O::Getal2, &O::Hulp1}, {&O::Hulp1, Maal, &O::Getal4, &O::Hulp2},
          {&O::Getal3, Plus, &O::Hulp2, &O::Uitkomst}},
         Binnen, 7},
        {3, "(%3 + (%1 x %2)) - %4",
         "haakje openen, %3 plus, haakje openen, %1 keer %2, haakje sluiten, haakje sluiten, min %4",
         [](O& o, const R& r) {
             if (r.niveau2) o.Getal3 = r.trek(999);
             o.Hulp1 = o.Getal1 * o.Getal2;
             o.Hulp2 = o.Getal3 + o.Hulp1;
             o.Uitkomst = o.Hulp2 - o.Getal4;
             return o.Uitkomst >= 0 && o.Uitkomst <= r.Bovengrens;
         },
         {{&O::Getal1, Maal, &O::Getal2, &O::Hulp1}, {&O::Getal3, Plus, &O::Hulp1, &O::Hulp2},
          {&O::Hulp2, Min, &O::Getal4, &O::Uitkomst}},
         Binnen, 6},
        {4, "%3 x (%1 : %2)",
         "%3 keer, haakje openen, %1 gedeeld door %2, haakje sluiten",
         [](O& o, const R& r) {
             if (r.niveau2) o.Getal4 = r.trek(9);
             deling(o);
             o.Uitkomst = o.Hulp2 * o.Getal3;
             return o.Uitkomst <= r.Bovengrens;
         },
         {{&O::Getal1, Deel, &O::Getal2, &O::Hulp2}, {&O::Getal3, Maal, &O::Hulp2, &O::Uitkomst}},
         EenPaar, 3},
        {5, "((%1 + %2) x %3) - %4",
         "haakje openen, haakje openen, %1 plus %2, haakje sluiten, keer %3, haakje sluiten, min %4",
         [](O& o, const R& r) {
             o.Hulp1 = o.Getal1 + o.Getal2;
             o.Hulp2 = o.Hulp1 * o.Getal3;
             o.Uitkomst = o.Hulp2 - o.Getal4;
             return o.Uitkomst >= 0 && o.Uitkomst <= r.Bovengrens;
         },
         {{&O::Getal1, Plus, &O::Getal2, &O::Hulp1}, {&O::Hulp1, Maal, &O::Getal3, &O::Hulp2},
          {&O::Hulp2, Min, &O::Getal4, &O::Uitkomst}},
         Binnen, 10},
        {6, "(%1 x %2) + (%3 x %4)",
         "haakje openen, %1 keer %2, haakje sluiten, plus, haakje openen, %3 keer %4, haakje sluiten",
         [](O& o, const R& r) {
             if (r.niveau2) {
                 o.Getal1 = r.trek(99);
                 o.Getal2 = r.trek(9);
                 o.Getal3 = r.trek(99);
                 o.Getal4 = r.trek(9);
             }
             o.Hulp1 = o.Getal1 * o.Getal2;
             o.Hulp2 = o.Getal3 * o.Getal4;
             o.Uitkomst = o.Hulp1 + o.Hulp2;
             return o.Uitkomst <= r.Bovengrens;
         },
         {{&O::Getal1, Maal, &O::Getal2, &O::Hulp1}, {&O::Getal3, Maal, &O::Getal4, &O::Hulp2},
          {&O::Hulp1, Plus, &O::Hulp2, &O::Uitkomst}},
         NaastElkaar, 4},
        {7, "(%1 : %2) + %3",
         "haakje openen, %1 gedeeld door %2, haakje sluiten, plus %3",
         [](O& o, const R& r) {
             if (r.niveau2) o.Getal3 = r.trek(999);
             deling(o);
             o.Uitkomst = o.Getal3 + o.Hulp2;
             return o.Uitkomst <= r.Bovengrens;
         },
         {{&O::Getal1, Deel, &O::Getal2, &O::Hulp2}, {&O::Hulp2, Plus, &O::Getal3, &O::Uitkomst}},
         EenPaar, 1},
        {8, "%3 x ((%1 : %2) + %4)",
         "%3 keer, haakje openen, haakje openen, %1 gedeeld door %2, haakje sluiten, plus %4, haakje sluiten",
         [](O& o, const R& r) {
             if (r.niveau2) o.Getal4 = r.trek(9);
             deling(o);
             o.Hulp3 = o.Hulp2 + o.Getal4;
             o.Uitkomst = o.Getal3 * o.Hulp3;
             return o.Uitkomst <= r.Bovengrens;
         },
         {{&O::Getal1, Deel, &O::Getal2, &O::Hulp2}, {&O::Hulp2, Plus, &O::Getal4, &O::Hulp3},
          {&O::Getal3, Maal, &O::Hulp3, &O::Uitkomst}},
         Binnen, 11},
        {9, "(%1 - %2) x (%3 + %4)",
         "haakje openen, %1 min %2, haakje sluiten, keer, haakje openen, %3 plus %4, haakje sluiten",
         [](O& o, const R& r) {
             if (o.Getal1 < o.Getal2) return false;
             o.Hulp1 = o.Getal1 - o.Getal2;
             o.Hulp2 = o.Getal3 + o.Getal4;
             o.Uitkomst = o.Hulp1 * o.Hulp2;
             return o.Uitkomst <= r.Bovengrens && o.Uitkomst != 0;
         },
         {{&O::Getal1, Min, &O::Getal2, &O::Hulp1}, {&O::Getal3, Plus, &O::Getal4, &O::Hulp2},
          {&O::Hulp1, Maal, &O::Hulp2, &O::Uitkomst}},
         NaastElkaar, 5},
        {10, "%3 - (%1 - %2)",
         "%3 min, haakje openen, %1 min %2, haakje sluiten",
         [](O& o, const R& r) {
             if (r.niveau2) o.Getal1 = r.trek(99);
             if (o.Getal1 < o.Getal2) return false;
             o.Hulp1 = o.Getal1 - o.Getal2;
             o.Getal3 = r.trek(r.niveau2 ? 999 : 99);
             o.Uitkomst = o.Getal3 - o.Hulp1;
             return o.Uitkomst >= 0;
         },
         {{&O::Getal1, Min, &O::Getal2, &O::Hulp1}, {&O::Getal3, Min, &O::Hulp1, &O::Uitkomst}},
         EenPaar, 2},
        {11, "(%3 - (%1 - %2)) + %4",
         "haakje openen, %3 min, haakje openen, %1 min %2, haakje sluiten, haakje sluiten, plus %4",
         [](O& o, const R& r) {
             if (r.niveau2) o.Getal4 = r.trek(999);
             if (o.Getal1 < o.Getal2) return false;
             o.Hulp1 = o.Getal1 - o.Getal2;
             o.Getal3 = r.trek(99);
             o.Hulp2 = o.Getal3 - o.Hulp1;
             if (o.Hulp2 < 0) return false;
             o.Uitkomst = o.Hulp2 + o.Getal4;
             return o.Uitkomst <= r.Bovengrens;
         },
         {{&O::Getal1, Min, &O::Getal2, &O::Hulp1}, {&O::Getal3, Min, &O::Hulp1, &O::Hulp2},
          {&O::Hulp2, Plus, &O::Getal4, &O::Uitkomst}},
         Binnen, 9},
        {12, "(%1 x %2) + %3",
         "haakje openen, %1 keer %2, haakje sluiten, plus %3",
         [](O& o, const R& r) {
             if (r.niveau2) o.Getal3 = r.trek(999);
             o.Hulp1 = o.Getal1 * o.Getal2;
             o.Uitkomst = o.Hulp1 + o.Getal3;
             return o.Uitkomst <= r.Bovengrens;
         },
         {{&O::Getal1, Maal, &O::Getal2, &O::Hulp1}, {&O::Hulp1, Plus, &O::Getal3, &O::Uitkomst}},
         EenPaar, 0},
    };
    return soorten;
}

} // namespace

const QVector<Soort>& Soorten()
{
    return catalogus();
}

const Soort& SoortVan(int soort)
{
    Q_ASSERT(IsSoort(soort));
    return catalogus().at(soort - 1);
}

const QVector<Vorm>& Vormen()
{
    static const QVector<Vorm> vormen = [] {
        QVector<Vorm> v;
        for (const char* naam : Groepnamen) v.push_back({QString::fromUtf8(naam), {}});
        for (const Soort& s : catalogus()) v[s.groep].soorten.push_back(s.nummer);
        return v;
    }();
    return vormen;
}

QString Soortvorm(int soort)
{
    if (!IsSoort(soort)) return {};
    // The question's numbers become a, b, c, d in the order they are read.
    QString vorm = QString::fromLatin1(SoortVan(soort).vraag);
    QChar letter = u'a';
    for (qsizetype i = vorm.indexOf(u'%'); i >= 0; i = vorm.indexOf(u'%', i + 1)) {
        vorm.replace(i, 2, letter);
        letter = QChar(letter.unicode() + 1);
    }
    return vorm;
}
