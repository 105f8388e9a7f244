// The main screen in the "op maat" mode, driven by the keyboard alone as a
// child would: type, Enter for the feedback in the play area, Enter to go
// on, to the end of a series; with the real recorder and a real progress
// file. The free mode keeps its message box and ignores Enter.
#include "practice/Terugmelding.h"
#include "progress/voortgangtest.h"
#include "spel.h"
#include "toolkit/widgets.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
bool getoond(QWidget* w) { return !w->isHidden(); }
QImage beeld(QLabel* l) { return l->pixmap().toImage(); }
}

class TestOpmaatscherm : public QObject, Spelopzet {
    Q_OBJECT

    QTemporaryDir scores;

private slots:
    void init()
    {
        // The built pictures and sounds: the owl's faces are real drawings.
        Diensten(QStringLiteral(ZOLVANDER_BUILD_DIR), scores.filePath(QStringLiteral("scores1.dat")));
        Maak(QStringLiteral("Lotte")).BeginVoortgang();
        QVERIFY(Hoofdscherm(false));
        // Every Enter comes a moment after its sum appeared.
        f->enterwacht.klok = [t = qint64(0)]() mutable { return t += Enterwacht::Bedenktijd; };
        f->show();
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
    }
    void cleanup()
    {
        Weg();
        QDir(scores.path()).removeRecursively();
        QDir().mkpath(scores.path());
    }

