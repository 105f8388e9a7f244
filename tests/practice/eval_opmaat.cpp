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
//    answer against a running share of right answers per kind (must be lower).
//  - for new children of the same school, their first two series started
//    from the items' difficulties estimated from the first 50 children's
//    answers (as a school's server pools them) against the catalogue's start
//    values, in a world near the catalogue and in one unlike it: the share
//    right in those series (shown) and Spearman's rank correlation of the
//    pooled and the catalogue's difficulties with the true ones (the pool's
//    must be higher).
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

Beoordeling beantwoord(const Wereld& w, const Kind& kind, const Opgave& o, std::int64_t tijdstip, std::mt19937& motor)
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

// One run over all children: op maat when niveau is 0, else the free mode
// at that level.
// `kinderen` (none: the world's) answer `antwoorden` each, new children
// starting from `start` (none: the catalogue).
Uitslag speel(const Wereld& w, int vrijNiveau, std::uint32_t zaad, const std::vector<Kind>* kinderen = nullptr,
              int antwoorden = Antwoorden, const std::array<double, Opmaat::AantalOpgaven>* start = nullptr)
{
    std::mt19937 motor(zaad);
    SeededRandom generator(zaad + 100);
    Uitslag u;
    for (const Kind& kind : kinderen ? *kinderen : w.kinderen) {
        Beheersing b = start ? Beheersing(*start) : Beheersing();
        std::array<Opmaat::Telling, Opmaat::AantalOpgaven> telling{};
        int goedEerst = 0;
        std::array<int, Opmaat::AantalSoorten> goed{}, gedaan{};
        int goedNaInloop = 0, goedInReeks = 0;
        std::int64_t tijdstip = 1'760'000'000;
        std::optional<Opmaatkiezer> kiezer;
        for (int n = 0; n < antwoorden; ++n) {
            if (n % Reeks == 0) {
                kiezer.emplace(generator);
                tijdstip += 2 * 86400;
                goedInReeks = 0;
            }
            const Opgave o = vrijNiveau == 0
                ? kiezer->kies(b)
                : Opgave{std::uniform_int_distribution<int>(1, Opmaat::AantalSoorten)(motor), vrijNiveau};
            const Beoordeling a = beantwoord(w, kind, o, tijdstip, motor);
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
            if (n % Reeks == Reeks - 1 && n >= Inloop) u.reeksAandelen.push_back(double(goedInReeks) / Reeks);
        }
        if (antwoorden > Inloop) u.aandeelNaInloop.push_back(double(goedNaInloop) / (antwoorden - Inloop));
        u.eersteTweeReeksen.push_back(double(goedEerst) / std::min(antwoorden, 2 * Reeks));
        for (int i = 0; i < Opmaat::AantalOpgaven; ++i)
            if (telling[i].antwoorden > 0)
                u.tellingen.push_back({int(u.beheersingen.size()), i, telling[i].antwoorden, telling[i].goed});
        u.beheersingen.push_back(b);
    }
    return u;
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

}

struct Gepoold {
    double school, catalogus;         // share right in new children's first two series from either start
    double rhoSchool, rhoCatalogus;   // Spearman of either start's difficulties with the true ones
};

// A school's pool: every answer of the world's children (`u`), counted per
// child and item as the server does, the threshold applied as in the game;
// then new children's first two series from it and from the catalogue.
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
    const double rhoSchool = spearman(std::vector<double>(gepoold.begin(), gepoold.end()), waar);
    const double rhoCatalogus = spearman(std::vector<double>(catalogus.begin(), catalogus.end()), waar);
    std::printf("%s: pooled from %d children: %d of %d items with >= %lld answers; Spearman with the true difficulties:"
                " pooled %.3f, catalogue %.3f\n",
                naam, Kinderen, genoeg, Opmaat::AantalOpgaven, Opmaat::MinSchoolantwoorden,
                rhoSchool, rhoCatalogus);
    constexpr int Nieuw = 200;
    std::mt19937 nieuwMotor(424242);
    const std::vector<Kind> nieuw = maakKinderen(nieuwMotor, Nieuw);
    const Uitslag metCatalogus = speel(w, 0, 7, &nieuw, 2 * Reeks);
    const Uitslag metSchool = speel(w, 0, 7, &nieuw, 2 * Reeks, &gepoold);
    const double aandeelCatalogus = spreiding(metCatalogus.eersteTweeReeksen).gemiddeld;
    const double aandeelSchool = spreiding(metSchool.eersteTweeReeksen).gemiddeld;
    const auto rhoNieuw = [&](const Uitslag& u) {
        std::vector<double> geschat, waar;
        for (int c = 0; c < Nieuw; ++c)
            for (int k = 1; k <= Opmaat::AantalSoorten; ++k) {
                geschat.push_back(u.beheersingen[c].vaardigheid(k));
                waar.push_back(nieuw[c].vermogen[k - 1]);
            }
        return spearman(geschat, waar);
    };
    std::printf("%s: %d new children, first two series: right %.3f from the pooled start, %.3f from the catalogue;"
                " Spearman estimated vs true ability after them: pooled %.3f, catalogue %.3f\n",
                naam, Nieuw, aandeelSchool, aandeelCatalogus, rhoNieuw(metSchool), rhoNieuw(metCatalogus));
    return {aandeelSchool, aandeelCatalogus, rhoSchool, rhoCatalogus};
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
    // The pool must know the items' order better than the catalogue. The
    // share right in the first series is shown, not a target: it is set
    // mostly by how fast a new child's own rating finds its level.
    goed &= dichtbij.rhoSchool > dichtbij.rhoCatalogus && andereSchool.rhoSchool > andereSchool.rhoCatalogus;
    std::printf("%s\n", goed ? "all targets met" : "TARGET MISSED");
    return goed ? 0 : 1;
}
