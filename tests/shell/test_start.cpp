// The built program's first moments: the command line answered without any
// display, and a kill during the start ending the game cleanly.
#include "programma.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <csignal>
#endif

class TestStart : public QObject {
    Q_OBJECT

private slots:
    // No DISPLAY, no WAYLAND_DISPLAY, no platform chosen: nothing but the
    // command line answers, and the toolkit never looks for a screen.
    void zonderBeeldscherm_data()
    {
        QTest::addColumn<QStringList>("argumenten");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("uitvoer");   // a piece of standard output
        QTest::addColumn<QString>("fout");      // a piece of standard error
        QTest::newRow("help") << QStringList{"--help"} << 0 << "--scores <MAP>" << "";
        QTest::newRow("help short") << QStringList{"-h"} << 0 << "Gebruik: " << "";
        QTest::newRow("version") << QStringList{"--version"} << 0 << "zolvander 1.0\n" << "";
        QTest::newRow("unknown option") << QStringList{"--snel"} << 2 << ""
                                        << "zolvander: Onbekende optie: 'snel'.";
        // A folder that cannot be used is told in a window; an empty name is a typing mistake.
        QTest::newRow("scores folder empty") << QStringList{"--scores="} << 1 << ""
                                             << "de map voor de scores bestaat niet: ";
    }
    void zonderBeeldscherm()
    {
        QFETCH(QStringList, argumenten);
        QFETCH(int, code);
        QFETCH(QString, uitvoer);
        QFETCH(QString, fout);

        QTemporaryDir map;
        QVERIFY(map.isValid());
        QProcess p;
        p.setProcessEnvironment(eigenOmgeving(map.path(), QProcessEnvironment()));
        p.start(Programma, argumenten);
        QVERIFY2(p.waitForFinished(30000), "still running after 30 s");
        const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QVERIFY2(p.exitCode() == code, qPrintable(QString::number(p.exitCode()) + "\n" + err));
        if (uitvoer.isEmpty()) QVERIFY2(out.isEmpty(), qPrintable(out));
        else QVERIFY2(out.contains(uitvoer), qPrintable(out));
        if (!fout.isEmpty()) QVERIFY2(err.contains(fout), qPrintable(err));
    }

    // SIGTERM at once or a little later, before the name prompt, also while
    // the box about an unusable scores folder waits for an adult: the game
    // ends with status 0, as it does once it runs. The program starts with
    // SIGTERM blocked, as if still loading, so a signal sent at once is
    // waiting at the very first moment the game can take it. Sent at once,
    // it must end the game before the toolkit starts: without a display,
    // a later look would abort the program instead.
    void vroegeSigterm_data()
    {
        QTest::addColumn<int>("later");          // milliseconds after the start
        QTest::addColumn<bool>("beeldscherm");   // an (offscreen) display to start on
        QTest::addColumn<bool>("mapOntbreekt");  // the scores folder given does not exist
        QTest::newRow("at once") << 0 << false << false;
        QTest::newRow("during the splash") << 1000 << true << false;
        QTest::newRow("during the scores folder's box") << 1000 << true << true;
    }
    void vroegeSigterm()
    {
        QFETCH(int, later);
        QFETCH(bool, beeldscherm);
        QFETCH(bool, mapOntbreekt);
#ifdef Q_OS_UNIX
        QTemporaryDir scores;
        QVERIFY(scores.isValid());
        QProcessEnvironment omgeving =
            eigenOmgeving(scores.path(), beeldscherm ? QProcessEnvironment::systemEnvironment() : QProcessEnvironment());
        if (beeldscherm) {
            omgeving.insert("QT_QPA_PLATFORM", "offscreen");
            omgeving.insert("SDL_AUDIODRIVER", "dummy");
        }
        QProcess p;
        p.setProcessEnvironment(omgeving);
        p.setChildProcessModifier([] {
            sigset_t term;
            sigemptyset(&term);
            sigaddset(&term, SIGTERM);
            sigprocmask(SIG_BLOCK, &term, nullptr);
        });
        p.start(Programma, {"--scores", mapOntbreekt ? scores.filePath("weg") : scores.path()});
        QVERIFY(p.waitForStarted(30000));
        if (later) QThread::msleep(later);
        p.terminate();   // SIGTERM
        const bool klaar = p.waitForFinished(30000);
        if (!klaar) p.kill();
        QVERIFY2(klaar, "still running 30 s after SIGTERM");
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
#else
        QSKIP("SIGTERM is a Unix signal");
#endif
    }
};

QTEST_GUILESS_MAIN(TestStart)
#include "test_start.moc"
