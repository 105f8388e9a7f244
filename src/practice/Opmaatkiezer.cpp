#include "practice/Opmaatkiezer.h"

#include "platform/platform.h"

#include <algorithm>
#include <cmath>
#include <limits>

// The aim follows Klinkenberg, Straatemeier and van der Maas (Computers &
// Education 57, 2011): a chance of a right answer of three in four. The
// series' mean chance is kept there: the aim's centre makes up what the
// series' chosen items fell short of so far, 0.75 plus (0.75 n - the sum of
// their chances), kept within 0.75 +- 0.15; a kind that comes back after a
// miss, or one chosen for practice below the aim, is so made up for.
//
// Each kind is offered at its level whose chance lies nearest the aim (on
// the rating scale). Then, in this order:
//  1. The kinds of the last Afstand - 1 (3) answers wait, so no kind comes
//     twice within four exercises in a row; with twelve kinds there are
//     always nine left, so nothing else ever has to give way.
//  2. A kind answered wrongly in this series comes back, each time it goes
//     wrong: from the fourth exercise after the miss on (the spacing) it
//     weighs Terugwinst (3) times more in the draw below, and after
//     Uiterlijk (6) others it is taken (of several, the one missed first).
//     So it returns after 3 to 6 others, mostly 3 or 4, and never at one
//     fixed distance that would itself make a pattern.
//  3. Kinds within reach (chance of the offered item >= Bereik, 0.35) that
//     the child has not met in the last Rond (20) answers are due, so over
//     three series a child meets every kind it can do, and a kind that the
//     ratings put too low is tried again rather than left out for good; a
//     kind never met counts as met just before the child's first answer, so
//     a new child is not walked through the catalogue in its order. When
//     some are due, the draw is among them.
//  4. The choice is drawn at random (the one draw of the random source),
//     each kind weighted by
//         exp(-((delta - delta_aim) / 0.6)^2 / 2)       how well it fits
//       x (1 + 2 min(age - 4, 8) / 8)                   not met the longest
//       x 2 when its chance is 0.5 to 0.7               where practice helps
//       x 3 while it waits to come back after a miss
//     with age the answers since the kind was last met (1: the last answer;
//     never met: the most, 3). The draw keeps the order from settling into a
//     cycle that a child could learn instead of the sums; the age factor is
//     gentle on purpose (1 for a kind just allowed again, 1.25 one answer
//     later), since a strong preference for the oldest kind is itself a
//     fixed cycle among the kinds that fit.
// The widths and factors were set with tests/practice/eval_opmaat.cpp, which
// reports the kinds met per series, the same kind four (and five) places
// apart, the kinds met of those the child can do and the share right per
// series.
double Opmaatkiezer::doelNa(int gekozen, double somKans)
{
    const double tekort = DoelKans * double(gekozen) - somKans;
    return std::clamp(DoelKans + tekort, DoelKans - 0.15, DoelKans + 0.15);
}

Opgave Opmaatkiezer::kies(const Beheersing& beheersing)
{
    doel = doelNa(gekozen, somKans);
    const Opgave keuze = kiesVoor(beheersing, double(random.next()));
    somKans += beheersing.kans(keuze);
    ++gekozen;
    return keuze;
}

Opgave Opmaatkiezer::kiesVoor(const Beheersing& beheersing, double trekking)
{
    const double gezocht = Opmaat::verschilVoorKans(doel);
    const int n = beheersing.aantalAntwoorden();
    constexpr int K = Opmaat::AantalSoorten;

    struct Kandidaat {
        Opgave item;
        double afstand = 0;   // of its delta to the aim's
        double kans = 0;
        int leeftijd = 0;     // answers since the kind was last met; n + 1 when never
        bool nooit = false;
        bool wacht = false;
    };
    std::array<Kandidaat, K> soorten;
    for (int k = 0; k < K; ++k) {
        Kandidaat& c = soorten[k];
        const Opgave een{k + 1, 1}, twee{k + 1, 2};
        const double a1 = std::abs(beheersing.verschil(een) - gezocht);
        const double a2 = std::abs(beheersing.verschil(twee) - gezocht);
        c.item = a2 < a1 ? twee : een;
        c.afstand = std::min(a1, a2);
        c.kans = beheersing.kans(c.item);
        const int laatst = std::max(beheersing.laatstBeantwoord(een), beheersing.laatstBeantwoord(twee));
        c.nooit = laatst < 0;
        c.leeftijd = c.nooit ? n + 1 : n - laatst;
        c.wacht = !c.nooit && c.leeftijd < Afstand;
    }

    // Rule 2's last turn: a kind missed in this series, after Uiterlijk others.
    int terug = -1;
    for (int k = 0; k < K; ++k)
        if (terugNa[k] >= 0 && gegeven - terugNa[k] >= Uiterlijk && !soorten[k].wacht &&
            (terug < 0 || terugNa[k] < terugNa[terug]))
            terug = k;
    if (terug >= 0) {
        terugNa[terug] = -1;
        return soorten[terug].item;
    }

    // Rules 1 and 3: the kinds that may come, or the due ones among them.
    std::array<int, K> mag;
    int aantal = 0;
    for (int k = 0; k < K; ++k)
        if (!soorten[k].wacht && soorten[k].kans >= Bereik && soorten[k].leeftijd > Rond) mag[aantal++] = k;
    if (aantal == 0)
        for (int k = 0; k < K; ++k)
            if (!soorten[k].wacht) mag[aantal++] = k;
    if (aantal == 0)   // cannot be with Afstand below K; no kind is left out for it
        for (int k = 0; k < K; ++k) mag[aantal++] = k;

    // Rule 4, a weighted draw; in logarithms, so that a child far beyond every
    // item still has weights to draw from.
    std::array<double, K> log{};
    double hoogste = -std::numeric_limits<double>::infinity();
    for (int i = 0; i < aantal; ++i) {
        const Kandidaat& c = soorten[mag[i]];
        const double z = c.afstand / Breedte;
        const int weg = c.nooit ? Ouderdom : std::clamp(c.leeftijd - Afstand, 0, Ouderdom);
        log[i] = -0.5 * z * z + std::log(1.0 + Ouderdomswinst * weg / Ouderdom) +
                 (c.kans >= OefenVan && c.kans <= OefenTot ? std::log(Oefenwinst) : 0.0) +
                 (terugNa[mag[i]] >= 0 ? std::log(Terugwinst) : 0.0);
        hoogste = std::max(hoogste, log[i]);
    }
    std::array<double, K> gewicht{};
    double som = 0;
    for (int i = 0; i < aantal; ++i) som += gewicht[i] = std::exp(log[i] - hoogste);
    const double punt = std::clamp(trekking, 0.0, 1.0) * som;
    int gekozenSoort = mag[aantal - 1];
    double tot = 0;
    for (int i = 0; i < aantal; ++i) {
        tot += gewicht[i];
        if (punt < tot) {
            gekozenSoort = mag[i];
            break;
        }
    }
    // A kind waiting to come back that is drawn anyway has come back.
    terugNa[gekozenSoort] = -1;
    return soorten[gekozenSoort].item;
}

void Opmaatkiezer::beoordeeld(const Beoordeling& antwoord)
{
    ++gegeven;
    if (antwoord.goed || antwoord.soort < 1 || antwoord.soort > Opmaat::AantalSoorten) return;
    // Every miss: a kind that goes wrong again comes back again.
    terugNa[antwoord.soort - 1] = gegeven;
}
