#include "practice/Beheersing.h"

#include "practice/Soorten.h"

#include <algorithm>
#include <cmath>
#include <optional>

// The model. An answer is right (x = 1) or wrong (x = 0) after t seconds,
// with time limit d; u = t/d. Its score is
//     S = (2x - 1)(1 - u)   for u < 1,   0 otherwise,
// so a quick right answer earns nearly 1, a quick wrong one costs nearly 1
// and a slow answer of either kind moves little: guessing fast cannot pay.
// Maris and van der Maas (Psychometrika 77, 2012) take S as the sufficient
// statistic of an exponential family: for delta = theta - beta the joint
// density of x and u on {0, 1} x [0, 1] is
//     f(x, u | delta) = exp(delta S) / Z(delta).
// Integrating over u:
//     x = 1:  int_0^1 e^{delta (1 - u)} du = (e^delta - 1) / delta
//     x = 0:  int_0^1 e^{-delta (1 - u)} du = (1 - e^-delta) / delta
//     Z(delta) = (e^delta - e^-delta) / delta = 2 sinh(delta) / delta.
// Hence the chance of a right answer is
//     P(x = 1 | delta) = (e^delta - 1) / (e^delta - e^-delta) = 1 / (1 + e^-delta),
// the logistic (Rasch) model; in seconds, with S' = d S, the same steps
// give 1 / (1 + e^{-d delta'}): the time limit is the item's discrimination
// (their result). Here ratings are on the scale of the scaled score, so
// every item discriminates alike and d only scales the time. The expected
// score is the derivative of log Z:
//     E(delta) = coth(delta) - 1/delta,
// odd in delta, 0 at delta = 0, slope 1/3 there, tending to +-1.
//
// The updates are the Elo-like steps of Klinkenberg, Straatemeier and van der
// Maas (Computers & Education 57, 2011):
//     theta += K (S - E),   beta -= K_beta (S - E).
// The child's rating for a kind is an overall rating plus the kind's own
// part, and every answer updates both: a child who can do one kind with
// brackets tends to do the others, so the overall part learns from all
// answers (12 times as many as any kind gets), while the kind's part picks
// up what sets the kind apart. Ratings per kind alone would see about 25
// answers a kind in 300; one rating for all could not tell the kinds apart.
// K follows their rule of an uncertainty U in [0, 1] that falls with each
// answer and rises with the days away; the constants are ours, set with
// tests/practice/eval_opmaat.cpp:
//     K overall = 0.10 + 0.50 U,  U falls by 1/25 per answer,
//     K kind    = 0.10 + 0.40 U,  U falls by 1/10 per answer of that kind,
//     both U rise by 1/30 per day since the child's previous answer (at most 1),
//     K_beta    = 0.05.
// Near delta = 0 an answer carries a Fisher information Var S = 1/3 about
// delta, so after n answers the best step is about 3/n; the floors of 0.1
// keep the ratings following a child who learns. Difficulties are the
// child's own view of the items, replayed from the child's answers only:
// starting from the catalogue, they move slowly and let an item of a kind
// (usually its level 2) come apart from the kind's rating.

static_assert(Opmaat::AantalSoorten == ::AantalSoorten);

namespace {

constexpr double KAlgemeenMin = 0.10, KAlgemeenExtra = 0.50, AlgemeenStap = 1.0 / 25;
constexpr double KEigenMin = 0.10, KEigenExtra = 0.40, EigenStap = 1.0 / 10;
constexpr double KBeta = 0.05;
constexpr double OnzekerPerDag = 1.0 / 30;

} // namespace

