// A background picture at the size the game needs at a factor: read from the
// drawing the build made at the next zoom up and fitted (what the game does),
// against drawing it from its SVG source at start with Qt's own renderer.
// The counter "diff" is the mean difference per colour channel from the
// source as rsvg-convert draws it (which the build uses): Qt's renderer
// leaves out the blur filters and clip paths of these drawings.
#include "platform/qtplatform.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

const QString Bron = QStringLiteral(ZOLVANDER_SOURCE_DIR "/assets/Beeld/kasteel.jpg.svg");
const QString Beeld = QStringLiteral(ZOLVANDER_BUILD_DIR "/Beeld/kasteel.jpg");

QSize maatBij(double zoom)
{
    return QSize(int(std::lround(801 * zoom)), int(std::lround(559 * zoom)));
}

double verschil(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    double som = 0;
    for (int r = 0; r < x.height(); ++r)
        for (int k = 0; k < x.width(); ++k) {
            const QRgb p = x.pixel(k, r), q = y.pixel(k, r);
            som += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return som / (3.0 * x.width() * x.height());
}

QImage echt(const QSize& maat)
{
    QTemporaryDir map;
    const QString png = map.filePath("echt.png");
    QProcess::execute(QStringLiteral("rsvg-convert"), {"-w", QString::number(maat.width()), "-h",
                                                       QString::number(maat.height()), "-b", "#E0E0E0", Bron, "-o", png});
    return QImage(png);
}

} // namespace

// Arguments: the zoom times 100 (1.89: the game on 1920 x 1080; 3.82: on 3840 x 2160).
static void BM_Tekening(benchmark::State& state)
{
    const double zoom = state.range(0) / 100.0;
    const QSize maat = maatBij(zoom);
    QtPictures beelden;
    QPixmap beeld;
    for (auto _ : state) {
        beeld = beelden.load(Beeld, zoom, maat);
        benchmark::DoNotOptimize(beeld.cacheKey());
    }
    state.counters["diff"] = verschil(beeld.toImage(), echt(maat));
}
BENCHMARK(BM_Tekening)->Arg(189)->Arg(382)->Unit(benchmark::kMillisecond);

static void BM_SvgBijStart(benchmark::State& state)
{
    const QSize maat = maatBij(state.range(0) / 100.0);
    QImage beeld;
    for (auto _ : state) {
        QSvgRenderer bron(Bron);
        beeld = QImage(maat, QImage::Format_RGB32);
        beeld.fill(QColor(0xE0, 0xE0, 0xE0));
        QPainter p(&beeld);
        bron.render(&p);
        p.end();
        benchmark::DoNotOptimize(beeld.constBits());
    }
    state.counters["diff"] = verschil(beeld, echt(maat));
}
BENCHMARK(BM_SvgBijStart)->Arg(189)->Arg(382)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
