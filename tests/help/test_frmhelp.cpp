// The help window: its timer, its "Sluiten" button across passes, the
// restart and the picture it shows.
#include "help/frmHelp.h"
#include "platform/scripted.h"
#include "shell/Voorlezers.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// The place frmHelp puts itself on opening and at each restart.
const QPoint Plaats(200, 160);

}  // namespace

// Drives frmHelp directly through tick() and reads its scroller, timer and Sluiten button; each
// test writes its own help file under a temporary folder that serves as the program path.
class TestFrmHelp : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_map;
    // Points the window's program path at m_map; initTestCase fills it in before any test runs.
    FixedPaths m_paden;
    QString helpBestand() const { return m_map.filePath("Data/Help.txt"); }

    void schrijfHelp(int regels)
    {
        QByteArray inhoud;
        // Lines end in CR LF, as the help text does.
        for (int i = 1; i <= regels; ++i) inhoud += "Regel " + QByteArray::number(i) + "\r\n";
        QFile bestand(helpBestand());
        // Truncate keeps a longer file from an earlier test from leaving lines behind.
        QVERIFY(bestand.open(QIODevice::WriteOnly | QIODevice::Truncate));
        bestand.write(inhoud);
    }

private slots:
    void initTestCase()
    {
        InstalleerVoorlezers();
        QVERIFY(QDir(m_map.path()).mkpath("Data"));
        m_paden.program = m_map.path();
    }
    void init()
    {
        // Clears both a file and a folder at the help path, because zonderHelpTekst may leave
        // either one there.
        QFile::remove(helpBestand());
        QDir(helpBestand()).removeRecursively();
    }

    void opening()
    {
        schrijfHelp(3);
        frmHelp w(m_paden);
        // The windows here live on the stack, so deletion on close must be switched off.
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        QCOMPARE(w.pos(), Plaats);
        QCOMPARE(w.windowTitle(), QString("   UITLEG  BIJ  ZOLVANDER"));
        QVERIFY(w.windowFlags().testFlag(Qt::Tool));
        QVERIFY(!w.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QCOMPARE(w.scroller().aantalRegels(), 3);
        QVERIFY(w.cmdEinde()->isHidden());
        QVERIFY(w.tmrVeld()->isActive());
        QCOMPARE(w.tmrVeld()->interval(), 100);
        // Black until the first tick.
        QImage zwart(557, 277, QImage::Format_RGB32);
        zwart.fill(Qt::black);
        QCOMPARE(w.huidigBeeld(), zwart);
    }

    // A screen reader cannot read the moving picture: it gets the help text as
    // one read-only text, and lands on it when the window opens.
    void tekstVoorSchermlezer()
    {
        QFile bestand(helpBestand());
        QVERIFY(bestand.open(QIODevice::WriteOnly));
        // \xE9 is a Windows-1252 byte; below, the text must come out decoded, with CR LF turned
        // into LF and without the last line end.
        bestand.write("UITLEG\r\n\r\nH\xE9, hallo!\r\nTot ziens.\r\n");
        bestand.close();
        frmHelp w(m_paden);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));

        QAccessibleInterface* venster = QAccessible::queryAccessibleInterface(&w);
        QAccessibleInterface* tekst = nullptr;
        // Takes the child with a text interface; if there are several, the last one wins.
        for (int i = 0; i < venster->childCount(); ++i)
            if (venster->child(i)->textInterface()) tekst = venster->child(i);
        QVERIFY(tekst);
        QCOMPARE(tekst->object(), QApplication::focusWidget());
        QCOMPARE(tekst->role(), QAccessible::EditableText);
        QCOMPARE(tekst->text(QAccessible::Name), QString("Uitleg"));
        QVERIFY(tekst->state().readOnly && tekst->state().multiLine && tekst->state().focusable);

        const QString verwacht = QString::fromUtf8("UITLEG\n\nH\u00e9, hallo!\nTot ziens.");
        QAccessibleTextInterface* t = tekst->textInterface();
        QCOMPARE(t->characterCount(), int(verwacht.size()));
        QCOMPARE(t->text(0, t->characterCount()), verwacht);
        QCOMPARE(tekst->text(QAccessible::Value), verwacht);
        int begin = 0, einde = 0;
        // A LineBoundary lookup returns the whole line around the offset, including its line
        // break.
        QCOMPARE(t->textAtOffset(int(verwacht.indexOf("hallo")), QAccessible::LineBoundary, &begin, &einde),
                 QString::fromUtf8("H\u00e9, hallo!\n"));
    }

    // Hidden throughout the first pass, shown from its last tick on, through
    // the restarts; each restart puts the window back in its place.
    void sluitenNaEerstePass_data()
    {
        QTest::addColumn<int>("n");
        QTest::newRow("1 line") << 1;
        QTest::newRow("4 lines") << 4;
    }
    void sluitenNaEerstePass()
    {
        QFETCH(int, n);
        schrijfHelp(n);
        frmHelp w(m_paden);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.move(10, 20);
        // The first pass lasts 18n + 304 ticks: for 4 lines, ticks 1 to 375 keep the button hidden
        // and tick 376 shows it.
        for (int t = 1; t < 18 * n + 304; ++t) {
            w.tick();
            QVERIFY2(w.cmdEinde()->isHidden(), qPrintable(QString("tick %1").arg(t)));
        }
        // The window stays where it was moved during the pass.
        QCOMPARE(w.pos(), QPoint(10, 20));
        w.tick();
        QVERIFY(!w.cmdEinde()->isHidden());
        QVERIFY(w.tmrVeld()->isActive());
        QCOMPARE(w.pos(), Plaats);
        // Each restart puts the scroller's offset back to 276.
        QCOMPARE(w.scroller().verschuiving(), 276);

        w.move(10, 20);
        // From that restart, 18n + 303 more ticks (321 for one line) bring the next restart, and
        // the button stays visible the whole time.
        for (int t = 1; t <= 18 * n + 303; ++t) {
            w.tick();
            QVERIFY(!w.cmdEinde()->isHidden());
        }
        QCOMPARE(w.scroller().verschuiving(), 276);  // started over once more
        QCOMPARE(w.pos(), Plaats);
    }

    void helpBestandWegBijHerstart()
    {
        schrijfHelp(2);
        frmHelp w(m_paden);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        for (int t = 1; t < 18 * 2 + 304; ++t) w.tick();
        // The file is removed just before the restart tick, so the restart finds no lines: the
        // timer stops, the button shows and the window still goes back to Plaats.
        QVERIFY(QFile::remove(helpBestand()));
        w.move(10, 20);
        w.tick();
        QVERIFY(!w.cmdEinde()->isHidden());
        QVERIFY(!w.tmrVeld()->isActive());
        QCOMPARE(w.pos(), Plaats);
    }

    // No pass ever ends without lines, so "Sluiten" must be there from the start.
    void zonderHelpTekst_data()
    {
        QTest::addColumn<QString>("soort");
        QTest::newRow("missing") << "missing";
        QTest::newRow("empty") << "empty";
        QTest::newRow("a folder") << "folder";
    }
    void zonderHelpTekst()
    {
        QFETCH(QString, soort);
        // Opening a temporary QFile for writing leaves an empty file behind when it is destroyed.
        if (soort == "empty") QFile(helpBestand()).open(QIODevice::WriteOnly);
        // A folder at the help file's path cannot be read as a file.
        if (soort == "folder") QDir().mkpath(helpBestand());
        frmHelp w(m_paden);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        QCOMPARE(w.scroller().aantalRegels(), 0);
        QVERIFY(!w.cmdEinde()->isHidden());
        QVERIFY(w.tmrVeld()->isActive());
        // 1500 ticks run well past any pass; with no lines, the picture stays the bare background.
        for (int t = 1; t <= 1500; ++t) w.tick();
        QVERIFY(!w.cmdEinde()->isHidden());
        QCOMPARE(w.huidigBeeld(), w.scroller().achtergrond());
        w.cmdEinde()->click();
        QVERIFY(!w.isVisible());
        QVERIFY(!w.tmrVeld()->isActive());
    }

    void timerLaatTekstStijgen()
    {
        schrijfHelp(3);
        frmHelp w(m_paden);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.show();
        // Three ticks of a tenth of a second; the bound only catches a timer that never runs.
        QTRY_VERIFY_WITH_TIMEOUT(w.scroller().verschuiving() <= 274, 20000);
    }

    void toontBeeldBinnenRand()
    {
        schrijfHelp(12);
        frmHelp w(m_paden);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        // With the timer stopped, the picture depends only on the 200 manual ticks, so the grab
        // can match it.
        w.tmrVeld()->stop();
        for (int t = 1; t <= 200; ++t) w.tick();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QImage scherm = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The picture sits 2 pixels inside the window's edge.
        QCOMPARE(scherm.copy(2, 2, 557, 277), w.huidigBeeld());
        // The border is not part of the frame.
        QVERIFY(scherm.pixel(0, 100) != w.huidigBeeld().pixel(0, 98));
    }

    void elkeTikWordtGetekend()
    {
        schrijfHelp(3);
        frmHelp w(m_paden);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.tmrVeld()->stop();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QWidget* beeld = w.childAt(100, 100);
        QVERIFY(beeld);
        struct Teller : QObject {
            int n = 0;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Paint) ++n;
                return false;
            }
        } teller;
        // Handles the paints left over from showing the window before the filter goes in, so only
        // the repaint after the tick is counted.
        QCoreApplication::processEvents();
        beeld->installEventFilter(&teller);
        w.tick();
        QTRY_VERIFY(teller.n > 0);
    }

    void sluitenSluitEnRuimtOp()
    {
        schrijfHelp(1);
        // WA_DeleteOnClose stays on here; the QPointer becomes null when the window deletes itself
        // after the click.
        QPointer<frmHelp> w = new frmHelp(m_paden);
        w->show();
        // The timer is fetched before the click because the window is gone afterwards.
        QTimer* timer = w->tmrVeld();
        // 18 + 304 ticks end the first pass of a one-line file, so the button is visible.
        for (int t = 1; t <= 18 + 304; ++t) w->tick();
        QVERIFY(w->cmdEinde()->isVisible());
        QTest::mouseClick(w->cmdEinde(), Qt::LeftButton);
        QVERIFY(!timer->isActive());
        QTRY_VERIFY(w.isNull());
    }
};

QTEST_MAIN(TestFrmHelp)
#include "test_frmhelp.moc"
