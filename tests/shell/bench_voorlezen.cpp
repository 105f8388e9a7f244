// From an exercise appearing to the first sound of its sentence, through the
// game's own path: the main screen shows the first exercise of a series
// ("Starten") and announces its sentence, the speaker hands it to Qt's
// text-to-speech, speech-dispatcher to its espeak-ng module with the Dutch
// voice, and speech-dispatcher plays it, as on a desktop, into PulseAudio: a
// server of this program's own whose null sink plays in real time like a
// sound card, recorded as it sounds into a file that this program watches
// (tests/platform/spraakserver.h). The time is the moment the first sample
// loud enough to hear (|x| > 300 of 32767) reached the file, so it includes
// the recorder's few milliseconds. spreekt_ms: the moment Qt's state turned
// Speaking. warm: the voice has spoken before; cold: the first sentence after
// speech-dispatcher and the sound server started and the voice was found
// (stem_ms: finding the voice, on its own thread from the start-up on, not
// included). Goal: warm <= 300 ms.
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
    return QFileInfo(pad).size() & ~qint64(1);   // a fresh look each time, whole samples
}

// Reads what the recorder added since the last look; true when a sample of it
// is loud enough to hear.
struct Opname {
    QFile klank;
    qint64 gelezen;

    explicit Opname(const QString& pad) : klank(pad), gelezen(grootte(pad)) {}
    bool hoorbaar()
    {
        const qint64 nu = grootte(klank.fileName());
        if (nu <= gelezen || (!klank.isOpen() && !klank.open(QIODevice::ReadOnly))) return false;
        klank.seek(gelezen);
        const QByteArray data = klank.read(nu - gelezen);
        gelezen += data.size();
        const auto* monster = reinterpret_cast<const qint16*>(data.constData());
        for (qsizetype i = 0; i < data.size() / 2; ++i)
            if (std::abs(monster[i]) > 300) return true;
        return false;
    }
};

// Quiet: speech stopped, and nothing to hear for 300 ms.
void wachtOpStilte(Spel& spel, const QString& pad)
{
    spel.app->spreker.Stop();
    Opname opname(pad);
    QElapsedTimer stil;
    stil.start();
    QDeadlineTimer grens(10000);
    while (!grens.hasExpired()) {
        QCoreApplication::processEvents();
        if (opname.hoorbaar() || spel.stem->speaking())
            stil.restart();
        else if (stil.elapsed() >= 300)
            return;
        QThread::msleep(5);
    }
}

// A new series' first exercise on the screen, and its sentence heard.
Meting meet(Spel& spel, const QString& pad)
{
    spel.f->Form_Load();
    Opname opname(pad);
    Meting m;
    QElapsedTimer t;
    t.start();
    spel.f->cmdStarten_Click();
    while (m.hoorbaar < 0 && t.elapsed() < 10000) {
        QCoreApplication::processEvents();
        const double ms = t.nsecsElapsed() / 1e6;
        if (m.spreekt < 0 && spel.stem->speaking()) m.spreekt = ms;
        if (opname.hoorbaar())
            m.hoorbaar = ms;
        else
            QThread::usleep(200);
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
}

void zetTellers(benchmark::State& state, const Meting& som)
{
    const auto gemiddeld = benchmark::Counter::kAvgIterations;
    state.counters["spreekt_ms"] = benchmark::Counter(som.spreekt, gemiddeld);
}

// A sound card and a speech server of its own, and a game reading aloud with
// its voice; none when any is missing (the benchmark then says why).
struct Opstelling {
    EigenGeluidskaart kaart;
    EigenSpraakserver server;
    QString opname = kaart.dir.filePath("klank.raw");
    std::unique_ptr<Spel> spel;
};

std::unique_ptr<Opstelling> begin(benchmark::State& state)
{
    auto o = std::make_unique<Opstelling>();
    if (!EigenGeluidskaart::geinstalleerd() || !o->kaart.start(o->opname)) {
        state.SkipWithError("no PulseAudio server with parec (packages pulseaudio, pulseaudio-utils)");
        return nullptr;
    }
    if (!o->server.startEspeak(QString(), o->kaart.adres())) {
        state.SkipWithError("speech-dispatcher with espeak-ng did not start");
        return nullptr;
    }
    o->spel = std::make_unique<Spel>();
    if (!o->spel->stem->available()) {
        state.SkipWithError("no Dutch voice");
        return nullptr;
    }
    return o;
}

} // namespace

static void BM_Warm(benchmark::State& state)
{
    const std::unique_ptr<Opstelling> o = begin(state);
    if (!o) return;
    meet(*o->spel, o->opname);   // the voice's first sentence
    Meting som{0, 0};
    for (auto _ : state) {
        wachtOpStilte(*o->spel, o->opname);
        tel(state, meet(*o->spel, o->opname), som);
    }
    zetTellers(state, som);
}
BENCHMARK(BM_Warm)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

static void BM_Koud(benchmark::State& state)
{
    Meting som{0, 0};
    double stem = 0;
    for (auto _ : state) {
        const std::unique_ptr<Opstelling> o = begin(state);
        if (!o) return;
        stem += o->spel->stemMs;
        tel(state, meet(*o->spel, o->opname), som);
    }
    zetTellers(state, som);
    state.counters["stem_ms"] = benchmark::Counter(stem, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Koud)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return DraaiSchermbenchmarks(argc, argv);
}
