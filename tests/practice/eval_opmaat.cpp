// How well the "op maat" model works on simulated children, against the free
// mode's uniform draw of the kind. Each child has a hidden true ability per
// kind (an overall part and a part of the kind's own) and every item a hidden
// true difficulty near the catalogue's start; answers are right with the
// model's chance at the true difference, and take a time whose mean is the
// model's for that answer (a beta distribution, so times spread plausibly
// over the limit instead of piling up at 0 s). 50 children answer 300
// exercises each, in series of 20, one series every other day.
//
// It prints, and fails (exit 1) when one misses its target:
//  - the share of right answers per series after the first 40 answers, on
//    average over the children (target 0.75 +- 0.05), beside the free mode's;
//  - Spearman's rank correlation of estimated and true abilities over all
//    children and kinds (target >= 0.8);
//  - the log-loss of the model's chance of a right answer on each next
//    answer against a running share of right answers per kind (must be lower);
//  - the order of the kinds: the different kinds met per series of 20, the
//    share of exercises of the same kind as four places before (target
//    <= 0.15; the free mode's uniform draw gives 1 in 12; five places
//    before is shown too, where a cycle of five or a return after a miss at
//    one fixed distance would show), and over series 3 to 5 the share of
//    the kinds the child can do (an item at a true chance of 0.5 or more)
//    that it met (target: 0.95 on average; the lowest child is shown: a kind
//    at a true chance just above 0.5 that the ratings put well below it may
//    be missed, which is the price of not pressing kinds that look too hard);
//  - where practice goes: the share of exercises at a model chance of 0.5
//    to 0.7 against 0.9 and more;
//  - careful children, always right at a fixed time per answer (1 s to
//    40 s), and the answer at which each first gets a sum to 1000 (target:
//    within the first two series, 40 answers, up to 25 s); children who
//    are right at their true chance but take about 25 s for every answer,
//    with their share right per series; and a fast guesser (2 to 4 s, one
//    in thirty right), who must never be asked a sum to 1000;
//  - how near the chooser comes to its aim after the first 40 answers: the
//    chance it aimed at, the model's chance of the sums asked and the share
//    right, and what it has to take from (of the kinds it may take, each at
//    its level nearer 0.75, how many are at 0.75 or more);
//  - for 200 new children of the same school (others than the 50 whose
//    answers are pooled), their first two series started from the items'
//    difficulties estimated from the 50 children's answers (as a school's
//    server pools them) against the catalogue's start values, in a world
//    near the catalogue and in one unlike it: Spearman's rank correlation of
//    the pooled and the catalogue's difficulties with the true ones (the
//    pool's must be higher); in those series the share right, the model's
//    mean chance of the sums asked (the share right must lie nearer it from
//    the pooled start), the first five answers alike, the log-loss of either
//    start's chances on the same answers (the pool's must be lower, on the
//    sums either start chose) and the Spearman of estimated and true
//    abilities after them, the kinds per series and the same kind four
//    places apart; the same for a chooser without the variety rules (the
//    item nearest the aim, every time), to show what the rules cost in share
//    right; and which start's share right lies nearer 0.75 with either
//    chooser (shown, not a target: see main).
// Fixed seeds: the same figures every run.
#include "practice/Beheersing.h"
#include "practice/Opmaatkiezer.h"
#include "platform/seeded.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <optional>
#include <random>
#include <vector>