namespace Opmaat {

int index(const Opgave& opgave)
{
    if (opgave.soort < 1 || opgave.soort > AantalSoorten) return -1;
    if (opgave.niveau != 1 && opgave.niveau != 2) return -1;
    return (opgave.niveau - 1) * AantalSoorten + opgave.soort - 1;
}

Opgave opgave(int index)
{
    return {index % AantalSoorten + 1, index / AantalSoorten + 1};
}

// Level 1 spreads the kinds evenly from -1.1 to +1.1 around 0, the middle
// where a new child starts; counting to 1000 adds 1.5 (about a chance of
// 0.5 falling to 0.18).
double startMoeilijkheid(const Opgave& opgave)
{
    const int plek = SoortVan(std::clamp(opgave.soort, 1, AantalSoorten)).plaats;
    return -1.1 + 0.2 * double(plek) + (opgave.niveau == 2 ? 1.5 : 0.0);
}

// The time limit sets what a right answer is worth: S = 1 - t/d. A rating
// moves up while S is above the expected score, which at the chosen chance
// of 0.75 is E(ln 3) = 0.34; so a right answer must score well above that
// at the pace of a child who knows the sum but works it out carefully, or
// such a child, always right, is held at level 1 (with 20 s a step, 25 s on
// a two-step kind scored 0.375, barely above 0.34: the first sum to 1000
// came at answer 53).
//
// Start value: 30 s a step of the worked solution to 100, 45 s to 1000
// (larger numbers, written out): 60 s and 90 s for the two- and three-step
// kinds to 100, 90 s and 135 s to 1000. A right answer in 25 s then scores
// 0.58 to 0.81; the rating climbs until E(delta) = S, a chance of 0.9 or
// more, and the kind's level 2 comes near the aim. A quick guess scores
// nearly -1 when wrong, as before, so guessing fast still cannot pay.
double tijdslimiet(const Opgave& opgave)
{
    const auto stappen = SoortVan(std::clamp(opgave.soort, 1, AantalSoorten)).stappen.size();
    return double(stappen) * (opgave.niveau == 2 ? 45.0 : 30.0);
}

// From the records: d = 2 x P90, where P90 is the time within which nine in
// ten right answers to the item came, pooled over every child in the records
// (all modes; the history leaves out times of 0 or less and above ten
// minutes, a clock set back or a child who walked away). A child as slow as
// the slowest tenth of the right answers still scores 0.5, above 0.34, and
// so still climbs. It counts from MinJuist right answers on, and stays
// between the start value and three times it: a class of quick children
// does not tighten the limit on a careful one (who would be held back
// again), and a pool of answers left open does not widen it until speed no
// longer counts.
double tijdslimiet(const Opgave& opgave, int juist, double p90)
{
    const double start = tijdslimiet(opgave);
    if (juist < MinJuist || !std::isfinite(p90) || p90 <= 0) return start;
    return std::clamp(2.0 * p90, start, 3.0 * start);
}

Tijdslimieten startTijdslimieten()
{
    Tijdslimieten d;
    for (int i = 0; i < AantalOpgaven; ++i) d[i] = tijdslimiet(opgave(i));
    return d;
}

Tijdslimieten tijdslimieten(std::span<const Juistetijden> pool)
{
    Tijdslimieten d = startTijdslimieten();
    for (const Juistetijden& j : pool) {
        const Opgave o{j.soort, j.niveau};
        const int i = index(o);
        if (i >= 0) d[i] = tijdslimiet(o, j.aantal, j.p90);
    }
    return d;
}

double score(bool goed, double seconden, double tijdslimiet)
{
    // A time that cannot be (a clock set back, a broken record) tells
    // nothing: it counts as the limit.
    if (!std::isfinite(seconden) || seconden < 0 || !(tijdslimiet > 0) || seconden >= tijdslimiet) return 0;
    return (goed ? 1.0 : -1.0) * (1.0 - seconden / tijdslimiet);
}

double verwachteScore(double delta)
{
    const double a = std::abs(delta);
    // coth x - 1/x loses every digit to cancellation near 0; its Laurent
    // series x/3 - x^3/45 + 2x^5/945 - x^7/4725 is exact to 1e-13 below 0.1.
    if (a < 0.1) {
        const double d2 = delta * delta;
        return delta * (1.0 / 3 + d2 * (-1.0 / 45 + d2 * (2.0 / 945 - d2 / 4725)));
    }
    return 1.0 / std::tanh(delta) - 1.0 / delta;
}

double kansGoed(double delta)
{
    return 1.0 / (1.0 + std::exp(-delta));
}

double verschilVoorKans(double p)
{
    return std::log(p / (1.0 - p));
}

std::array<double, AantalOpgaven> startwaarden(std::span<const Schoolopgave> school)
{
    std::array<double, AantalOpgaven> start{};
    for (int i = 0; i < AantalOpgaven; ++i) start[i] = startMoeilijkheid(opgave(i));
    std::array<std::optional<double>, AantalOpgaven> gepoold{};
    for (const Schoolopgave& s : school) {
        const int i = index(s.opgave);
        if (i >= 0 && s.antwoorden >= MinSchoolantwoorden && std::isfinite(s.moeilijkheid))
            gepoold[i] = std::clamp(s.moeilijkheid, -6.0, 6.0);
    }
    // The school's estimates stand on the scale where its average child is
    // at 0 (schatMoeilijkheden), and a new child starts at 0: so a new child
    // starts as the school's average child, which is what the school knows
    // of it. Kept at the catalogue's mean instead, a new child would start
    // where the catalogue puts one, at the middle of level 1, however far
    // the school's children are past it. An item with too few answers keeps
    // its catalogue start, moved onto the school's scale by the mean distance
    // of the school's estimates from the catalogue.
    double verschuiving = 0;
    int aantal = 0;
    for (int i = 0; i < AantalOpgaven; ++i)
        if (gepoold[i]) {
            verschuiving += *gepoold[i] - start[i];
            ++aantal;
        }
    if (aantal > 0) verschuiving /= aantal;
    for (int i = 0; i < AantalOpgaven; ++i) start[i] = gepoold[i] ? *gepoold[i] : start[i] + verschuiving;
    return start;
}

// Joint maximum likelihood for the Rasch model P(right) = 1/(1 + e^-(theta - beta)):
// alternate Newton steps for every child's theta and every item's beta, each
// step at most 1 logit, thetas kept within +-6 (a child with every answer
// right has no finite estimate), and the thetas centred on 0 after each round.
// Its known bias (a little too wide with few answers per child) is small at
// the school's numbers of answers per child.
std::array<double, AantalOpgaven> schatMoeilijkheden(std::span<const Telling> tellingen, int kinderen)
{
    std::array<double, AantalOpgaven> beta{};
    if (kinderen <= 0) return beta;
    std::vector<double> theta(std::size_t(kinderen), 0.0);
    std::vector<double> somKind(theta.size()), infoKind(theta.size());
    std::array<double, AantalOpgaven> somOpgave{}, infoOpgave{};
    const auto stap = [](double som, double info) { return info > 1e-9 ? std::clamp(som / info, -1.0, 1.0) : 0.0; };
    for (int ronde = 0; ronde < 50; ++ronde) {
        std::fill(somKind.begin(), somKind.end(), 0.0);
        std::fill(infoKind.begin(), infoKind.end(), 0.0);
        for (const Telling& t : tellingen) {
            if (t.kind < 0 || t.kind >= kinderen || t.opgave < 0 || t.opgave >= AantalOpgaven) continue;
            const double p = kansGoed(theta[t.kind] - beta[t.opgave]);
            somKind[t.kind] += t.goed - t.antwoorden * p;
            infoKind[t.kind] += t.antwoorden * p * (1 - p);
        }
        double midden = 0;
        for (std::size_t c = 0; c < theta.size(); ++c) {
            theta[c] = std::clamp(theta[c] + stap(somKind[c], infoKind[c]), -6.0, 6.0);
            midden += theta[c];
        }
        midden /= double(theta.size());
        for (double& t : theta) t -= midden;
        somOpgave.fill(0.0);
        infoOpgave.fill(0.0);
        for (const Telling& t : tellingen) {
            if (t.kind < 0 || t.kind >= kinderen || t.opgave < 0 || t.opgave >= AantalOpgaven) continue;
            const double p = kansGoed(theta[t.kind] - beta[t.opgave]);
            somOpgave[t.opgave] += t.antwoorden * p - t.goed;
            infoOpgave[t.opgave] += t.antwoorden * p * (1 - p);
        }
        double grootste = 0;
        for (int i = 0; i < AantalOpgaven; ++i) {
            const double d = stap(somOpgave[i], infoOpgave[i]);
            beta[i] = std::clamp(beta[i] + d, -8.0, 8.0);
            grootste = std::max(grootste, std::abs(d));
        }
        if (grootste < 1e-4) break;
    }
    return beta;
}

} // namespace Opmaat

