// Cost of one tick of the help scroller: it must not grow with the length
// of the help file. Arguments: lines in the file, ticks run before timing.
#include "help/HelpScroller.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

static void BM_Tik(benchmark::State& state)
{
    const int regels = int(state.range(0));
    const int vooraf = int(state.range(1));
    QTemporaryDir map;
    QFile bestand(map.filePath("Help.txt"));
    if (!bestand.open(QIODevice::WriteOnly)) {
        state.SkipWithError("cannot write the help file");
        return;
    }
    for (int i = 1; i <= regels; ++i)
        bestand.write("Regel " + QByteArray::number(i) + " van de uitleg bij het rekenspel\r\n");
    bestand.close();

    HelpScroller s(bestand.fileName());
    s.laad();
    for (int t = 0; t < vooraf; ++t) s.tik();
    for (auto _ : state) {
        s.tik();
        benchmark::DoNotOptimize(s.beeld().constBits());
    }
}
// A full picture of text at the start, in the middle of a long file, and in a short one.
BENCHMARK(BM_Tik)->Args({3000, 300})->Args({3000, 27000})->Args({30, 300})->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