namespace {

constexpr int Kinderen = 50;
constexpr int Antwoorden = 300;
constexpr int Reeks = 20;
constexpr int Inloop = 40;

struct Kind {
    std::array<double, Opmaat::AantalSoorten> vermogen;   // true ability per kind
};

struct Wereld {
    std::array<double, Opmaat::AantalOpgaven> moeilijkheid;   // true difficulty per item
    std::vector<Kind> kinderen;
};

// From children who find level 1 hard (-2 sd: a chance of about 0.6 on the
// easiest item) to ones at home in level 2 (+2 sd: 0.75 at its middle).
std::vector<Kind> maakKinderen(std::mt19937& motor, int aantal)
{
    std::vector<Kind> kinderen;
    std::normal_distribution<double> algemeen(1.0, 0.8), eigen(0.0, 0.5);
    for (int c = 0; c < aantal; ++c) {
        Kind kind;
        const double g = algemeen(motor);
        for (double& a : kind.vermogen) a = g + eigen(motor);
        kinderen.push_back(kind);
    }
    return kinderen;
}

// The true difficulties: the catalogue's start with a spread of `afwijking` logit.
Wereld maakWereld(std::mt19937& motor, double spreiding = 0.3)
{
    Wereld w;
    std::normal_distribution<double> afwijking(0.0, spreiding);
    for (int i = 0; i < Opmaat::AantalOpgaven; ++i)
        w.moeilijkheid[i] = Opmaat::startMoeilijkheid(Opmaat::opgave(i)) + afwijking(motor);
    w.kinderen = maakKinderen(motor, Kinderen);
    return w;
}

// The mean of s = 1 - t/d given the answer, under density ~ e^{lambda s} on [0, 1].
double gemiddeldeRest(double lambda)
{
    if (std::abs(lambda) < 1e-4) return 0.5 + lambda / 12;
    return 1.0 / (1.0 - std::exp(-lambda)) - 1.0 / lambda;
}

// The times of one kind of child: the model's own (Tempo::Model, spread
// over the limit), or about a fixed time per answer whatever it is.
struct Tempo {
    double seconden = 0;   // 0: the model's
};

Beoordeling beantwoord(const Wereld& w, const Kind& kind, const Opgave& o, std::int64_t tijdstip, std::mt19937& motor,
                       Tempo tempo = {})
{
    const double delta = kind.vermogen[o.soort - 1] - w.moeilijkheid[Opmaat::index(o)];
    Beoordeling a;
    a.soort = o.soort;
    a.niveau = o.niveau;
    a.tijdstip = tijdstip;
    a.goed = std::bernoulli_distribution(Opmaat::kansGoed(delta))(motor);
    const double m = gemiddeldeRest(a.goed ? delta : -delta);
    constexpr double Concentratie = 8;
    const double x = std::gamma_distribution<double>(Concentratie * m)(motor);
    const double y = std::gamma_distribution<double>(Concentratie * (1 - m))(motor);
    const double rest = x / (x + y);
    a.seconden = Opmaat::tijdslimiet(o) * (1 - rest);
    // A careful child: the time varies by a fifth around its own, right or wrong.
    if (tempo.seconden > 0) a.seconden = tempo.seconden * std::exp(std::normal_distribution<double>(0, 0.2)(motor));
    return a;
}

struct Uitslag {
    std::vector<double> aandeelNaInloop;     // per child: share right after the first Inloop answers
    std::vector<double> reeksAandelen;       // every series after the first Inloop answers
    double logModel = 0, logTelling = 0;
    int voorspeld = 0;
    std::vector<Beheersing> beheersingen;
    std::vector<Opmaat::Telling> tellingen;   // per child and item, as a server counts them
    std::vector<double> eersteTweeReeksen;     // per child: share right in its first two series
    std::vector<std::vector<Opgave>> gevraagd;   // per child, in order
    std::vector<std::vector<Beoordeling>> beantwoord;   // per child, in order
    std::vector<double> kansen;                  // the model's chance of every exercise asked
    std::vector<double> doelen;                  // ... the chance the chooser aimed at
    std::vector<char> uitkomsten;                // ... whether it was right
    std::vector<int> plekken;                    // ... its place in the child's answers (from 0)
    // What the chooser could take after the first Inloop answers: of the
    // kinds it may (not among the last Afstand - 1), each at its level nearer
    // the aim of 0.75, the number at a model chance of 0.75 or more, their
    // mean chance and the best one's, summed over the choices.
    int keuzes = 0;
    double bovenDoel = 0, kansMogelijk = 0, besteMogelijk = 0;
    std::vector<int> eersteNiveau2;              // per child: the answer (from 1) of its first sum to 1000, 0: none
    std::vector<std::vector<double>> reeksenPerKind;   // per child: reeksAandelen's
};

// The true chance of a right answer on the child's easiest item.
double makkelijkste(const Wereld& w, const Kind& kind)
{
    double beste = 0;
    for (int i = 0; i < Opmaat::AantalOpgaven; ++i)
        beste = std::max(beste, Opmaat::kansGoed(kind.vermogen[Opmaat::opgave(i).soort - 1] - w.moeilijkheid[i]));
    return beste;
}

double logVerlies(double p, bool goed)
{
    p = std::clamp(p, 1e-6, 1 - 1e-6);
    return -std::log(goed ? p : 1 - p);
}

// A chooser without the variety rules, to show what they cost: the same aim
// as the game's (0.75, making up the series' shortfall), then every time the
// item nearest it, whatever came before.
class Dichtstbij {
public:
    explicit Dichtstbij(RandomSource&) {}
    Opgave kies(const Beheersing& b)
    {
        doel = Opmaatkiezer::doelNa(gekozen, somKans);
        const double gezocht = Opmaat::verschilVoorKans(doel);
        Opgave beste{1, 1};
        for (int i = 0; i < Opmaat::AantalOpgaven; ++i)
            if (std::abs(b.verschil(Opmaat::opgave(i)) - gezocht) < std::abs(b.verschil(beste) - gezocht))
                beste = Opmaat::opgave(i);
        somKans += b.kans(beste);
        ++gekozen;
        return beste;
    }
    void beoordeeld(const Beoordeling&) {}
    double laatsteDoel() const { return doel; }

private:
    double doel = Opmaatkiezer::DoelKans, somKans = 0;
    int gekozen = 0;
};

// One run over all children: op maat when niveau is 0, else the free mode
// at that level.
// `kinderen` (none: the world's) answer `antwoorden` each at `tempo`, new
// children starting from `start` (none: the catalogue).
template <class Kiezer = Opmaatkiezer>
Uitslag speel(const Wereld& w, int vrijNiveau, std::uint32_t zaad, Tempo tempo = {},
              const std::vector<Kind>* kinderen = nullptr, int antwoorden = Antwoorden,
              const std::array<double, Opmaat::AantalOpgaven>* start = nullptr)
{
    std::mt19937 motor(zaad);
    SeededRandom generator(zaad + 100);
    Uitslag u;
    for (const Kind& kind : kinderen ? *kinderen : w.kinderen) {
        Beheersing b = start ? Beheersing(Opmaat::startTijdslimieten(), *start) : Beheersing();
        std::array<Opmaat::Telling, Opmaat::AantalOpgaven> telling{};
        int goedEerst = 0;
        std::vector<Opgave> gevraagd;
        std::vector<Beoordeling> antwoordenKind;
        std::vector<double> reeksen;
        int eersteNiveau2 = 0;
        std::array<int, Opmaat::AantalSoorten> goed{}, gedaan{};
        int goedNaInloop = 0, goedInReeks = 0;
        std::int64_t tijdstip = 1'760'000'000;
        std::optional<Kiezer> kiezer;
        for (int n = 0; n < antwoorden; ++n) {
            if (n % Reeks == 0) {
                kiezer.emplace(generator);
                tijdstip += 2 * 86400;
                goedInReeks = 0;
            }
            if (vrijNiveau == 0 && n >= Inloop) {
                double som = 0, beste = 0;
                int mag = 0;
                for (int k = 1; k <= Opmaat::AantalSoorten; ++k) {
                    bool wacht = false;
                    for (int j = 1; j < Opmaatkiezer::Afstand; ++j) wacht |= gevraagd[gevraagd.size() - j].soort == k;
                    if (wacht) continue;
                    const double p1 = b.kans({k, 1}), p2 = b.kans({k, 2});
                    const double doel = Opmaatkiezer::DoelKans;
                    const double p = std::abs(p2 - doel) < std::abs(p1 - doel) ? p2 : p1;
                    u.bovenDoel += p >= doel;
                    som += p;
                    beste = std::max(beste, p);
                    ++mag;
                }
                u.kansMogelijk += som / mag;
                u.besteMogelijk += beste;
                ++u.keuzes;
            }
            const Opgave o = vrijNiveau == 0
                ? kiezer->kies(b)
                : Opgave{std::uniform_int_distribution<int>(1, Opmaat::AantalSoorten)(motor), vrijNiveau};
            const Beoordeling a = beantwoord(w, kind, o, tijdstip, motor, tempo);
            gevraagd.push_back(o);
            antwoordenKind.push_back(a);
            u.kansen.push_back(b.kans(o));
            u.doelen.push_back(vrijNiveau == 0 ? kiezer->laatsteDoel() : 0);
            u.uitkomsten.push_back(a.goed);
            u.plekken.push_back(n);
            if (o.niveau == 2 && eersteNiveau2 == 0) eersteNiveau2 = n + 1;
            tijdstip += std::int64_t(a.seconden) + 5;

            const int k = o.soort - 1;
            u.logModel += logVerlies(b.kans(o), a.goed);
            u.logTelling += logVerlies((goed[k] + 1.0) / (gedaan[k] + 2.0), a.goed);
            ++u.voorspeld;
            goed[k] += a.goed;
            ++gedaan[k];

            b.verwerk(a);
            kiezer->beoordeeld(a);
            Opmaat::Telling& t = telling[Opmaat::index(o)];
            ++t.antwoorden;
            t.goed += a.goed;
            if (n < 2 * Reeks) goedEerst += a.goed;
            if (n >= Inloop) goedNaInloop += a.goed;
            goedInReeks += a.goed;
            if (n % Reeks == Reeks - 1 && n >= Inloop) {
                u.reeksAandelen.push_back(double(goedInReeks) / Reeks);
                reeksen.push_back(double(goedInReeks) / Reeks);
            }
        }
        if (antwoorden > Inloop) u.aandeelNaInloop.push_back(double(goedNaInloop) / (antwoorden - Inloop));
        u.eersteTweeReeksen.push_back(double(goedEerst) / std::min(antwoorden, 2 * Reeks));
        for (int i = 0; i < Opmaat::AantalOpgaven; ++i)
            if (telling[i].antwoorden > 0)
                u.tellingen.push_back({int(u.beheersingen.size()), i, telling[i].antwoorden, telling[i].goed});
        u.beheersingen.push_back(b);
        u.gevraagd.push_back(gevraagd);
        u.beantwoord.push_back(antwoordenKind);
        u.eersteNiveau2.push_back(eersteNiveau2);
        u.reeksenPerKind.push_back(reeksen);
    }
    return u;
}

// The order of the kinds.
struct Volgorde {
    double soortenPerReeks = 0;     // different kinds per series, mean
    int minSoortenPerReeks = 0;
    double vierTerug = 0;           // share of exercises of the kind four places before
    double vijfTerug = 0;           // ... five places before: a cycle of five shows here
    double gedekt = 0;              // series 3 to 5: share of the kinds the child can do that it met, mean
    double minGedekt = 0;           // the lowest child's
};

// `kinderen` (none: the world's) are the children who played `u`.
Volgorde volgorde(const Wereld& w, const Uitslag& u, const std::vector<Kind>* kinderen = nullptr)
{
    Volgorde v;
    v.minSoortenPerReeks = Opmaat::AantalSoorten;
    v.minGedekt = 1;
    int reeksen = 0, paren = 0, zelfde = 0, paren5 = 0, zelfde5 = 0;
    for (std::size_t c = 0; c < u.gevraagd.size(); ++c) {
        const std::vector<Opgave>& g = u.gevraagd[c];
        for (std::size_t r = 0; r + Reeks <= g.size(); r += Reeks) {
            std::array<bool, Opmaat::AantalSoorten> gezien{};
            for (std::size_t i = r; i < r + Reeks; ++i) gezien[g[i].soort - 1] = true;
            const int soorten = int(std::count(gezien.begin(), gezien.end(), true));
            v.soortenPerReeks += soorten;
            v.minSoortenPerReeks = std::min(v.minSoortenPerReeks, soorten);
            ++reeksen;
        }
        for (std::size_t i = 4; i < g.size(); ++i) {
            ++paren;
            zelfde += g[i].soort == g[i - 4].soort;
        }
        for (std::size_t i = 5; i < g.size(); ++i) {
            ++paren5;
            zelfde5 += g[i].soort == g[i - 5].soort;
        }
        // The kinds this child can do: an item at a true chance >= 0.5.
        std::array<bool, Opmaat::AantalSoorten> kan{}, gemeten{};
        const Kind& kind = (kinderen ? *kinderen : w.kinderen)[c];
        for (int i = 0; i < Opmaat::AantalOpgaven; ++i) {
            const Opgave o = Opmaat::opgave(i);
            if (Opmaat::kansGoed(kind.vermogen[o.soort - 1] - w.moeilijkheid[i]) >= 0.5) kan[o.soort - 1] = true;
        }
        for (int i = 2 * Reeks; i < 5 * Reeks && i < int(g.size()); ++i) gemeten[g[i].soort - 1] = true;
        int kunnen = 0, gehaald = 0;
        for (int k = 0; k < Opmaat::AantalSoorten; ++k) {
            kunnen += kan[k];
            gehaald += kan[k] && gemeten[k];
        }
        const double deel = kunnen ? double(gehaald) / kunnen : 1.0;
        v.gedekt += deel;
        v.minGedekt = std::min(v.minGedekt, deel);
    }
    v.soortenPerReeks /= reeksen;
    v.vierTerug = double(zelfde) / paren;
    v.vijfTerug = double(zelfde5) / paren5;
    v.gedekt /= double(u.gevraagd.size());
    return v;
}

// A child who is always right in `seconden` per answer: the answer (from 1)
// of its first sum to 1000, or 0 within 300 answers. In series of 20.
int eersteNiveau2(double seconden, std::uint32_t zaad)
{
    SeededRandom generator(zaad);
    Beheersing b;
    std::int64_t tijdstip = 1'760'000'000;
    std::optional<Opmaatkiezer> kiezer;
    for (int n = 0; n < Antwoorden; ++n) {
        if (n % Reeks == 0) kiezer.emplace(generator);
        const Opgave o = kiezer->kies(b);
        if (o.niveau == 2) return n + 1;
        const Beoordeling a{o.soort, o.niveau, true, seconden, tijdstip += std::int64_t(seconden) + 5};
        b.verwerk(a);
        kiezer->beoordeeld(a);
    }
    return 0;
}

// A fast guesser: right one time in thirty, in 2 to 4 s. The number of sums
// to 1000 asked in 300 answers.
int gokker(std::uint32_t zaad)
{
    SeededRandom generator(zaad);
    std::mt19937 motor(zaad);
    Beheersing b;
    std::int64_t tijdstip = 1'760'000'000;
    std::optional<Opmaatkiezer> kiezer;
    int niveau2 = 0;
    for (int n = 0; n < Antwoorden; ++n) {
        if (n % Reeks == 0) kiezer.emplace(generator);
        const Opgave o = kiezer->kies(b);
        niveau2 += o.niveau == 2;
        const Beoordeling a{o.soort, o.niveau, std::bernoulli_distribution(1.0 / 30)(motor),
                            std::uniform_real_distribution<double>(2, 4)(motor), tijdstip += 8};
        b.verwerk(a);
        kiezer->beoordeeld(a);
    }
    return niveau2;
}

std::vector<double> rangen(const std::vector<double>& x)
{
    std::vector<int> orde(x.size());
    std::iota(orde.begin(), orde.end(), 0);
    std::sort(orde.begin(), orde.end(), [&](int a, int b) { return x[a] < x[b]; });
    std::vector<double> r(x.size());
    for (std::size_t i = 0; i < orde.size();) {
        std::size_t j = i;
        while (j + 1 < orde.size() && x[orde[j + 1]] == x[orde[i]]) ++j;
        for (std::size_t m = i; m <= j; ++m) r[orde[m]] = (double(i) + double(j)) / 2;   // ties share their mean rank
        i = j + 1;
    }
    return r;
}

double spearman(const std::vector<double>& x, const std::vector<double>& y)
{
    const auto rx = rangen(x), ry = rangen(y);
    const double mx = std::accumulate(rx.begin(), rx.end(), 0.0) / rx.size();
    const double my = std::accumulate(ry.begin(), ry.end(), 0.0) / ry.size();
    double sxy = 0, sxx = 0, syy = 0;
    for (std::size_t i = 0; i < rx.size(); ++i) {
        sxy += (rx[i] - mx) * (ry[i] - my);
        sxx += (rx[i] - mx) * (rx[i] - mx);
        syy += (ry[i] - my) * (ry[i] - my);
    }
    return sxy / std::sqrt(sxx * syy);
}

struct Spreiding {
    double gemiddeld, sd, laagste, hoogste;
};

Spreiding spreiding(const std::vector<double>& x)
{
    const double m = std::accumulate(x.begin(), x.end(), 0.0) / x.size();
    double v = 0;
    for (double a : x) v += (a - m) * (a - m);
    return {m, std::sqrt(v / x.size()), *std::min_element(x.begin(), x.end()), *std::max_element(x.begin(), x.end())};
}

void toon(const char* naam, const Wereld& w, const Uitslag& u)
{
    const Spreiding kind = spreiding(u.aandeelNaInloop), reeks = spreiding(u.reeksAandelen);
    std::printf("%-16s right after %d: mean %.3f (children: sd %.3f, %.2f..%.2f; series: sd %.3f, %.2f..%.2f)\n",
                naam, Inloop, kind.gemiddeld, kind.sd, kind.laagste, kind.hoogste, reeks.sd, reeks.laagste,
                reeks.hoogste);
    // A child for whom even the easiest item is hard cannot be kept at three
    // in four by any choice: shown apart.
    double som = 0;
    int bediend = 0;
    for (std::size_t c = 0; c < u.aandeelNaInloop.size(); ++c)
        if (makkelijkste(w, w.kinderen[c]) >= 0.8) {
            som += u.aandeelNaInloop[c];
            ++bediend;
        }
    std::printf("%-16s   children with an item at a true chance >= 0.8: %d, their mean %.3f\n", naam, bediend,
                som / bediend);
    std::printf("%-16s log-loss per answer: model %.4f, running share per kind %.4f\n", naam,
                u.logModel / u.voorspeld, u.logTelling / u.voorspeld);
    const Volgorde v = volgorde(w, u);
    std::printf("%-16s kinds per series of %d: mean %.2f, least %d; same kind as four before: %.3f (five: %.3f)\n",
                naam, Reeks, v.soortenPerReeks, v.minSoortenPerReeks, v.vierTerug, v.vijfTerug);
    std::printf("%-16s   kinds it can do met in series 3 to 5: mean %.3f, lowest child %.3f\n", naam, v.gedekt,
                v.minGedekt);
    int middel = 0, beheerst = 0;
    for (double p : u.kansen) {
        middel += p >= 0.5 && p <= 0.7;
        beheerst += p >= 0.9;
    }
    std::printf("%-16s   exercises at a model chance 0.5-0.7: %.3f, 0.9 and more: %.3f\n", naam,
                double(middel) / u.kansen.size(), double(beheerst) / u.kansen.size());
}

// Over the answers at places van to tot - 1 of every child: the chance the
// chooser aimed at, the model's chance of the sums asked, the share right
// and the log-loss of the model's chance, per answer.
struct Voorspelling {
    double doel = 0, kans = 0, goed = 0, logVerlies = 0;
};

Voorspelling voorspelling(const Uitslag& u, int van, int tot)
{
    Voorspelling v;
    int n = 0;
    for (std::size_t j = 0; j < u.kansen.size(); ++j)
        if (u.plekken[j] >= van && u.plekken[j] < tot) {
            v.doel += u.doelen[j];
            v.kans += u.kansen[j];
            v.goed += u.uitkomsten[j];
            v.logVerlies += logVerlies(u.kansen[j], u.uitkomsten[j]);
            ++n;
        }
    if (n > 0) {
        v.doel /= n;
        v.kans /= n;
        v.goed /= n;
        v.logVerlies /= n;
    }
    return v;
}

// The log-loss per answer of the model's chance, before each answer, over
// these answers replayed from a start (none: the catalogue's): two starts
// compared on the same answers.
double logVerliesOp(const Uitslag& u, const std::array<double, Opmaat::AantalOpgaven>* start)
{
    double som = 0;
    int n = 0;
    for (const std::vector<Beoordeling>& antwoorden : u.beantwoord) {
        Beheersing b = start ? Beheersing(Opmaat::startTijdslimieten(), *start) : Beheersing();
        for (const Beoordeling& a : antwoorden) {
            som += logVerlies(b.kans({a.soort, a.niveau}), a.goed);
            ++n;
            b.verwerk(a);
        }
    }
    return som / n;
}

// New children's first two series from one start.
struct Nieuwkomers {
    Voorspelling reeksen;      // over both series
    Voorspelling begin;        // over the first five answers
    double rho = 0;            // Spearman of estimated with true ability after them
    double logSchool = 0, logCatalogus = 0;   // log-loss on these answers from either start
    double soorten = 0, vierTerug = 0;         // kinds per series, share of the kind four places before
};

struct Gepoold {
    Nieuwkomers school, catalogus;    // from the pooled start and from the catalogue's
    // The same children with a chooser without the variety rules (Dichtstbij).
    Nieuwkomers zonderSchool, zonderCatalogus;
    double rhoSchool, rhoCatalogus;   // Spearman of either start's difficulties with the true ones
};

// A school's pool: every answer of the world's children (`u`), counted per
// child and item as the server does, the threshold applied as in the game;
// then other, new children's first two series from it and from the catalogue.
Gepoold poolVan(const Wereld& w, const Uitslag& opMaat, const char* naam)
{
    const auto geschat = Opmaat::schatMoeilijkheden(opMaat.tellingen, Kinderen);
    std::array<long long, Opmaat::AantalOpgaven> perOpgave{};
    for (const Opmaat::Telling& t : opMaat.tellingen) perOpgave[t.opgave] += t.antwoorden;
    std::vector<Opmaat::Schoolopgave> school;
    int genoeg = 0;
    for (int i = 0; i < Opmaat::AantalOpgaven; ++i) {
        school.push_back({Opmaat::opgave(i), perOpgave[i], geschat[i]});
        genoeg += perOpgave[i] >= Opmaat::MinSchoolantwoorden;
    }
    const auto gepoold = Opmaat::startwaarden(school);
    const auto catalogus = Opmaat::startwaarden({});
    std::vector<double> waar(w.moeilijkheid.begin(), w.moeilijkheid.end());
    Gepoold g;
    g.rhoSchool = spearman(std::vector<double>(gepoold.begin(), gepoold.end()), waar);
    g.rhoCatalogus = spearman(std::vector<double>(catalogus.begin(), catalogus.end()), waar);
    std::printf("%s: pooled from %d children: %d of %d items with >= %lld answers; Spearman with the true difficulties:"
                " pooled %.3f, catalogue %.3f\n",
                naam, Kinderen, genoeg, Opmaat::AantalOpgaven, Opmaat::MinSchoolantwoorden, g.rhoSchool,
                g.rhoCatalogus);
    constexpr int Nieuw = 200;
    std::mt19937 nieuwMotor(424242);
    const std::vector<Kind> nieuw = maakKinderen(nieuwMotor, Nieuw);
    const auto speelNieuw = [&](const std::array<double, Opmaat::AantalOpgaven>* start, bool regels = true) {
        const Uitslag u = regels ? speel(w, 0, 7, {}, &nieuw, 2 * Reeks, start)
                                 : speel<Dichtstbij>(w, 0, 7, {}, &nieuw, 2 * Reeks, start);
        Nieuwkomers n;
        const Volgorde v = volgorde(w, u, &nieuw);
        n.soorten = v.soortenPerReeks;
        n.vierTerug = v.vierTerug;
        n.reeksen = voorspelling(u, 0, 2 * Reeks);
        n.begin = voorspelling(u, 0, 5);
        std::vector<double> geschat, waar;
        for (int c = 0; c < Nieuw; ++c)
            for (int k = 1; k <= Opmaat::AantalSoorten; ++k) {
                geschat.push_back(u.beheersingen[c].vaardigheid(k));
                waar.push_back(nieuw[c].vermogen[k - 1]);
            }
        n.rho = spearman(geschat, waar);
        n.logSchool = logVerliesOp(u, &gepoold);
        n.logCatalogus = logVerliesOp(u, nullptr);
        return n;
    };
    g.school = speelNieuw(&gepoold);
    g.catalogus = speelNieuw(nullptr);
    g.zonderSchool = speelNieuw(&gepoold, false);
    g.zonderCatalogus = speelNieuw(nullptr, false);
    const Nieuwkomers &s = g.school, &c = g.catalogus;
    std::printf("%s: %d new children, first two series:               pooled  catalogue\n", naam, Nieuw);
    std::printf("  right                                                    %6.3f  %6.3f\n", s.reeksen.goed, c.reeksen.goed);
    std::printf("  the model's chance of the sums asked                     %6.3f  %6.3f\n", s.reeksen.kans, c.reeksen.kans);
    std::printf("  the chance the chooser aimed at                          %6.3f  %6.3f\n", s.reeksen.doel, c.reeksen.doel);
    std::printf("  right less the model's chance                            %+6.3f  %+6.3f\n",
                s.reeksen.goed - s.reeksen.kans, c.reeksen.goed - c.reeksen.kans);
    std::printf("  first five answers: right, the model's chance       %5.3f %5.3f  %5.3f %5.3f\n", s.begin.goed,
                s.begin.kans, c.begin.goed, c.begin.kans);
    std::printf("  log-loss per answer, each start's own sums               %6.4f  %6.4f\n", s.reeksen.logVerlies,
                c.reeksen.logVerlies);
    std::printf("  log-loss on the sums the pooled start chose              %6.4f  %6.4f\n", s.logSchool, s.logCatalogus);
    std::printf("  log-loss on the sums the catalogue's start chose         %6.4f  %6.4f\n", c.logSchool, c.logCatalogus);
    std::printf("  Spearman estimated vs true ability after them            %6.3f  %6.3f\n", s.rho, c.rho);
    std::printf("  kinds per series of 20                                   %6.2f  %6.2f\n", s.soorten, c.soorten);
    std::printf("  same kind as four places before                          %6.3f  %6.3f\n", s.vierTerug, c.vierTerug);
    const Nieuwkomers &zs = g.zonderSchool, &zc = g.zonderCatalogus;
    std::printf("  without the variety rules (the item nearest the aim, every time):\n");
    std::printf("    right                                                  %6.3f  %6.3f\n", zs.reeksen.goed,
                zc.reeksen.goed);
    std::printf("    the model's chance of the sums asked                   %6.3f  %6.3f\n", zs.reeksen.kans,
                zc.reeksen.kans);
    std::printf("    kinds per series of 20                                 %6.2f  %6.2f\n", zs.soorten, zc.soorten);
    std::printf("    same kind as four places before                        %6.3f  %6.3f\n", zs.vierTerug,
                zc.vierTerug);
    return g;
}

} // namespace

