// From an exercise appearing to the first sound of its sentence, through the
// game's own path: the main screen shows the first exercise of a series
// ("Starten") and announces its sentence, the speaker hands it to the game's
// voice, which speaks speech-dispatcher's protocol, speech-dispatcher to its
// espeak-ng module with the Dutch voice, and speech-dispatcher plays it, as
// on a desktop, into PulseAudio: a server of this program's own whose null
// sink plays in real time like a sound card, recorded as it sounds into a
// file that this program watches (tests/platform/spraakserver.h). The time is
// the moment the first sample loud enough to hear (|x| > 300 of 32767)
// reached the file, so it includes the recorder's few milliseconds.
// spreekt_ms: the moment speech-dispatcher said it began. warm: the voice has
// spoken before; cold: the first sentence after speech-dispatcher and the
// sound server started and the voice was found (stem_ms: finding the voice,
// on its own thread from the start-up on, not included). From the start: a
// game process of its own with reading aloud set on, the child answering the
// name prompt and pressing "Starten" at once; start_ms is from the process's
// start to the sound, som_ms to the sum on screen, and the time itself from
// the sum to the sound. /0: speech-dispatcher is not running and the game
// starts it; /1: it runs already, just started. Goal: <= 300 ms each.
#include "platform/ssipspeech.h"
#include "platform/scripted.h"
#include "platform/spraakserver.h"
#include "practice/frmZolvander.h"
#include "shell/Toepassing.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>

#include "benchmain.h"

#include <benchmark/benchmark.h>

#include <QProcess>

#include <cstdlib>
#include <csignal>
#include <ctime>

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
    SsipSpeech* stem = nullptr;
    double stemMs = 0;

    Spel()
    {
        sp.paths.program = QStringLiteral(ZOLVANDER_BUILD_DIR);
        sp.paths.scores = map.filePath("scores1.dat");
        app = std::make_unique<Toepassing>(sp.platform);
        app->spreker.maakStem = [this] {
            auto s = std::make_unique<SsipSpeech>();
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

namespace {

qint64 nuNs()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The game process: started at `t0` (ns, monotonic), reading aloud set on,
// the splash as the game shows it, the name prompt answered at once and
// "Starten" pressed at once. Prints the ms from t0 to the sum on screen and
// to its sound.
int kind(int argc, char** argv)
{
    const qint64 t0 = QByteArray(argv[2]).toLongLong();
    QApplication qapp(argc, argv);
    QTemporaryDir map;
    ScriptedPlatform sp;
    sp.paths.program = QStringLiteral(ZOLVANDER_BUILD_DIR);
    sp.paths.scores = map.filePath("scores1.dat");
    sp.dialogs.inputs << QStringLiteral("Lotte");
    Toepassing app(sp.platform);
    app.instellingen.oefenen.voorlezen = true;
    app.Start();
    QDeadlineTimer grens(60000);
    while (app.Gebruiker.isEmpty() && !grens.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::usleep(500);
    }
    if (!app.hoofd || !app.spreker.Aan()) return 1;
    Opname opname(QString::fromLocal8Bit(argv[3]));
    app.hoofd->cmdStarten_Click();
    const double som = (nuNs() - t0) / 1e6;
    double hoorbaar = -1;
    while (hoorbaar < 0 && !grens.hasExpired()) {
        QCoreApplication::processEvents();
        if (opname.hoorbaar()) hoorbaar = (nuNs() - t0) / 1e6;
        else QThread::usleep(200);
    }
    std::printf("%.1f %.1f\n", som, hoorbaar);
    return hoorbaar < 0 ? 1 : 0;
}

} // namespace

static void BM_KoudVanafStart(benchmark::State& state)
{
    const bool loopt = state.range(0) == 1;
    double start = 0, som = 0;
    for (auto _ : state) {
        EigenGeluidskaart kaart;
        const QString opnamePad = kaart.dir.filePath("klank.raw");
        if (!EigenGeluidskaart::geinstalleerd() || !kaart.start(opnamePad)) {
            state.SkipWithError("no PulseAudio server with parec (packages pulseaudio, pulseaudio-utils)");
            return;
        }
        EigenSpraakserver server;
        QTemporaryDir runtime;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PULSE_SERVER", kaart.adres());
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.remove("SPEECHD_ADDRESS");
        if (loopt) {
            if (!server.startEspeak(QString(), kaart.adres())) {
                state.SkipWithError("speech-dispatcher with espeak-ng did not start");
                return;
            }
            env.insert("SPEECHD_ADDRESS", qgetenv("SPEECHD_ADDRESS"));
        }
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const qint64 t0 = nuNs();
        p.start(QCoreApplication::applicationFilePath(), {"--kind", QString::number(t0), opnamePad});
        const bool klaar = p.waitForFinished(60000);
        // The speech-dispatcher the game started, with the settings of the computer.
        QFile pid(runtime.filePath("speech-dispatcher/pid/speech-dispatcher.pid"));
        if (pid.open(QIODevice::ReadOnly)) {
            const int n = pid.readAll().trimmed().toInt();
            if (n > 0) ::kill(n, SIGTERM);
        }
        const QList<QByteArray> uit = p.readAllStandardOutput().trimmed().split(' ');
        if (!klaar || p.exitCode() != 0 || uit.size() != 2) {
            state.SkipWithError("the game process heard nothing within 60 s");
            return;
        }
        som += uit[0].toDouble();
        start += uit[1].toDouble();
        state.SetIterationTime((uit[1].toDouble() - uit[0].toDouble()) / 1000);
    }
    const auto gemiddeld = benchmark::Counter::kAvgIterations;
    state.counters["som_ms"] = benchmark::Counter(som, gemiddeld);
    state.counters["start_ms"] = benchmark::Counter(start, gemiddeld);
}
BENCHMARK(BM_KoudVanafStart)->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (argc == 4 && QByteArray(argv[1]) == "--kind") {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
        return kind(argc, argv);
    }
    return DraaiSchermbenchmarks(argc, argv);
}
