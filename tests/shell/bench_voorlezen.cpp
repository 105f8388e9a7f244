// From an exercise appearing to the first sound of its sentence, through the
// game's own path: the main screen shows the first exercise of a series
// ("Starten") and announces its sentence, the speaker hands it to Qt's
// text-to-speech, speech-dispatcher to its espeak-ng module with the Dutch
// voice, and the module plays it into ALSA, whose file plugin writes the
// samples into a file that this program watches (tests/platform/spraakserver.h).
// The time is the first sample loud enough to hear (|x| > 300 of 32767);
// the counters give the moment Qt's state turned Speaking and the moment the
// first samples, silent or not, reached the file. warm: the voice has spoken
// before; cold: the first sentence after speech-dispatcher started and the
// voice was found (stem_ms: finding the voice, on its own thread from the
// start-up on, not included). Goal: warm ≤ 300 ms.
#include "platform/qtspeech.h"
#include "platform/scripted.h"
#include "platform/spraakserver.h"
#include "practice/frmZolvander.h"
#include "shell/Toepassing.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>

#include "benchmain.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

struct Meting {
    double spreekt = -1;     // ms to Qt's Speaking state
    double eerste = -1;      // ms to the first samples in the sound device
    double hoorbaar = -1;    // ms to the first sample loud enough to hear
};

// A game with reading aloud switched on through its panel, on the server's voice.
struct Spel {
    QTemporaryDir map;
    ScriptedPlatform sp;
    std::unique_ptr<Toepassing> app;
    frmZolvander* f = nullptr;
    QtSpeech* stem = nullptr;
    double stemMs = 0;

    Spel()
    {
        sp.paths.program = QStringLiteral(ZOLVANDER_BUILD_DIR);
        sp.paths.scores = map.filePath("scores1.dat");
        app = std::make_unique<Toepassing>(sp.platform);
        app->spreker.maakStem = [this] {
            auto s = std::make_unique<QtSpeech>();
            stem = s.get();
            return s;
        };
        f = app->Hoofdscherm();
        QElapsedTimer t;
        t.start();
        f->chkVoorlezen->click();
        // Looked for on its own thread, as the game starts.
        QDeadlineTimer grens(60000);
        while (!stem->known() && !grens.hasExpired()) {
            QCoreApplication::processEvents();
            QThread::msleep(1);
        }
        stemMs = t.nsecsElapsed() / 1e6;
    }
};

qint64 grootte(const QString& pad)
{
    return QFileInfo(pad).size();   // a fresh look each time
}

// Quiet, and nothing more reaching the sound device for 200 ms.
void wachtOpStilte(Spel& spel, const QString& opname)
{
    spel.app->spreker.Stop();
    qint64 vorige = -1;
    QElapsedTimer stil;
    stil.start();
    QDeadlineTimer grens(10000);
    while (!grens.hasExpired()) {
        QCoreApplication::processEvents();
        const qint64 nu = grootte(opname);
        if (nu != vorige || spel.stem->speaking()) {
            vorige = nu;
            stil.restart();
        } else if (stil.elapsed() >= 200) {
            return;
        }
        QThread::msleep(5);
    }
}

// A new series' first exercise on the screen, and its sentence heard.
Meting meet(Spel& spel, const QString& opname)
{
    spel.f->Form_Load();
    const qint64 begin = grootte(opname);
    QFile klank(opname);
    Meting m;
    QElapsedTimer t;
    t.start();
    spel.f->cmdStarten_Click();
    qint64 gelezen = begin;
    while (m.hoorbaar < 0 && t.elapsed() < 10000) {
        QCoreApplication::processEvents();
        const double ms = t.nsecsElapsed() / 1e6;
        if (m.spreekt < 0 && spel.stem->speaking()) m.spreekt = ms;
        const qint64 nu = grootte(opname) & ~qint64(1);
        if (nu <= gelezen) {
            QThread::usleep(200);
            continue;
        }
        if (m.eerste < 0) m.eerste = ms;
        if (!klank.isOpen() && !klank.open(QIODevice::ReadOnly)) break;
        klank.seek(gelezen);
        const QByteArray data = klank.read(nu - gelezen);
        gelezen += data.size();
        const auto* monster = reinterpret_cast<const qint16*>(data.constData());
        for (qsizetype i = 0; i < data.size() / 2; ++i)
            if (std::abs(monster[i]) > 300) {
                m.hoorbaar = ms;
                break;
            }
    }
    return m;
}

void tel(benchmark::State& state, const Meting& m, Meting& som)
{
    if (m.hoorbaar < 0) {
        state.SkipWithError("no sound within 10 s");
        return;
    }
    state.SetIterationTime(m.hoorbaar / 1000);
    som.spreekt += m.spreekt;
    som.eerste += m.eerste;
}

void zetTellers(benchmark::State& state, const Meting& som)
{
    const auto gemiddeld = benchmark::Counter::kAvgIterations;
    state.counters["spreekt_ms"] = benchmark::Counter(som.spreekt, gemiddeld);
    state.counters["eerste_klank_ms"] = benchmark::Counter(som.eerste, gemiddeld);
}

// A server of its own and a game reading aloud with its voice; none when
// either is missing (the benchmark then says why).
std::unique_ptr<Spel> begin(benchmark::State& state, EigenSpraakserver& server, const QString& opname)
{
    if (!server.startEspeak(opname)) {
        state.SkipWithError("speech-dispatcher with espeak-ng did not start");
        return nullptr;
    }
    auto spel = std::make_unique<Spel>();
    if (!spel->stem->available()) {
        state.SkipWithError("no Dutch voice");
        return nullptr;
    }
    return spel;
}

} // namespace

static void BM_Warm(benchmark::State& state)
{
    EigenSpraakserver server;
    const QString opname = server.dir.filePath("klank.raw");
    const std::unique_ptr<Spel> spel = begin(state, server, opname);
    if (!spel) return;
    meet(*spel, opname);   // the voice's first sentence
    Meting som{0, 0, 0};
    for (auto _ : state) {
        wachtOpStilte(*spel, opname);
        tel(state, meet(*spel, opname), som);
    }
    zetTellers(state, som);
}
BENCHMARK(BM_Warm)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

static void BM_Koud(benchmark::State& state)
{
    Meting som{0, 0, 0};
    double stem = 0;
    for (auto _ : state) {
        EigenSpraakserver server;
        const QString opname = server.dir.filePath("klank.raw");
        const std::unique_ptr<Spel> spel = begin(state, server, opname);
        if (!spel) return;
        stem += spel->stemMs;
        tel(state, meet(*spel, opname), som);
    }
    zetTellers(state, som);
    state.counters["stem_ms"] = benchmark::Counter(stem, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Koud)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return DraaiSchermbenchmarks(argc, argv);
}
