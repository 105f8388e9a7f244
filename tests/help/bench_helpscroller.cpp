// Cost of opening the help and of one tick of the help scroller: neither may
// grow with the size of the help file.
#include "help/HelpScroller.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// Opening help over an odd file: 0 a sparse file of 1 GB, 1 one line of
// 10 MB, 2 3000 lines of 300 characters, 3 30 MB in lines of 10 KB.
static void BM_Laad(benchmark::State& state)
{
    QTemporaryDir map;
    QFile bestand(map.filePath("Help.txt"));
    if (!bestand.open(QIODevice::WriteOnly)) {
        state.SkipWithError("cannot write the help file");
        return;
    }
    switch (state.range(0)) {
    case 0: bestand.resize(qint64(1) << 30); break;
    case 1: bestand.write(QByteArray(10 << 20, 'W')); break;
    default:
        for (int i = 0; i < 3000; ++i) bestand.write(QByteArray(state.range(0) == 2 ? 300 : 10 * 1024, 'M') + "\r\n");
    }
    bestand.close();
    for (auto _ : state) {
        HelpScroller s(bestand.fileName());
        benchmark::DoNotOptimize(s.laad());
    }
}
BENCHMARK(BM_Laad)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// One tick. Arguments: lines in the file, ticks run before timing.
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
