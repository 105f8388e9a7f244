#pragma once
// The catalogue of the twelve exercise kinds. Everything that differs from
// one kind to another is written here once: how its numbers are drawn and
// tested at each level, its question as shown and as spoken, its worked
// solution, its shape, the group it is shown in and its place among the
// kinds from easy to hard.
#include "practice/Oefeningswaarden.h"

#include <QString>
#include <QStringList>
#include <QVector>

constexpr int AantalSoorten = 12;

inline bool IsSoort(int soort)
{
    return soort >= 1 && soort <= AantalSoorten;
}

class RandomSource;

// A draw from 1..n.
int Trek(RandomSource& random, int n);

// What one pass of a kind may use: the level's operands, the bound that the
// answer is tested against and the draws that come after the common draw.
struct Pogingsregels {
    bool niveau2;                // the operands of "count to 1000"
    int Bovengrens;
    RandomSource& random;
    int trek(int n) const { return Trek(random, n); }
};

// An operation as the screen shows it and as a teacher says it.
struct Bewerking {
    const char* teken;           // " - ", " x ", " + " or " : "
    const char* woord;           // "min", "keer", "plus" or "gedeeld door"
};

// One line of the worked solution: links teken rechts = uitkomst.
struct Stap {
    int Oefening::*links;
    const Bewerking* bewerking;
    int Oefening::*rechts;
    int Oefening::*uitkomst;
};

struct Soort {
    int nummer;                  // 1 to 12, as stored with every answer
    // The question with %1 to %4 for Getal1 to Getal4, without " = ...  ?".
    const char* vraag;
    // The same question as read aloud, with the same %1 to %4: operators as
    // words, brackets said (see the catalogue), commas where the voice pauses.
    const char* uitspraak;
    // After the common draw: the kind's own draws, its intermediate results,
    // its answer and its tests, in this order; false at the first test that
    // fails. Members it does not name keep their values.
    bool (*poging)(Oefening& oefening, const Pogingsregels& regels);
    QVector<Stap> stappen;       // innermost bracket first
    int groep;                   // index in Soortgroepen()
    // 0 for the easiest at level 1 to 11 for the hardest (the reasons are
    // in the catalogue); where the "op maat" mode starts a kind's difficulty.
    int plaats;
};

// The kinds in the order of their numbers.
const QVector<Soort>& Soorten();
const Soort& SoortVan(int soort);   // soort: 1 to 12

// The groups of the progress window: the kinds by the shape of their brackets.
struct Vorm {
    QString naam;
    QVector<int> soorten;       // ascending
};
const QVector<Vorm>& Vormen();
// The kind's expression with letters in reading order, e.g. "(a x b) + c";
// empty for a number that is no kind.
QString Soortvorm(int soort);
