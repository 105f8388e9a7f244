// The "op maat" model: the score of an answer and the update it makes, the
// expected score and the chance of a right answer against the model's own
// density, a simulated child's rating converging, the chooser, and replay.
#include "platform/scripted.h"
#include "platform/seeded.h"
#include "practice/Beheersing.h"
#include "practice/Opmaatkiezer.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <random>
#include <set>
#include <vector>

namespace {

// An answer drawn from the model itself: right with chance 1/(1 + e^-delta),
// then s = 1 - t/d from the density e^{lambda s} on [0, 1] given the answer
// (lambda = delta when right, -delta when wrong), by inverting its CDF.
Beoordeling trek(const Opgave& o, double delta, std::int64_t tijdstip, std::mt19937& motor)
{
    Beoordeling a{o.soort, o.niveau, false, 0, tijdstip};
    a.goed = std::uniform_real_distribution<double>(0, 1)(motor) < 1 / (1 + std::exp(-delta));
    const double lambda = a.goed ? delta : -delta;
    const double r = std::uniform_real_distribution<double>(0, 1)(motor);
    const double s = std::abs(lambda) < 1e-9 ? r : std::log1p(r * std::expm1(lambda)) / lambda;
    a.seconden = Opmaat::tijdslimiet(o) * (1 - s);
    return a;
}

// Numerical integral over u in [0, 1] (Simpson, 2000 panels) of
// g(u) exp(delta S(x, u)), with S = (2x - 1)(1 - u).
template <typename G>
double integraal(double delta, bool goed, G g)
{
    const int n = 2000;
    double som = 0;
    for (int i = 0; i <= n; ++i) {
        const double u = double(i) / n;
        const double gewicht = (i == 0 || i == n) ? 1 : (i % 2 ? 4 : 2);
        som += gewicht * g(u) * std::exp(delta * (goed ? 1 : -1) * (1 - u));
    }
    return som / (3.0 * n);
}

std::vector<Beoordeling> geschiedenis(int aantal, std::uint32_t zaad)
{
    std::mt19937 motor(zaad);
    std::vector<Beoordeling> antwoorden;
    std::int64_t tijdstip = 1'760'000'000;
    for (int n = 0; n < aantal; ++n) {
        const Opgave o{std::uniform_int_distribution<int>(1, 12)(motor), std::uniform_int_distribution<int>(1, 2)(motor)};
        tijdstip += n % 20 == 0 ? 3 * 86400 : 40;
        antwoorden.push_back(trek(o, 0.8 - Opmaat::startMoeilijkheid(o), tijdstip, motor));
    }
    return antwoorden;
}

} // namespace

class TestBeheersing : public QObject {
    Q_OBJECT

private slots:
    void bijwerking_data();
    void bijwerking();
    void snelGokkenLoontNiet();
    void stapKrimptEnGroeitNaPauze();
    void verwachteScore();
    void kansUitDeDichtheid();
    void kindConvergeert();
    void nieuwKindEersteReeks();
    void drieReeksen_data();
    void drieReeksen();
    void nooitEenVanDeLaatste();
    void fouteSoortKomtTerug_data();
    void fouteSoortKomtTerug();
    void zorgvuldigKind_data();
    void zorgvuldigKind();
    void naspelenIsVast();
    void schoolmoeilijkhedenGeschat();
    void startwaardenVanDeSchool();
    void nieuwKindAlsHetGemiddeldeSchoolkind();
};

