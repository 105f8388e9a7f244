#pragma once
// Chooses the next item of an "op maat" series from a child's ratings: one
// the child answers right about three times in four, the kinds mixed in a
// varied order. One chooser lives for one series; the ratings (Beheersing)
// live on between series. Opmaatkiezer.cpp states the rules.
#include "practice/Beheersing.h"

#include <array>

class RandomSource;

class Opmaatkiezer {
public:
    // The chance of a right answer aimed at, over a series.
    static constexpr double DoelKans = 0.75;
    // No kind twice within this many exercises in a row: the kinds of the
    // last Afstand - 1 answers wait.
    static constexpr int Afstand = 4;
    // A kind answered wrongly comes back in the series, each time it goes
    // wrong: it may come once the spacing allows (after Afstand - 1 others),
    // weighs Terugwinst times more from then on, and comes at the latest
    // after Uiterlijk others.
    static constexpr int Uiterlijk = 6;
    static constexpr double Terugwinst = 3.0;
    // A kind within reach (its item nearest the aim at a chance of at least
    // Bereik) that the child has not met in this many answers is due.
    static constexpr int Rond = 20;
    static constexpr double Bereik = 0.35;
    // The weight of a kind: how near its item lies to the aim, on the rating
    // scale (a normal curve of this width)...
    static constexpr double Breedte = 0.6;
    // ... times 1 + Ouderdomswinst x (the answers since the kind was last
    // met, less Afstand, up to Ouderdom) / Ouderdom; never met counts as
    // Ouderdom ...
    static constexpr int Ouderdom = 8;
    static constexpr double Ouderdomswinst = 2.0;
    // ... times this for an item at a middling chance, OefenVan to OefenTot,
    // where practice helps most.
    static constexpr double Oefenwinst = 2.0;
    static constexpr double OefenVan = 0.5, OefenTot = 0.7;

    explicit Opmaatkiezer(RandomSource& random) : random(random) {}

    // The next item for this child. Takes one draw from the random source.
    Opgave kies(const Beheersing& beheersing);
    // Tells the chooser how an exercise of this series went.
    void beoordeeld(const Beoordeling& antwoord);

    // The chance aimed at by the last choice.
    double laatsteDoel() const { return doel; }
    // The chance to aim at after `gekozen` choices whose chances sum to `somKans`.
    static double doelNa(int gekozen, double somKans);

private:
    Opgave kiesVoor(const Beheersing& beheersing, double trekking);

    RandomSource& random;
    double doel = DoelKans;
    int gekozen = 0;                                   // choices in this series
    double somKans = 0;                                // their chances, summed
    int gegeven = 0;                                   // answers in this series
    // Per kind: the answer number (in this series) of its last miss that
    // has not come back yet, or -1.
    std::array<int, Opmaat::AantalSoorten> terugNa = filled(-1);

    static std::array<int, Opmaat::AantalSoorten> filled(int waarde)
    {
        std::array<int, Opmaat::AantalSoorten> a;
        a.fill(waarde);
        return a;
    }
};