int main()
{
    std::mt19937 motor(20121115);
    const Wereld w = maakWereld(motor);
    const Uitslag opMaat = speel(w, 0, 1);
    const Uitslag vrij1 = speel(w, 1, 2);
    const Uitslag vrij2 = speel(w, 2, 3);

    std::printf("%d children x %d answers, series of %d\n", Kinderen, Antwoorden, Reeks);
    toon("op maat", w, opMaat);
    toon("free, level 1", w, vrij1);
    toon("free, level 2", w, vrij2);

    // The chooser aims at a series' mean chance of 0.75, making up what its
    // sums fell short of so far; how near it comes after the first series,
    // and what it has to take from.
    {
        const Voorspelling v = voorspelling(opMaat, Inloop, Antwoorden);
        std::printf("op maat after %d answers: the chance aimed at %.3f on average, the model's chance of the sums"
                    " asked %.3f, right %.3f\n", Inloop, v.doel, v.kans, v.goed);
        const double k = opMaat.keuzes;
        std::printf("op maat           the chooser's reach: of the %d kinds it may take, each at its level nearer %.2f,"
                    " %.1f at that chance or more; their mean chance %.3f, the best %.3f\n",
                    Opmaat::AantalSoorten - (Opmaatkiezer::Afstand - 1), Opmaatkiezer::DoelKans, opMaat.bovenDoel / k,
                    opMaat.kansMogelijk / k, opMaat.besteMogelijk / k);
    }

    bool goed = true;
    const double aandeel = spreiding(opMaat.aandeelNaInloop).gemiddeld;
    goed &= std::abs(aandeel - 0.75) <= 0.05;
    goed &= opMaat.logModel < opMaat.logTelling && vrij1.logModel < vrij1.logTelling;

    const auto rho = [&](const Uitslag& u) {
        std::vector<double> geschat, waar;
        for (int c = 0; c < Kinderen; ++c)
            for (int k = 1; k <= Opmaat::AantalSoorten; ++k) {
                geschat.push_back(u.beheersingen[c].vaardigheid(k));
                waar.push_back(w.kinderen[c].vermogen[k - 1]);
            }
        return spearman(geschat, waar);
    };
    const double rhoOpMaat = rho(opMaat);
    std::printf("Spearman estimated vs true ability over %d children x %d kinds: op maat %.3f, free level 1 %.3f\n",
                Kinderen, Opmaat::AantalSoorten, rhoOpMaat, rho(vrij1));
    goed &= rhoOpMaat >= 0.8;

    const Gepoold dichtbij = poolVan(w, opMaat, "near the catalogue (sd 0.3)");
    std::mt19937 verMotor(20261217);
    const Wereld ver = maakWereld(verMotor, 0.8);
    const Gepoold andereSchool = poolVan(ver, speel(ver, 0, 11), "unlike the catalogue (sd 0.8)");
    // The pool must know the items' order better than the catalogue, and a
    // new child better: its chances of a right answer must match what the
    // child then does more closely (the share right less the model's mean
    // chance, over both series), and predict the same answers better (a
    // lower log-loss on either start's sums).
    for (const Gepoold* g : {&dichtbij, &andereSchool}) {
        goed &= g->rhoSchool > g->rhoCatalogus;
        goed &= std::abs(g->school.reeksen.goed - g->school.reeksen.kans) <
                std::abs(g->catalogus.reeksen.goed - g->catalogus.reeksen.kans);
        goed &= g->school.logSchool < g->school.logCatalogus && g->catalogus.logSchool < g->catalogus.logCatalogus;
    }
    // Which start's share right lies nearer 0.75 is shown, not a target: for
    // every child, new or known, the game's chooser's sums come out at a
    // model chance of about 0.70 (about three of the nine kinds it may take
    // are at 0.75 or more: "the chooser's reach" above), so a start that
    // knows the new child gets about 0.70 right, and the catalogue's comes
    // nearer 0.75 only because it takes the child for weaker than it is (its
    // first five answers) and so asks easier sums than it means to. Without
    // the variety rules the chooser reaches its aim, and then the pooled
    // start is the nearer one: what the rules cost is shown beside them.
    const auto nader = [](const Nieuwkomers& school, const Nieuwkomers& catalogus) {
        return std::abs(school.reeksen.goed - 0.75) < std::abs(catalogus.reeksen.goed - 0.75) ? "pooled" : "catalogue";
    };
    for (const auto& [g, wereld] : {std::pair{&dichtbij, "near the catalogue"}, std::pair{&andereSchool, "unlike it"}})
        std::printf("new children's share right nearer 0.75 (shown, not a target), %s: with the variety rules from the %s"
                    " start, without them from the %s start\n", wereld, nader(g->school, g->catalogus),
                    nader(g->zonderSchool, g->zonderCatalogus));
    const Volgorde v = volgorde(w, opMaat);
    goed &= v.vierTerug <= 0.15;
    goed &= v.gedekt >= 0.95;

    // The share right per series after the first two, of the children who
    // can reach three in four (an item at a true chance of 0.8 or more).
    {
        std::vector<double> reeksen;
        for (std::size_t c = 0; c < opMaat.reeksenPerKind.size(); ++c)
            if (makkelijkste(w, w.kinderen[c]) >= 0.8)
                reeksen.insert(reeksen.end(), opMaat.reeksenPerKind[c].begin(), opMaat.reeksenPerKind[c].end());
        const Spreiding r = spreiding(reeksen);
        std::printf("op maat: share right per series after %d answers, children who can reach it: mean %.3f, sd %.3f, "
                    "%.2f..%.2f\n", Inloop, r.gemiddeld, r.sd, r.laagste, r.hoogste);
        goed &= std::abs(r.gemiddeld - 0.75) <= 0.05;
    }

    // Careful children, always right.
    std::printf("always right at a fixed time, first sum to 1000 at answer (20 seeds: median, latest; 0: none in %d):\n",
                Antwoorden);
    for (const double seconden : {1.0, 8.0, 12.0, 16.0, 20.0, 25.0, 30.0, 40.0}) {
        std::vector<int> eerste;
        for (std::uint32_t zaad = 1; zaad <= 20; ++zaad) {
            const int e = eersteNiveau2(seconden, 500 + zaad);
            eerste.push_back(e == 0 ? 100000 : e);
        }
        std::sort(eerste.begin(), eerste.end());
        const int mediaan = eerste[eerste.size() / 2], laatste = eerste.back();
        std::printf("  %4.0f s: %d, %d\n", seconden, mediaan == 100000 ? 0 : mediaan, laatste == 100000 ? 0 : laatste);
        if (seconden <= 25) goed &= laatste <= 2 * Reeks;
    }
    // The world's children, right at their true chance but about 25 s an answer.
    {
        const Uitslag traag = speel(w, 0, 7, Tempo{25});
        toon("op maat, 25 s", w, traag);
        std::vector<double> eerste;
        for (int e : traag.eersteNiveau2) eerste.push_back(e == 0 ? 1e9 : e);
        std::sort(eerste.begin(), eerste.end());
        int bereikt = 0;
        for (int e : traag.eersteNiveau2) bereikt += e > 0;
        std::printf("op maat, 25 s     first sum to 1000: %d of %d children, median answer %.0f\n", bereikt, Kinderen,
                    eerste[eerste.size() / 2] >= 1e9 ? 0.0 : eerste[eerste.size() / 2]);
    }
    int gokNiveau2 = 0;
    for (std::uint32_t zaad = 1; zaad <= 20; ++zaad) gokNiveau2 += gokker(900 + zaad);
    std::printf("fast guessers (20 x %d answers): sums to 1000 asked %d\n", Antwoorden, gokNiveau2);
    goed &= gokNiveau2 == 0;

    std::printf("%s\n", goed ? "all targets met" : "TARGET MISSED");
    return goed ? 0 : 1;
}
