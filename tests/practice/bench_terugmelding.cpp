// From Enter in the answer box of the "op maat" mode to the feedback drawn
// in the play area: the judging, the sound started (SDL, its dummy driver),
// the answer's record written to a real progress file, the top-10 update of
// a right answer, the feedback laid out, the owl changed, and the whole
// window painted, on the built pictures at the factor of a 1920 x 1080
// screen. A child must see the feedback within 100 ms of Enter. Going on to
// the next exercise (the second Enter) is not timed.
//
//   QT_QPA_PLATFORM=offscreen build/tests/bench_terugmelding
#include "platform/qtplatform.h"
#include "platform/scripted.h"
#include "platform/sdldevice.h"
#include "platform/sdleffects.h"
#include "practice/Terugmelding.h"
#include "practice/frmZolvander.h"
#include "shell/Toepassing.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QKeyEvent>

#include "benchmain.h"

#include <benchmark/benchmark.h>

// Enter pressed and let go, as the keyboard sends it.
static void enter(QWidget* w)
{
    QKeyEvent neer(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QKeyEvent op(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(w, &neer);
    QApplication::sendEvent(w, &op);
}

static void BM_TerugmeldingNaEnter(benchmark::State& state)
{
    QTemporaryDir scores;
    ScriptedPlatform sp;
    sp.paths.program = QStringLiteral(ZOLVANDER_BUILD_DIR);
    sp.paths.scores = scores.filePath(QStringLiteral("scores1.dat"));
    SdlDevice apparaat;
    SdlEffectSound geluid(apparaat);
    StdRandom random;
    Platform platform{sp.dialogs, random, sp.paths, sp.pictures, geluid, sp.player, sp.links, sp.end};

    Toepassing app(platform);
    app.Gebruiker = QStringLiteral("Lotte");
    app.schaal.force(1.89);
    app.BeginVoortgang();
    frmZolvander* f = app.Hoofdscherm();
    // The child's Enter comes a moment after the sum, as it does at the keyboard.
    f->enterwacht.klok = [t = qint64(0)]() mutable { return t += Enterwacht::Bedenktijd; };
    f->resize(1920, 1061);
    f->show();
    f->optOpMaat->click();
    f->cmdInstellen->click();
    QApplication::processEvents();

    int antwoorden = 0;
    int juist = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (f->cmdStarten->isVisible()) {
            f->cmdStarten->click();
            QApplication::processEvents();
        }
        // Every other answer right.
        const bool goed = antwoorden % 2 == 0;
        f->txtAntwoord->setText(goed ? f->txtOplossing : f->txtOplossing + QLatin1Char('1'));
        state.ResumeTiming();

        enter(f->txtAntwoord);
        // Painted now, as the window system would be told to show it.
        f->repaint();

        state.PauseTiming();
        if (f->terugmelding->isHidden()) state.SkipWithError("no feedback");
        ++antwoorden;
        juist += goed;
        enter(f->terugmelding->cmdVerder);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["antwoorden"] = antwoorden;
    state.counters["juist"] = juist;
}
BENCHMARK(BM_TerugmeldingNaEnter)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(60)->Repetitions(3)
    ->ReportAggregatesOnly(false);

int main(int argc, char** argv)
{
    return DraaiSchermbenchmarks(argc, argv);
}