Beheersing::Beheersing(const Opmaat::Tijdslimieten& limieten) : limiet(limieten)
{
    eigenOnzeker.fill(1.0);
    laatst.fill(-1);
    for (int i = 0; i < Opmaat::AantalOpgaven; ++i) beta[i] = Opmaat::startMoeilijkheid(Opmaat::opgave(i));
}

Beheersing::Beheersing(const Opmaat::Tijdslimieten& limieten, const std::array<double, Opmaat::AantalOpgaven>& start)
    : Beheersing(limieten)
{
    beta = start;
}

Beheersing Beheersing::uitAntwoorden(std::span<const Beoordeling> antwoorden, const Opmaat::Tijdslimieten& limieten,
                                     const std::array<double, Opmaat::AantalOpgaven>& start)
{
    Beheersing beheersing(limieten, start);
    for (const Beoordeling& antwoord : antwoorden) beheersing.verwerk(antwoord);
    return beheersing;
}

Beheersing Beheersing::uitAntwoorden(std::span<const Beoordeling> antwoorden, const Opmaat::Tijdslimieten& limieten)
{
    Beheersing beheersing(limieten);
    for (const Beoordeling& antwoord : antwoorden) beheersing.verwerk(antwoord);
    return beheersing;
}

Bijwerking Beheersing::verwerk(const Beoordeling& antwoord)
{
    const Opgave item{antwoord.soort, antwoord.niveau};
    const int i = Opmaat::index(item);
    if (i < 0) return {};
    const int k = antwoord.soort - 1;

    // Days away make both ratings less sure; the first answer has no pause.
    if (antwoorden > 0 && antwoord.tijdstip > vorigTijdstip) {
        const double dagen = double(antwoord.tijdstip - vorigTijdstip) / 86400.0;
        algemeenOnzeker = std::min(1.0, algemeenOnzeker + OnzekerPerDag * dagen);
        for (double& u : eigenOnzeker) u = std::min(1.0, u + OnzekerPerDag * dagen);
    }
    if (antwoorden == 0 || antwoord.tijdstip > vorigTijdstip) vorigTijdstip = antwoord.tijdstip;

    Bijwerking b;
    b.score = Opmaat::score(antwoord.goed, antwoord.seconden, limiet[i]);
    b.verwacht = Opmaat::verwachteScore(verschil(item));
    const double rest = b.score - b.verwacht;
    const double kAlgemeen = KAlgemeenMin + KAlgemeenExtra * algemeenOnzeker;
    const double kEigen = KEigenMin + KEigenExtra * eigenOnzeker[k];
    algemeen += kAlgemeen * rest;
    eigen[k] += kEigen * rest;
    beta[i] -= KBeta * rest;
    b.vaardigheid = (kAlgemeen + kEigen) * rest;
    b.moeilijkheid = -KBeta * rest;

    algemeenOnzeker = std::max(0.0, algemeenOnzeker - AlgemeenStap);
    eigenOnzeker[k] = std::max(0.0, eigenOnzeker[k] - EigenStap);
    laatst[i] = antwoorden;
    ++antwoorden;
    return b;
}

double Beheersing::vaardigheid(int soort) const
{
    if (soort < 1 || soort > Opmaat::AantalSoorten) return algemeen;
    return algemeen + eigen[soort - 1];
}

double Beheersing::moeilijkheid(const Opgave& opgave) const
{
    const int i = Opmaat::index(opgave);
    return i < 0 ? 0.0 : beta[i];
}

double Beheersing::verschil(const Opgave& opgave) const
{
    return vaardigheid(opgave.soort) - moeilijkheid(opgave);
}

double Beheersing::kans(const Opgave& opgave) const
{
    return Opmaat::kansGoed(verschil(opgave));
}

double Beheersing::tijdslimiet(const Opgave& opgave) const
{
    const int i = Opmaat::index(opgave);
    return i < 0 ? Opmaat::tijdslimiet(opgave) : limiet[i];
}

int Beheersing::laatstBeantwoord(const Opgave& opgave) const
{
    const int i = Opmaat::index(opgave);
    return i < 0 ? -1 : laatst[i];
}
