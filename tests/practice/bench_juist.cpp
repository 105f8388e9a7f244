// What a right answer costs besides its sound and its message box: the check
// of the typed text, the worked solution, and the score file's update held
// by its lock (read, place, write, read again, and the rows of the list),
// in a folder of its own, on a full top-10 table. It must stay far below
// what a child notices.
#include "platform/qtplatform.h"
#include "practice/Oefening.h"
#include "platform/scripted.h"
#include "scores/Scorebeheer.h"
#include "scores/Top10.h"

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

        beheer.Inschrijven(QStringLiteral("vriendje"), QString::number(punten), niveau);
        if (beheer.AantalOnbewaard() > 0) {
            state.SkipWithError("cannot save the score file");
            return;
        }
        benchmark::DoNotOptimize(uitwerking.constData());
        benchmark::DoNotOptimize(rijen.constData());
    }
}
BENCHMARK(BM_JuistAntwoord)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