// A new child (rating 0, K = 0.6 + 0.5 for the first answer) meets items at
// their start difficulty. Expected changes worked out by hand from
// S = (2x - 1)(1 - t/d), E = coth(delta) - 1/delta, 1.1 (S - E) and
// -0.05 (S - E). The time limit d is the item's start value (30 s a step to
// 100, 45 s to 1000), or, from MinJuist pooled right answers on,
// 2 x their P90 kept between the start value and three times it.
void TestBeheersing::bijwerking_data()
{
    QTest::addColumn<int>("soort");
    QTest::addColumn<int>("niveau");
    QTest::addColumn<bool>("goed");
    QTest::addColumn<double>("seconden");
    QTest::addColumn<int>("juist");            // pooled right answers of the item
    QTest::addColumn<double>("p90");           // their P90
    QTest::addColumn<double>("limiet");        // d that follows
    QTest::addColumn<double>("vaardigheid");   // change of theta
    QTest::addColumn<double>("moeilijkheid");  // change of beta

    // delta = 1.1: the easiest item (kind 12, two steps), expected score 0.340130.
    QTest::newRow("easy, right and quick") << 12 << 1 << true << 15.0 << 0 << 0.0 << 60.0 << 0.450857 << -0.020494;
    QTest::newRow("easy, right but slow") << 12 << 1 << true << 54.0 << 0 << 0.0 << 60.0 << -0.264143 << 0.012006;
    QTest::newRow("easy, wrong and quick") << 12 << 1 << false << 6.0 << 0 << 0.0 << 60.0 << -1.364143 << 0.062006;
    QTest::newRow("easy, wrong and slow") << 12 << 1 << false << 54.0 << 0 << 0.0 << 60.0 << -0.484143 << 0.022006;
    // A careful child, right in 25 s: 0.267524 with the start limit (with
    // the old 40 s it was 0.038357, and such a child stayed at level 1).
    QTest::newRow("careful, start limit") << 12 << 1 << true << 25.0 << 0 << 0.0 << 60.0 << 0.267524 << -0.012160;
    QTest::newRow("careful, 29 pooled: too few") << 12 << 1 << true << 25.0 << 29 << 40.0 << 60.0 << 0.267524 << -0.012160;
    QTest::newRow("careful, pooled P90 40 s") << 12 << 1 << true << 25.0 << 30 << 40.0 << 80.0 << 0.382107 << -0.017369;
    // A class of quick children does not tighten it; slow ones widen it to
    // three times the start at most.
    QTest::newRow("careful, pooled P90 12 s") << 12 << 1 << true << 25.0 << 500 << 12.0 << 60.0 << 0.267524 << -0.012160;
    QTest::newRow("careful, pooled P90 150 s") << 12 << 1 << true << 25.0 << 500 << 150.0 << 180.0 << 0.573079 << -0.026049;
    // A quick wrong guess still costs nearly the most, whatever the limit.
    QTest::newRow("guess, wrong in 2 s") << 12 << 1 << false << 2.0 << 0 << 0.0 << 60.0 << -1.437476 << 0.065340;
    QTest::newRow("guess, wrong in 2 s, wide") << 12 << 1 << false << 2.0 << 500 << 150.0 << 180.0 << -1.461921 << 0.066451;
    // delta = -2.6: the hardest item (kind 8 to 1000, three steps: 135 s),
    // expected score -0.626479; even a slow wrong answer does better than
    // expected there.
    QTest::newRow("hard, right and slow") << 8 << 2 << true << 108.0 << 0 << 0.0 << 135.0 << 0.909127 << -0.041324;
    QTest::newRow("hard, right in 25 s") << 8 << 2 << true << 25.0 << 0 << 0.0 << 135.0 << 1.585423 << -0.072065;
    QTest::newRow("hard, wrong and quick") << 8 << 2 << false << 6.75 << 0 << 0.0 << 135.0 << -0.355873 << 0.016176;
    QTest::newRow("hard, wrong and slow") << 8 << 2 << false << 128.25 << 0 << 0.0 << 135.0 << 0.634127 << -0.028824;
    // At or after the limit S = 0, and only E moves the rating.
    QTest::newRow("delta 0.1, right at the limit") << 9 << 1 << true << 90.0 << 0 << 0.0 << 90.0 << -0.036642 << 0.001666;
    QTest::newRow("delta -0.1, wrong after it") << 3 << 1 << false << 135.0 << 0 << 0.0 << 90.0 << 0.036642 << -0.001666;
    // A time that cannot be counts as the limit, not as a lightning answer.
    QTest::newRow("clock set back") << 12 << 1 << true << -30.0 << 0 << 0.0 << 60.0 << -0.374143 << 0.017006;
}