    void reeksMetHetToetsenbord()
    {
        // Varied draws: the same draw over and over never passes some kinds' tests.
        Gevarieerd(sp->random, 20000);
        QVERIFY(sp->pictures.loaded.filter("mervolt-").isEmpty());
        f->optOpMaat->click();
        f->cmdInstellen->click();
        QCOMPARE(f->reeks.modus(), Modus::OpMaat);
        // Drawn at the reset, before any answer.
        QCOMPARE(sp->pictures.loaded.filter("mervolt-").size(), 2);
        QSignalSpy voorlezen(f.data(), &frmZolvander::Voorlezen);
        QSignalSpy stilte(f.data(), &frmZolvander::StilteGevraagd);

        QTest::mouseClick(f->cmdStarten, Qt::LeftButton);
        const QImage uil = beeld(f->img02);
        QVERIFY(!uil.isNull());
        QStringList getypt;
        QVector<bool> juist;
        int punten = 0;
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(QApplication::focusWidget(), f->txtAntwoord);
            QCOMPARE(f->Oefening, i + 1);
            // Every third one wrong, one of them far from the answer.
            const bool goed = i % 3 != 2;
            const QString tekst = goed     ? f->txtOplossing
                                  : i == 2 ? QString::number(f->oefening.Uitkomst * 10 + 1)
                                           : f->txtOplossing + "0";
            const int voorlezenVoor = voorlezen.size();
            if (i == 2) {
                // Enter on the empty box does nothing, and says nothing.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QVERIFY(!getoond(f->terugmelding));
                QCOMPARE(voorlezen.size(), voorlezenVoor);
            }
            QTest::keyClicks(f->txtAntwoord, tekst);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

            // The feedback, in place of a box, with the points so far.
            QVERIFY(sp->dialogs.messages.isEmpty());
            QVERIFY(getoond(f->terugmelding));
            QVERIFY(!getoond(f->cmdJuist));
            QVERIFY(!getoond(f->imgControle));
            QCOMPARE(f->txtAntwoord->text(), tekst);
            punten += goed ? (f->oefening.Niveau == 2 ? 3 : 1) : 0;
            QCOMPARE(f->Punten, punten);
            QCOMPARE(f->lblScore->text(), QString::number(punten));
            // The sum with its innermost bracket marked.
            QVERIFY(f->lblVraag1->text().contains("background-color"));
            // The owl reacts, and the sound plays without being waited for.
            QVERIFY(beeld(f->img02) != uil);
            QCOMPARE(sp->sound.started.size(), i + 1);
            QCOMPARE(sp->sound.started.last(), goed ? f->GeluidGoed : f->GeluidFout);
            QVERIFY(sp->sound.played.isEmpty());
            // Read aloud, and named for screen readers on the button that has the focus.
            QCOMPARE(voorlezen.size(), voorlezenVoor + 1);
            const QString gezegd = voorlezen.last().at(0).toString();
            if (goed)
                QVERIFY(gezegd.startsWith(Lofwoorden().at(i % Lofwoorden().size()) + " Je krijgt er "));
            else
                QVERIFY(gezegd.startsWith(i == 2 ? "Nog niet! Kijk even mee: " : "") && gezegd.contains("! Kijk even mee: "));
            QVERIFY(!gezegd.contains("beter kunnen"));
            QCOMPARE(QApplication::focusWidget(), f->terugmelding->cmdVerder);
            QCOMPARE(f->terugmelding->cmdVerder->accessibleDescription(), gezegd);
            getypt << tekst;
            juist << goed;

            // Held down since the answer, Enter repeats: that goes on no further.
            QKeyEvent herhaald(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(QApplication::focusWidget(), &herhaald);
            QVERIFY(getoond(f->terugmelding));
            QCOMPARE(f->Oefening, i + 1);
            // Enter again goes on, and the voice stops.
            const int stilteVoor = stilte.size();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QVERIFY(stilte.size() > stilteVoor);
            if (i < 9) {
                QCOMPARE(f->Oefening, i + 2);
                QVERIFY(!getoond(f->terugmelding));
                QCOMPARE(beeld(f->img02), uil);
                QVERIFY(f->cmdJuist->isEnabled() && !f->txtAntwoord->isReadOnly());
                QVERIFY(!f->lblVraag1->text().contains("background-color"));
            }
        }
        // The series ended: the screen is reset, waiting for "Starten".
        QVERIFY(getoond(f->cmdStarten));
        QVERIFY(!getoond(f->terugmelding));
        QVERIFY(!getoond(f->txtAntwoord));

        // Each answer recorded once, as typed and judged.
        const QVector<QVariantMap> rijen = rijenIn(QFileInfo(sp->paths.scores).dir().filePath("voortgang.sqlite"));
        QCOMPARE(rijen.size(), 10);
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(rijen[i].value("antwoord").toString(), getypt[i]);
            QCOMPARE(rijen[i].value("goed").toBool(), juist[i]);
            QCOMPARE(rijen[i].value("oefening").toInt(), i + 1);
        }
        QCOMPARE(rijen.last().value("punten").toInt(), punten);
    }

    // The mouse goes on as well; a reset during the feedback clears it.
    void verderMetDeMuis()
    {
        // Varied draws: the same draw over and over never passes some kinds' tests.
        Gevarieerd(sp->random, 20000);
        f->optOpMaat->click();
        f->cmdInstellen->click();
        QTest::mouseClick(f->cmdStarten, Qt::LeftButton);
        f->txtAntwoord->setText(f->txtOplossing);
        QTest::mouseClick(f->cmdJuist, Qt::LeftButton);
        QVERIFY(getoond(f->terugmelding));
        QTest::mouseClick(f->terugmelding->cmdVerder, Qt::LeftButton);
        QCOMPARE(f->Oefening, 2);
        QVERIFY(!getoond(f->terugmelding));
        QVERIFY(!f->txtAntwoord->isReadOnly());

        f->txtAntwoord->setText(f->txtOplossing + "1");
        QTest::mouseClick(f->cmdJuist, Qt::LeftButton);
        QVERIFY(getoond(f->terugmelding));
        f->cmdInstellen->click();
        QVERIFY(!getoond(f->terugmelding));
        QVERIFY(getoond(f->cmdStarten));
        QVERIFY(sp->dialogs.messages.isEmpty());
    }

    // The free mode: Enter in the answer box sends nothing; "Juist ?" opens
    // the box as ever, after the sound has played to its end.
    void vrijeModusOngewijzigd()
    {
        QCOMPARE(f->reeks.modus(), Modus::Vrij);
        QTest::mouseClick(f->cmdStarten, Qt::LeftButton);
        QTest::keyClicks(f->txtAntwoord, f->txtOplossing);
        QTest::keyClick(f->txtAntwoord, Qt::Key_Return);
        QVERIFY(f->cmdJuist->isEnabled());
        QVERIFY(sp->dialogs.messages.isEmpty());
        QCOMPARE(f->Punten, 0);
        bool merk = false, terugmelding = true;
        sp->dialogs.onMessage = [&](const ShownMessage&) {
            merk = getoond(f->imgControle);
            terugmelding = getoond(f->terugmelding);
        };
        QTest::mouseClick(f->cmdJuist, Qt::LeftButton);
        QCOMPARE(sp->dialogs.messages.size(), 1);
        QCOMPARE(sp->dialogs.messages[0].title, QString("PRIMA ZO !"));
        QCOMPARE(sp->sound.played.size(), 1);
        QVERIFY(sp->sound.started.isEmpty());
        QVERIFY(merk && !terugmelding);
    }
};

QTEST_MAIN(TestOpmaatscherm)
#include "test_opmaatscherm.moc"
