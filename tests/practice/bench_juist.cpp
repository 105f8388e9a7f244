// What a right answer costs besides its sound and its message box: the check
// of the typed text, the worked solution, the answer's progress record
// (voortgang:1; written to disk before the box appears) and the score file's
// update held by its lock (read, place, write, read again, and the rows of
// the list), in a folder of its own, on a full top-10 table. It must stay far
// below what a child notices. voortgang:0 leaves the record out, so the two
// show what recording adds; voortgang:2 records with a school's server set
// (one that cannot be reached, so its sender thread wakes and gives up after
// each answer): what the screen's thread pays for sending is the difference
// to voortgang:1. BM_EersteAntwoord is the first answer of a run, which also
// makes or opens the database.
#include "platform/qtplatform.h"
#include "platform/scripted.h"
#include "practice/Oefening.h"
#include "progress/Voortgangsrecorder.h"
#include "scores/Scorebeheer.h"
#include "scores/Top10.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// One exercise of every kind, at both levels, as the generator makes them.
std::vector<Oefening> elkeSoort()
{
    StdRandom random;
    std::vector<Oefening> oefeningen;
    for (int niveau : {1, 2}) {
        const int bovengrens = niveau == 2 ? 1000 : 100;
        std::vector<bool> gezien(13, false);
        for (int n = 0; n < 12;) {
            Oefening o;
            MaakOefening(o, niveau, bovengrens, random);
            if (gezien[o.Soort]) continue;
            gezien[o.Soort] = true;
            oefeningen.push_back(o);
            ++n;
        }
    }
    return oefeningen;
}

// The record the main screen hands on for a right answer.
Antwoordrecord record(const Oefening& oefening, const QString& uitwerking, int punten)
{
    Antwoordrecord a;
    a.tijdstip = QDateTime::currentDateTime();
    a.naam = QStringLiteral("vriendje");
    a.niveau = 2;
    a.reeks = 30;
    a.oefening = 7;
    a.soort = oefening.Soort;
    a.vraag = Vraagtekst(oefening);
    a.uitkomst = QString::number(oefening.Uitkomst);
    a.antwoord = a.uitkomst;
    a.goed = true;
    a.seconden = 4.2;
    a.punten = punten;
    a.uitwerking = uitwerking;
    return a;
}

} // namespace

static void BM_JuistAntwoord(benchmark::State& state)
{
    QTemporaryDir map;
    const QString pad = map.filePath(QStringLiteral("Data/scores1.dat"));
    Top10 begin;
    for (int i = 0; i < 10; ++i) {
        begin.Namen[i] = QStringLiteral("Speler %1").arg(i + 1);
        begin.Scores[i] = 90 - 3 * i;
        begin.Niveaus[i] = 1 + i % 2;
    }
    if (!BewaarScorebestand(pad, begin)) {
        state.SkipWithError("cannot write the score file");
        return;
    }

    FixedPaths paden;
    paden.scores = pad;
    Scorebeheer beheer(paden);
    QStringList rijen;
    QObject::connect(&beheer, &Scorebeheer::RijenGewijzigd, [&rijen](const QStringList& r) { rijen = r; });
    const std::vector<Oefening> oefeningen = elkeSoort();
    std::size_t volgende = 0;
    int punten = 0;
    const bool voortgang = state.range(0) != 0;
    const QString server = state.range(0) == 2 ? QStringLiteral("postgresql://zolvander_spel@%2Fnonexistent/zolvander")
                                               : QString();
    Voortgangsrecorder recorder(map.filePath(QStringLiteral("Data/voortgang.sqlite")), QStringLiteral("klas5"), server);
    // Opened before the clock runs: BM_EersteAntwoord measures that.
    if (voortgang && !recorder.Bewaar(record(oefeningen[0], Uitwerking(oefeningen[0]), 0))) {
        state.SkipWithError("cannot record the answer");
        return;
    }
    for (auto _ : state) {
        const Oefening& oefening = oefeningen[volgende++ % oefeningen.size()];
        const QString niveau = QString::number(volgende % 2 + 1);
        // The typed answer against txtOplossing, as texts.
        const QString antwoord = QString::number(oefening.Uitkomst);
        const QString oplossing = QString::number(oefening.Uitkomst);
        if (antwoord != oplossing) {
            state.SkipWithError("the right answer was judged wrong");
            return;
        }
        const QString uitwerking = Uitwerking(oefening);
        punten += 3;
        if (voortgang && !recorder.Bewaar(record(oefening, uitwerking, punten))) {
            state.SkipWithError("cannot record the answer");
            return;
        }

        beheer.Inschrijven(QStringLiteral("vriendje"), QString::number(punten), niveau);
        if (beheer.AantalOnbewaard() > 0) {
            state.SkipWithError("cannot save the score file");
            return;
        }
        benchmark::DoNotOptimize(uitwerking.constData());
        benchmark::DoNotOptimize(rijen.constData());
    }
}
BENCHMARK(BM_JuistAntwoord)->ArgName("voortgang")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first answer of a run: the database made (or opened) and its first record.
static void BM_EersteAntwoord(benchmark::State& state)
{
    const std::vector<Oefening> oefeningen = elkeSoort();
    QTemporaryDir map;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto recorder = std::make_unique<Voortgangsrecorder>(
            map.filePath(QStringLiteral("%1/voortgang.sqlite").arg(n)), QStringLiteral("klas5"));
        QDir().mkpath(map.filePath(QString::number(n++)));
        state.ResumeTiming();
        if (!recorder->Bewaar(record(oefeningen[0], Uitwerking(oefeningen[0]), 3))) {
            state.SkipWithError("cannot record the answer");
            return;
        }
        state.PauseTiming();
        recorder.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EersteAntwoord)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    // Qt's SQL drivers are plugins, found through the application.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