void TestBeheersing::bijwerking()
{
    QFETCH(int, soort);
    QFETCH(int, niveau);
    QFETCH(bool, goed);
    QFETCH(double, seconden);
    QFETCH(int, juist);
    QFETCH(double, p90);
    QFETCH(double, limiet);
    QFETCH(double, vaardigheid);
    QFETCH(double, moeilijkheid);

    const Opgave o{soort, niveau};
    // Pooled figures for this item and, as noise, for one that does not exist.
    const std::vector<Opmaat::Juistetijden> pool{{soort, niveau, juist, p90}, {13, 1, 500, 1.0}};
    const Opmaat::Tijdslimieten limieten = Opmaat::tijdslimieten(pool);
    QCOMPARE(limieten[Opmaat::index(o)], limiet);
    for (int i = 0; i < Opmaat::AantalOpgaven; ++i)
        if (i != Opmaat::index(o)) QCOMPARE(limieten[i], Opmaat::tijdslimiet(Opmaat::opgave(i)));

    Beheersing b(limieten);
    QCOMPARE(b.tijdslimiet(o), limiet);
    const double theta = b.vaardigheid(soort), beta = b.moeilijkheid(o);
    const Bijwerking w = b.verwerk({soort, niveau, goed, seconden, 1'760'000'000});
    QVERIFY2(std::abs(w.vaardigheid - vaardigheid) < 1e-5, qPrintable(QString::number(w.vaardigheid, 'f', 6)));
    QVERIFY(std::abs(w.moeilijkheid - moeilijkheid) < 1e-5);
    // What it reports is what it did; the kind's other item keeps its difficulty.
    QVERIFY(std::abs(b.vaardigheid(soort) - theta - vaardigheid) < 1e-5);
    QVERIFY(std::abs(b.moeilijkheid(o) - beta - moeilijkheid) < 1e-5);
    const Opgave ander{soort, 3 - niveau};
    QCOMPARE(b.moeilijkheid(ander), Opmaat::startMoeilijkheid(ander));
    QCOMPARE(b.aantalAntwoorden(), 1);
    // Replayed with the same limits, the same; with the start limits the
    // same only where the limit is the start value.
    const std::vector<Beoordeling> een{{soort, niveau, goed, seconden, 1'760'000'000}};
    QCOMPARE(Beheersing::uitAntwoorden(een, limieten).vaardigheid(soort), b.vaardigheid(soort));
    QCOMPARE(Beheersing::uitAntwoorden(een).vaardigheid(soort) == b.vaardigheid(soort),
             limiet == Opmaat::tijdslimiet(o) || seconden <= 0);
}

// For every item and time, a wrong answer costs more the quicker it came,
// and a quick wrong one always costs more than a right one of any speed.
void TestBeheersing::snelGokkenLoontNiet()
{
    for (int i = 0; i < Opmaat::AantalOpgaven; ++i) {
        const Opgave o = Opmaat::opgave(i);
        const double d = Opmaat::tijdslimiet(o);
        double vorige = -1e9;
        for (double deel = 0.0; deel < 1.2; deel += 0.1) {
            Beheersing fout, goed;
            const double dFout = fout.verwerk({o.soort, o.niveau, false, deel * d, 0}).vaardigheid;
            const double dGoed = goed.verwerk({o.soort, o.niveau, true, deel * d, 0}).vaardigheid;
            QVERIFY2(dFout >= vorige - 1e-12, qPrintable(QStringLiteral("item %1 at %2").arg(i).arg(deel)));
            if (deel < 1) QVERIFY(dFout > vorige);
            QVERIFY(dFout <= dGoed);
            vorige = dFout;
        }
    }
}

// K = 1.1 for a new child; 0.1 + 0.1 once both uncertainties are spent
// (25 answers overall, 10 of the kind); back up by 1/30 of the extra per
// day away, and whole again after a month.
void TestBeheersing::stapKrimptEnGroeitNaPauze()
{
    const std::int64_t begin = 1'760'000'000;
    const auto stap = [&](int antwoorden, std::int64_t pauze) {
        Beheersing b;
        for (int n = 0; n < antwoorden; ++n) b.verwerk({n % 2 ? 12 : 6, 1, n % 2 == 1, 5, begin + 30 * n});
        const Beoordeling laatste{6, 1, false, 10, begin + 30 * antwoorden + pauze};
        const double rest = Opmaat::score(false, 10, Opmaat::tijdslimiet({6, 1})) - Opmaat::verwachteScore(b.verschil({6, 1}));
        return b.verwerk(laatste).vaardigheid / rest;
    };
    QVERIFY(std::abs(stap(0, 0) - 1.1) < 1e-12);
    QVERIFY(std::abs(stap(40, 30) - 0.2) < 1e-4);   // a minute adds a trace
    QVERIFY(std::abs(stap(40, 3 * 86400) - (0.2 + 0.1 * (0.5 + 0.4))) < 1e-4);
    QVERIFY(std::abs(stap(40, 60 * 86400) - 1.1) < 1e-12);
    // A clock set back is no pause, and no negative one.
    QVERIFY(std::abs(stap(40, -86400) - 0.2) < 1e-4);
}

void TestBeheersing::verwachteScore()
{
    QCOMPARE(Opmaat::verwachteScore(0.0), 0.0);
    for (double delta : {1e-9, 1e-4, 0.05, 0.0999999, 0.1, 0.1000001, 0.5, 1.0986, 3.0, 12.0, 50.0, 800.0}) {
        const double e = Opmaat::verwachteScore(delta);
        QCOMPARE(Opmaat::verwachteScore(-delta), -e);
        QVERIFY(e > 0 && e < 1);
        // Against coth - 1/delta in long double, away from the cancellation,
        // and against the series' first term near 0.
        const long double l = delta;
        const double direct = delta > 1e-3 ? double(1.0L / std::tanh(l) - 1.0L / l) : delta / 3;
        QVERIFY2(std::abs(e - direct) < 1e-12, qPrintable(QString::number(delta)));
    }
    // Increasing through 0, with slope 1/3 there.
    double vorige = -1;
    for (double delta = -3; delta <= 3; delta += 0.01) {
        const double e = Opmaat::verwachteScore(delta);
        QVERIFY(e > vorige);
        vorige = e;
    }
    QVERIFY(std::abs(Opmaat::verwachteScore(1e-6) / 1e-6 - 1.0 / 3) < 1e-9);
}

// The chance and the expected score follow from the joint density
// exp(delta S) / Z of x and u, integrated here numerically.
void TestBeheersing::kansUitDeDichtheid()
{
    const auto een = [](double) { return 1.0; };
    const auto rest = [](double u) { return 1 - u; };
    for (double delta : {-4.0, -1.0, -0.2, 0.0, 0.3, 1.0986, 2.5}) {
        const double goed = integraal(delta, true, een), fout = integraal(delta, false, een);
        QVERIFY(std::abs(goed / (goed + fout) - Opmaat::kansGoed(delta)) < 1e-9);
        const double s = (integraal(delta, true, rest) - integraal(delta, false, rest)) / (goed + fout);
        QVERIFY(std::abs(s - Opmaat::verwachteScore(delta)) < 1e-9);
    }
    QVERIFY(std::abs(Opmaat::kansGoed(Opmaat::verschilVoorKans(0.75)) - 0.75) < 1e-12);
}

// A child of fixed true ability, answers drawn from the model, items from
// the chooser: after 300 answers the ratings lie near the truth.
void TestBeheersing::kindConvergeert()
{
    std::mt19937 motor(27);
    SeededRandom zaad(28);
    std::array<double, Opmaat::AantalSoorten> waar;
    for (int k = 0; k < Opmaat::AantalSoorten; ++k) waar[k] = 1.6 + (k % 3 - 1) * 0.4;

    Beheersing b;
    std::int64_t tijdstip = 1'760'000'000;
    for (int reeks = 0; reeks < 15; ++reeks) {
        Opmaatkiezer kiezer(zaad);
        tijdstip += 86400;
        for (int n = 0; n < 20; ++n) {
            const Opgave o = kiezer.kies(b);
            const Beoordeling a = trek(o, waar[o.soort - 1] - Opmaat::startMoeilijkheid(o), tijdstip += 40, motor);
            b.verwerk(a);
            kiezer.beoordeeld(a);
        }
    }
    double fout = 0, gemiddeld = 0;
    for (int k = 1; k <= Opmaat::AantalSoorten; ++k) {
        fout += std::abs(b.vaardigheid(k) - waar[k - 1]);
        gemiddeld += b.vaardigheid(k) - waar[k - 1];
    }
    fout /= Opmaat::AantalSoorten;
    gemiddeld /= Opmaat::AantalSoorten;
    QVERIFY2(std::abs(gemiddeld) < 0.25, qPrintable(QString::number(gemiddeld)));
    QVERIFY2(fout < 0.5, qPrintable(QString::number(fout)));
    // A new child is far off: the test would notice ratings that do not move.
    Beheersing nieuw;
    QVERIFY(std::abs(nieuw.vaardigheid(1) - waar[0]) > 1);
}

namespace {

// Plays series of 20 for a child of true ability `vermogen[k]` per kind,
// answers drawn from the model at the start difficulties; the items asked, in order.
std::vector<Opgave> speel(Beheersing& b, const std::array<double, Opmaat::AantalSoorten>& vermogen, int reeksen,
                          std::uint32_t zaad)
{
    std::mt19937 motor(zaad);
    SeededRandom random(zaad + 1);
    std::vector<Opgave> gevraagd;
    std::int64_t tijdstip = 1'760'000'000;
    for (int r = 0; r < reeksen; ++r) {
        Opmaatkiezer kiezer(random);
        tijdstip += 86400;
        for (int n = 0; n < 20; ++n) {
            const Opgave o = kiezer.kies(b);
            gevraagd.push_back(o);
            const Beoordeling a = trek(o, vermogen[o.soort - 1] - Opmaat::startMoeilijkheid(o), tijdstip += 40, motor);
            b.verwerk(a);
            kiezer.beoordeeld(a);
        }
    }
    return gevraagd;
}

std::array<double, Opmaat::AantalSoorten> overal(double vermogen)
{
    std::array<double, Opmaat::AantalSoorten> v;
    v.fill(vermogen);
    return v;
}

QString rij(const std::vector<Opgave>& gevraagd)
{
    QStringList s;
    for (const Opgave& o : gevraagd) s << QStringLiteral("%1/%2").arg(o.soort).arg(o.niveau);
    return s.join(u' ');
}

// No kind within Afstand exercises of itself.
bool gespreid(const std::vector<Opgave>& gevraagd)
{
    for (std::size_t i = 0; i < gevraagd.size(); ++i)
        for (std::size_t terug = 1; terug < Opmaatkiezer::Afstand && terug <= i; ++terug)
            if (gevraagd[i].soort == gevraagd[i - terug].soort) return false;
    return true;
}

int soortenIn(const std::vector<Opgave>& gevraagd, std::size_t van, std::size_t tot)
{
    std::array<bool, Opmaat::AantalSoorten> gezien{};
    for (std::size_t i = van; i < tot && i < gevraagd.size(); ++i) gezien[gevraagd[i].soort - 1] = true;
    return int(std::count(gezien.begin(), gezien.end(), true));
}

} // namespace

// A new child's first series: easy kinds, spread (five kinds at least, as
// many as the first ratings allow, seven on average), no kind twice within four, and not the same opening for
// every child: over 20 seeds the first four kinds come in many orders and
// from more than four kinds (every new child began 12, 7, 10, 4 before).
void TestBeheersing::nieuwKindEersteReeks()
{
    QSet<QString> openingen;
    QSet<int> eersteSoorten;
    int soorten = 0;
    for (std::uint32_t zaad = 1; zaad <= 20; ++zaad) {
        Beheersing b;
        const std::vector<Opgave> reeks = speel(b, overal(1.0), 1, 300 + zaad);
        QVERIFY2(gespreid(reeks), qPrintable(rij(reeks)));
        QVERIFY2(soortenIn(reeks, 0, 20) >= 5, qPrintable(rij(reeks)));
        soorten += soortenIn(reeks, 0, 20);
        // It starts on level 1, the first exercise on one of the easier
        // half of the kinds; from there the ratings, which move quickly at
        // first, lead.
        QVERIFY2(Opmaat::startMoeilijkheid(reeks[0]) <= 0.0, qPrintable(rij(reeks)));
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(reeks[i].niveau, 1);
            eersteSoorten << reeks[i].soort;
        }
        openingen << rij({reeks.begin(), reeks.begin() + 4});
    }
    QVERIFY2(openingen.size() >= 15, qPrintable(QString::number(openingen.size())));
    QVERIFY2(soorten >= 20 * 7, qPrintable(QString::number(soorten)));
    QVERIFY2(eersteSoorten.size() >= 6, qPrintable(QString::number(eersteSoorten.size())));
}

// Three series of a child: every kind it can do (an item at a true chance
// of 0.5 or more) comes, at least six kinds in each series, none twice
// within four. A strong child can do every kind (level 2 near the aim, level
// 1 mastered); a middling one only the easier half of the kinds.
void TestBeheersing::drieReeksen_data()
{
    QTest::addColumn<double>("vermogen");
    QTest::addColumn<double>("kindEigen");   // added to every second kind's ability
    QTest::newRow("strong") << 2.6 << 0.0;
    QTest::newRow("strong, uneven") << 2.4 << 0.6;
    QTest::newRow("middling") << 0.3 << 0.0;
}

void TestBeheersing::drieReeksen()
{
    QFETCH(double, vermogen);
    QFETCH(double, kindEigen);
    std::array<double, Opmaat::AantalSoorten> waar;
    for (int k = 0; k < Opmaat::AantalSoorten; ++k) waar[k] = vermogen + (k % 2 ? kindEigen : 0.0);
    int kunnen = 0;
    for (int k = 1; k <= Opmaat::AantalSoorten; ++k)
        kunnen += Opmaat::kansGoed(waar[k - 1] - Opmaat::startMoeilijkheid({k, 1})) >= 0.5;
    for (std::uint32_t zaad = 1; zaad <= 5; ++zaad) {
        Beheersing b;
        const std::vector<Opgave> gevraagd = speel(b, waar, 3, 700 + zaad);
        QVERIFY2(gespreid(gevraagd), qPrintable(rij(gevraagd)));
        for (int r = 0; r < 3; ++r) QVERIFY2(soortenIn(gevraagd, 20 * r, 20 * r + 20) >= 6, qPrintable(rij(gevraagd)));
        for (int k = 1; k <= Opmaat::AantalSoorten; ++k) {
            const bool kan = Opmaat::kansGoed(waar[k - 1] - Opmaat::startMoeilijkheid({k, 1})) >= 0.5;
            const bool gezien = std::any_of(gevraagd.begin(), gevraagd.end(), [&](const Opgave& o) { return o.soort == k; });
            QVERIFY2(!kan || gezien, qPrintable(QStringLiteral("kind %1 never in %2").arg(k).arg(rij(gevraagd))));
        }
        // The strong child works at level 2 too by the third series.
        if (vermogen > 2)
            QVERIFY2(std::count_if(gevraagd.begin() + 40, gevraagd.end(), [](const Opgave& o) { return o.niveau == 2; }) >= 5,
                     qPrintable(rij(gevraagd)));
    }
    QVERIFY(kunnen >= 6);
}

// Over many series, with right and wrong answers mixed, no kind comes twice
// within four exercises: for a child in the items' range, who is kept at
// three in four on average, and for children beyond either end.
void TestBeheersing::nooitEenVanDeLaatste()
{
    for (const double vermogen : {1.8, -2.0, 4.5}) {
        std::mt19937 motor(5);
        SeededRandom zaad(6);
        Beheersing b;
        std::vector<Opgave> gevraagd;
        double kansen = 0;
        for (int reeks = 0; reeks < 20; ++reeks) {
            Opmaatkiezer kiezer(zaad);
            for (int n = 0; n < 10; ++n) {
                const Opgave o = kiezer.kies(b);
                kansen += b.kans(o);
                gevraagd.push_back(o);
                const Beoordeling a = trek(o, vermogen - Opmaat::startMoeilijkheid(o), 0, motor);
                b.verwerk(a);
                kiezer.beoordeeld(a);
            }
        }
        QVERIFY2(gespreid(gevraagd), qPrintable(QStringLiteral("ability %1: %2").arg(vermogen).arg(rij(gevraagd))));
        if (vermogen == 1.8) QVERIFY(std::abs(kansen / gevraagd.size() - 0.75) < 0.05);
    }
}

// A kind answered wrongly comes back in the same series after 3 to Uiterlijk
// other exercises (one more when another return takes that place), each
// time it goes wrong: in the rows the child misses the exercises at the places
// given, and every exercise of the kind `zwak` (the kind of the first
// exercise, -1: none), so that one goes wrong each time it comes back.
void TestBeheersing::fouteSoortKomtTerug_data()
{
    QTest::addColumn<QList<int>>("mis");
    QTest::addColumn<bool>("zwak");
    QTest::newRow("one miss, early") << QList<int>{1} << false;
    QTest::newRow("one miss, late") << QList<int>{12} << false;
    QTest::newRow("two misses in a row") << QList<int>{4, 5} << false;
    QTest::newRow("three misses") << QList<int>{2, 7, 9} << false;
    QTest::newRow("a kind that keeps going wrong") << QList<int>{} << true;
    QTest::newRow("that, and others") << QList<int>{3, 8} << true;
}

void TestBeheersing::fouteSoortKomtTerug()
{
    QFETCH(QList<int>, mis);
    QFETCH(bool, zwak);
    std::set<int> alleAfstanden;
    for (int welke = 0; welke < 6; ++welke) {
        SeededRandom zaad(100 + welke);
        Beheersing b;
        // A practised child, so the chooser has every kind to choose from.
        for (const Beoordeling& a : geschiedenis(200, 7 + welke)) b.verwerk(a);
        Opmaatkiezer kiezer(zaad);
        std::vector<Opgave> reeks;
        std::vector<int> fout;
        int zwakkeSoort = -1;
        for (int n = 0; n < 20; ++n) {
            const Opgave o = kiezer.kies(b);
            reeks.push_back(o);
            if (n == 0 && zwak) zwakkeSoort = o.soort;
            const bool goed = !mis.contains(n) && o.soort != zwakkeSoort;
            if (!goed) fout.push_back(n);
            const Beoordeling a{o.soort, o.niveau, goed, goed ? 0.3 * Opmaat::tijdslimiet(o) : 2.0, 0};
            b.verwerk(a);
            kiezer.beoordeeld(a);
        }
        QVERIFY2(gespreid(reeks), qPrintable(rij(reeks)));
        std::set<int> afstanden;
        for (int m : fout) {
            const int uiterst = m + Opmaatkiezer::Uiterlijk + 1;   // its latest turn
            if (uiterst + 1 >= 20) continue;                        // the series may end first
            int terug = -1;
            for (int n = m + 1; n < 20 && terug < 0; ++n)
                if (reeks[n].soort == reeks[m].soort) terug = n;
            afstanden.insert(terug - m);
            QVERIFY2(terug >= m + Opmaatkiezer::Afstand && terug <= uiterst + 1,
                     qPrintable(QStringLiteral("run %1: kind %2 wrong at %3, back at %4: %5")
                                    .arg(welke).arg(reeks[m].soort).arg(m).arg(terug).arg(rij(reeks))));
        }
        if (zwak) QVERIFY2(fout.size() >= 3, qPrintable(rij(reeks)));
        alleAfstanden.insert(afstanden.begin(), afstanden.end());
    }
    // Not at one fixed distance over the six runs.
    if (mis.size() + zwak >= 2) QVERIFY(alleAfstanden.size() >= 2);
}

// A careful child, always right at a fixed time from its first answer: it
// gets its first sum to 1000 within the first two series of 20 up to 25 s
// an answer (it took 53 answers at 25 s with the old limits), and after
// three series the model gives it a chance of 0.8 or more ("beheerst") on
// every kind it met. Five seeds each.
void TestBeheersing::zorgvuldigKind_data()
{
    QTest::addColumn<double>("seconden");
    QTest::newRow("1 s") << 1.0;
    QTest::newRow("12 s") << 12.0;
    QTest::newRow("20 s") << 20.0;
    QTest::newRow("25 s") << 25.0;
}

void TestBeheersing::zorgvuldigKind()
{
    QFETCH(double, seconden);
    for (std::uint32_t z = 1; z <= 5; ++z) {
        SeededRandom zaad(40 + z);
        Beheersing b;
        std::int64_t tijdstip = 1'760'000'000;
        int eersteNiveau2 = 0;
        std::array<bool, Opmaat::AantalOpgaven> gevraagd{};
        std::optional<Opmaatkiezer> kiezer;
        for (int n = 0; n < 60; ++n) {
            if (n % 20 == 0) kiezer.emplace(zaad);
            const Opgave o = kiezer->kies(b);
            gevraagd[Opmaat::index(o)] = true;
            if (o.niveau == 2 && eersteNiveau2 == 0) eersteNiveau2 = n + 1;
            const Beoordeling a{o.soort, o.niveau, true, seconden, tijdstip += 30};
            b.verwerk(a);
            kiezer->beoordeeld(a);
        }
        QVERIFY2(eersteNiveau2 >= 1 && eersteNiveau2 <= 40,
                 qPrintable(QStringLiteral("seed %1: first sum to 1000 at %2").arg(z).arg(eersteNiveau2)));
        for (int i = 0; i < Opmaat::AantalOpgaven; ++i)
            if (gevraagd[i] && Opmaat::opgave(i).niveau == 1)
                QVERIFY2(b.kans(Opmaat::opgave(i)) >= 0.8,
                         qPrintable(QStringLiteral("seed %1, kind %2: %3").arg(z).arg(i + 1).arg(b.kans(Opmaat::opgave(i)))));
    }
}

// The ratings are a function of the answers alone: replayed from the same
// answers they are equal to the last bit, fed one by one or at once.
void TestBeheersing::naspelenIsVast()
{
    const std::vector<Beoordeling> antwoorden = geschiedenis(3000, 11);
    const Beheersing een = Beheersing::uitAntwoorden(antwoorden);
    const Beheersing twee = Beheersing::uitAntwoorden(antwoorden);
    Beheersing stukje;
    for (const Beoordeling& a : antwoorden) stukje.verwerk(a);
    for (const Beheersing* b : {&twee, static_cast<const Beheersing*>(&stukje)}) {
        QCOMPARE(b->aantalAntwoorden(), een.aantalAntwoorden());
        for (int i = 0; i < Opmaat::AantalOpgaven; ++i) {
            const Opgave o = Opmaat::opgave(i);
            QCOMPARE(b->vaardigheid(o.soort), een.vaardigheid(o.soort));
            QCOMPARE(b->moeilijkheid(o), een.moeilijkheid(o));
            QCOMPARE(b->laatstBeantwoord(o), een.laatstBeantwoord(o));
        }
    }
    // Answers of a kind or level that does not exist change nothing.
    std::vector<Beoordeling> metRommel = antwoorden;
    metRommel.insert(metRommel.begin() + 1000, {13, 1, true, 3, antwoorden[999].tijdstip});
    metRommel.insert(metRommel.begin() + 2000, {5, 0, false, 3, antwoorden[1998].tijdstip});
    const Beheersing rommel = Beheersing::uitAntwoorden(metRommel);
    QCOMPARE(rommel.aantalAntwoorden(), een.aantalAntwoorden());
    for (int k = 1; k <= Opmaat::AantalSoorten; ++k) QCOMPARE(rommel.vaardigheid(k), een.vaardigheid(k));
    // And the ratings did learn: the simulated child is above a new one.
    QVERIFY(een.vaardigheid(1) > 0.4);
}

// Counts drawn from known difficulties come back as those difficulties, up
// to a shift (the children's mean is the estimate's 0), within what 300
// children's answers allow; an item nobody answered stays 0.
void TestBeheersing::schoolmoeilijkhedenGeschat()
{
    std::mt19937 motor(7);
    std::normal_distribution<double> vermogen(0.8, 1.0);
    std::array<double, Opmaat::AantalOpgaven> waar{};
    for (int i = 0; i < Opmaat::AantalOpgaven - 1; ++i) waar[i] = -2.0 + 0.17 * i;
    std::vector<Opmaat::Telling> tellingen;
    constexpr int Kinderen = 300;
    for (int c = 0; c < Kinderen; ++c) {
        const double theta = vermogen(motor);
        for (int i = 0; i < Opmaat::AantalOpgaven - 1; ++i) {
            const int n = 6;
            int goed = 0;
            for (int k = 0; k < n; ++k) goed += std::bernoulli_distribution(Opmaat::kansGoed(theta - waar[i]))(motor);
            tellingen.push_back({c, i, n, goed});
        }
    }
    // A count that cannot be is passed over.
    tellingen.push_back({Kinderen + 5, 0, 10, 10});
    tellingen.push_back({0, Opmaat::AantalOpgaven, 10, 0});
    const auto geschat = Opmaat::schatMoeilijkheden(tellingen, Kinderen);
    double verschuiving = 0;
    for (int i = 0; i < Opmaat::AantalOpgaven - 1; ++i) verschuiving += waar[i] - geschat[i];
    verschuiving /= Opmaat::AantalOpgaven - 1;
    QVERIFY2(std::abs(verschuiving - 0.8) < 0.2, qPrintable(QString::number(verschuiving)));
    for (int i = 0; i < Opmaat::AantalOpgaven - 1; ++i)
        QVERIFY2(std::abs(geschat[i] + verschuiving - waar[i]) < 0.25,
                 qPrintable(QStringLiteral("%1: %2 vs %3").arg(i).arg(geschat[i] + verschuiving).arg(waar[i])));
    QCOMPARE(geschat[Opmaat::AantalOpgaven - 1], 0.0);
    QCOMPARE(Opmaat::schatMoeilijkheden({}, 0), (std::array<double, Opmaat::AantalOpgaven>{}));
}

// Items with enough answers start at the school's estimates as they are;
// the others, and nonsense, take the catalogue's start moved by the mean
// distance of the school's estimates from the catalogue; an estimate beyond
// +-6 is held there.
void TestBeheersing::startwaardenVanDeSchool()
{
    const auto catalogus = Opmaat::startwaarden({});
    for (int i = 0; i < Opmaat::AantalOpgaven; ++i) QCOMPARE(catalogus[i], Opmaat::startMoeilijkheid(Opmaat::opgave(i)));
    const Opgave a{1, 1}, b{2, 1}, ver{5, 2}, weinig{3, 1}, vreemd{4, 1};
    const std::vector<Opmaat::Schoolopgave> school{{a, 40, 1.0},
                                                  {b, 1000, 3.0},
                                                  {ver, 100, 9.0},
                                                  {weinig, 39, -3.0},
                                                  {vreemd, 500, std::nan("")},
                                                  {{13, 1}, 500, 1.0}};
    const auto start = Opmaat::startwaarden(school);
    const int ia = Opmaat::index(a), ib = Opmaat::index(b), iv = Opmaat::index(ver);
    QCOMPARE(start[ia], 1.0);
    QCOMPARE(start[ib], 3.0);
    QCOMPARE(start[iv], 6.0);
    const double verschuiving = (1.0 - catalogus[ia] + 3.0 - catalogus[ib] + 6.0 - catalogus[iv]) / 3;
    for (int i = 0; i < Opmaat::AantalOpgaven; ++i)
        if (i != ia && i != ib && i != iv)
            QVERIFY2(std::abs(start[i] - catalogus[i] - verschuiving) < 1e-12, qPrintable(QString::number(i)));
    // A new child starts from them, and its ratings replay from them alike.
    const Beheersing nieuw(Opmaat::startTijdslimieten(), start);
    QCOMPARE(nieuw.moeilijkheid(b), start[ib]);
    const std::vector<Beoordeling> antwoorden{{2, 1, true, 3, 100}};
    QCOMPARE(Beheersing::uitAntwoorden(antwoorden, Opmaat::startTijdslimieten(), start).moeilijkheid(b),
             Beheersing(Opmaat::startTijdslimieten(), start).verwerk(antwoorden[0]).moeilijkheid + start[ib]);
}

// A school whose children are well past the catalogue's middle of level 1:
// from the school's estimates a new child's first chances are the average
// child's there, item by item, not those of a child at the catalogue's middle.
void TestBeheersing::nieuwKindAlsHetGemiddeldeSchoolkind()
{
    std::mt19937 motor(11);
    std::normal_distribution<double> vermogen(1.2, 0.6), afwijking(0.0, 0.4);
    std::array<double, Opmaat::AantalOpgaven> waar{};
    for (int i = 0; i < Opmaat::AantalOpgaven; ++i) waar[i] = Opmaat::startMoeilijkheid(Opmaat::opgave(i)) + afwijking(motor);
    constexpr int Kinderen = 300, PerOpgave = 8;
    std::vector<double> theta;
    std::vector<Opmaat::Telling> tellingen;
    for (int c = 0; c < Kinderen; ++c) {
        theta.push_back(vermogen(motor));
        for (int i = 0; i < Opmaat::AantalOpgaven; ++i) {
            int goed = 0;
            for (int k = 0; k < PerOpgave; ++k) goed += std::bernoulli_distribution(Opmaat::kansGoed(theta[c] - waar[i]))(motor);
            tellingen.push_back({c, i, PerOpgave, goed});
        }
    }
    const double gemiddeld = std::accumulate(theta.begin(), theta.end(), 0.0) / Kinderen;
    const auto geschat = Opmaat::schatMoeilijkheden(tellingen, Kinderen);
    std::vector<Opmaat::Schoolopgave> school;
    for (int i = 0; i < Opmaat::AantalOpgaven; ++i) school.push_back({Opmaat::opgave(i), Kinderen * PerOpgave, geschat[i]});
    const Beheersing nieuw(Opmaat::startTijdslimieten(), Opmaat::startwaarden(school));
    const Beheersing catalogus;
    double somKans = 0, somCatalogus = 0;
    for (int i = 0; i < Opmaat::AantalOpgaven; ++i) {
        const Opgave o = Opmaat::opgave(i);
        const double kans = Opmaat::kansGoed(gemiddeld - waar[i]);
        QVERIFY2(std::abs(nieuw.kans(o) - kans) < 0.06,
                 qPrintable(QStringLiteral("%1: %2 vs %3").arg(i).arg(nieuw.kans(o)).arg(kans)));
        somKans += kans;
        somCatalogus += catalogus.kans(o);
    }
    // The catalogue's start takes the child for weaker than it is.
    QVERIFY2(somCatalogus < somKans - 0.1 * Opmaat::AantalOpgaven,
             qPrintable(QStringLiteral("%1 vs %2").arg(somCatalogus).arg(somKans)));
}

QTEST_GUILESS_MAIN(TestBeheersing)
#include "test_beheersing.moc"
