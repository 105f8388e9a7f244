// What the "op maat" mode costs: choosing the next exercise (it must stay
// far below a millisecond, between "Juist ?" and the next question) and
// rebuilding a child's ratings from its answers (10,000 answers in well
// under 50 ms, so they can be rebuilt from the records at every start).
// The answers are made in memory, and (BM_StartReeks) read from a real
// SQLite file of 200,000 answers through the history the game reads.
#include "practice/Beheersing.h"
#include "practice/Kindantwoorden.h"
#include "practice/Opmaatbron.h"
#include "practice/Opmaatkiezer.h"
#include "platform/seeded.h"
#include "progress/Antwoordkolommen.h"
#include "progress/Voortgangsbestand.h"
#include "progress/Voortgangsgeschiedenis.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

// A child's answers over many days: every kind and level, three in four right.
std::vector<Beoordeling> antwoorden(int aantal)
{
    std::mt19937 motor(10000);
    std::vector<Beoordeling> lijst;
    lijst.reserve(aantal);
    std::int64_t tijdstip = 1'700'000'000;
    for (int n = 0; n < aantal; ++n) {
        tijdstip += n % 20 == 0 ? 86400 : 35;
        const Opgave o{std::uniform_int_distribution<int>(1, 12)(motor), std::uniform_int_distribution<int>(1, 2)(motor)};
        const bool goed = std::bernoulli_distribution(0.75)(motor);
        lijst.push_back({o.soort, o.niveau, goed, std::uniform_real_distribution<double>(3, 90)(motor), tijdstip});
    }
    return lijst;
}

void BM_KiesVolgende(benchmark::State& state)
{
    const std::vector<Beoordeling> lijst = antwoorden(2000);
    Beheersing beheersing = Beheersing::uitAntwoorden(lijst);
    SeededRandom zaad(1);
    Opmaatkiezer kiezer(zaad);
    std::int64_t tijdstip = lijst.back().tijdstip;
    std::size_t n = 0;
    for (auto _ : state) {
        const Opgave o = kiezer.kies(beheersing);
        benchmark::DoNotOptimize(o);
        // The answer goes in untimed, so every choice meets a new state.
        state.PauseTiming();
        const Beoordeling a{o.soort, o.niveau, ++n % 4 != 0, 20, tijdstip += 30};
        beheersing.verwerk(a);
        kiezer.beoordeeld(a);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_KiesVolgende)->Unit(benchmark::kMicrosecond);

void BM_Herbouw(benchmark::State& state)
{
    const std::vector<Beoordeling> lijst = antwoorden(int(state.range(0)));
    for (auto _ : state) {
        Beheersing b = Beheersing::uitAntwoorden(lijst);
        benchmark::DoNotOptimize(b);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Herbouw)->Arg(300)->Arg(10000)->Unit(benchmark::kMillisecond);

// The store: 20 children of 10,000 answers each, written in the game's own
// schema, taking turns at one computer a series of 20 at a time, as a class
// would; so a child's answers lie spread over the whole file.
constexpr int Kinderen = 20;
constexpr int PerKind = 10000;
QString winkel;

QString kind(int k) { return QStringLiteral("Kind %1").arg(k, 2, 10, QLatin1Char('0')); }

// Child k's answer n, with the texts of an ordinary exercise.
Antwoordrecord record(int k, int n, const Beoordeling& b)
{
    Antwoordrecord a;
    a.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    a.tijdstip = QDateTime::fromSecsSinceEpoch(b.tijdstip + k);
    a.naam = kind(k);
    a.account = QStringLiteral("klas5");
    a.niveau = b.niveau;
    a.reeks = 20;
    a.oefening = 1 + n % 20;
    a.soort = b.soort;
    a.vraag = QStringLiteral("(6 x 7) + 8 = ...  ?");
    a.uitkomst = QStringLiteral("50");
    a.antwoord = b.goed ? a.uitkomst : QStringLiteral("48");
    a.goed = b.goed;
    a.seconden = b.seconden;
    a.uitwerking = QStringLiteral("6 x 7 = 42\r\n42 + 8 = 50\r\n\r\nHet juiste antwoord was dus : 50 .");
    a.modus = Modus::OpMaat;
    return a;
}

bool maakWinkel(const QString& pad)
{
    Voortgangsbestand bestand(pad, Voortgangsbestand::Wijze::Aanmaken);
    if (!bestand.open()) return false;
    QSqlDatabase db = bestand.database();
    QSqlQuery q(db);
    if (!db.transaction()
        || !q.prepare(QStringLiteral("INSERT INTO antwoord (%1) VALUES (%2)")
                          .arg(Antwoordkolommen::Lijst(), Antwoordkolommen::Plaatsen(Antwoordkolommen::Aantal()))))
        return false;
    const std::vector<Beoordeling> lijst = antwoorden(PerKind);
    for (int reeks = 0; reeks < PerKind; reeks += 20)
        for (int k = 1; k <= Kinderen; ++k)
            for (int n = reeks; n < reeks + 20; ++n) {
                const QVariantList waarden = Antwoordkolommen::Waarden(record(k, n, lijst[std::size_t(n)]));
                for (int i = 0; i < waarden.size(); ++i) q.bindValue(i, waarden.at(i));
                if (!q.exec()) return false;
            }
    return db.commit();
}

// The start of an "op maat" series for a child not read before: its 10,000
// answers and the store's pooled times read, its ratings rebuilt, the first
// exercise chosen.
void BM_StartReeks(benchmark::State& state)
{
    Voortgangsgeschiedenis geschiedenis(winkel);
    SeededRandom zaad(1);
    int k = 0;
    for (auto _ : state) {
        Kindantwoorden antwoorden(geschiedenis);
        antwoorden.KiesKind(kind(1 + k++ % Kinderen));
        Opmaatbron bron(antwoorden, zaad);
        const Oefening o = bron.Volgende({});
        benchmark::DoNotOptimize(o);
    }
    if (Voortgangsgeschiedenis(winkel).Antwoorden(kind(1)).size() != PerKind) state.SkipWithError("the store is not as made");
}
BENCHMARK(BM_StartReeks)->Unit(benchmark::kMillisecond)->UseRealTime();

// The right answers' times pooled over the store's latest 20,000 answers
// (of 200,000), as the start of a series reads them with the child's.
void BM_JuisteTijden(benchmark::State& state)
{
    Voortgangsgeschiedenis geschiedenis(winkel);
    for (auto _ : state) benchmark::DoNotOptimize(geschiedenis.JuisteTijden().size());
    if (Voortgangsgeschiedenis(winkel).JuisteTijden().size() != Opmaat::AantalOpgaven) state.SkipWithError("not every item");
}
BENCHMARK(BM_JuisteTijden)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reading alone; the rebuild alone is BM_Herbouw/10000.
void BM_LeesGeschiedenis(benchmark::State& state)
{
    Voortgangsgeschiedenis geschiedenis(winkel);
    int k = 0;
    for (auto _ : state) benchmark::DoNotOptimize(geschiedenis.Antwoorden(kind(1 + k++ % Kinderen)).size());
}
BENCHMARK(BM_LeesGeschiedenis)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir map;
    winkel = map.filePath(QStringLiteral("voortgang.sqlite"));
    if (!maakWinkel(winkel)) {
        std::fputs("cannot make the store of answers\n", stderr);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
