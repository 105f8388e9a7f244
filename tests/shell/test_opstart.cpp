// The three seconds of the splash: the main screen is made while the splash
// is up, stays hidden with a still title until the start, and is the very
// screen the start then shows; closing the splash early shows nothing more.
#include "platform/scripted.h"
#include "practice/frmZolvander.h"
#include "shell/Toepassing.h"
#include "shell/frmIntro.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

// A game with an empty data folder and scripted services.
struct Opzet {
    QTemporaryDir map;
    ScriptedPlatform sp;
    bool gemaakt = maakMappen();   // before the game looks at its folders
    Toepassing app{sp.platform};

    bool maakMappen()
    {
        sp.paths.program = map.path();
        sp.paths.current = map.path();
        return QDir().mkpath(map.filePath("Data"));
    }
};

class TestOpstart : public QObject {
    Q_OBJECT

private slots:
    void hoofdschermTijdensIntro()
    {
        Opzet o;
        QVERIFY(o.gemaakt);
        ScriptedPlatform& sp = o.sp;
        Toepassing& app = o.app;
        sp.dialogs.inputs.enqueue("Lotte");
        app.Start();
        QVERIFY(QTest::qWaitForWindowExposed(app.intro));

        // Made once the splash has been painted, not shown, its title still.
        QTRY_VERIFY_WITH_TIMEOUT(app.hoofd, 5000);
        frmZolvander* gemaakt = app.hoofd;
        QVERIFY(!gemaakt->isVisible());
        const QString titel = gemaakt->windowTitle();
        QTest::qWait(1500);
        QCOMPARE(gemaakt->windowTitle(), titel);
        // The splash's logo is drawn in its place.
        const QImage beeld = app.intro->grab().toImage();
        const QRect logo = frmIntro::Plaats(frmIntro::LogoPlaats, 1);
        const QColor achtergrond = beeld.pixelColor(logo.topLeft() - QPoint(4, 4));
        int getekend = 0;
        for (int y = logo.top(); y <= logo.bottom(); ++y)
            for (int x = logo.left(); x <= logo.right(); ++x) getekend += beeld.pixelColor(x, y) != achtergrond;
        QVERIFY2(getekend > logo.width() * logo.height() / 10, qPrintable(QString::number(getekend)));

        app.intro->Timer1_Timer();
        QCOMPARE(app.hoofd, gemaakt);
        QVERIFY(gemaakt->isVisible());
        QCOMPARE(app.Gebruiker, QString("Lotte"));
        // From the moment it is shown, the title moves.
        QTRY_VERIFY_WITH_TIMEOUT(gemaakt->windowTitle() != titel, 5000);
    }

    void vroegGesloten()
    {
        Opzet o;
        QVERIFY(o.gemaakt);
        ScriptedPlatform& sp = o.sp;
        Toepassing& app = o.app;
        app.Start();
        QVERIFY(QTest::qWaitForWindowExposed(app.intro));
        app.intro->close();
        QTest::qWait(200);
        QVERIFY(!app.hoofd || !app.hoofd->isVisible());
        QCOMPARE(sp.end.ends, 1);
    }
};

QTEST_MAIN(TestOpstart)
#include "test_opstart.moc"
