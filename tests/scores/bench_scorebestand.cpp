// Reading the score file when something odd lies in its place: the read
// takes the first few KB, so its cost must not grow with the file.
#include "scores/Top10.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// 0 a sparse file of 1 GB, 1 200 MB without comma, quote or line end,
// 2 one field of 20 MB.
static void BM_LeesVreemd(benchmark::State& state)
{
    QTemporaryDir map;
    const QString pad = map.filePath(QStringLiteral("scores1.dat"));
    QFile f(pad);
    if (!f.open(QIODevice::WriteOnly)) {
        state.SkipWithError("cannot write the score file");
        return;
    }
    if (state.range(0) == 0) {
        f.resize(qint64(1) << 30);
    } else {
        if (state.range(0) == 2) f.write("\"Mia\",3,1\r\n\"");
        const QByteArray blok(1 << 20, state.range(0) == 2 ? 'n' : 'x');
        for (int i = 0; i < (state.range(0) == 2 ? 20 : 200); ++i) f.write(blok);
    }
    f.close();
    for (auto _ : state) {
        Top10 t;
        benchmark::DoNotOptimize(LeesScorebestand(pad, t));
    }
}
BENCHMARK(BM_LeesVreemd)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
