// The main screen driven headless: reset, series, answer check, settings, marquee.
#include "spel.h"
#include "toolkit/widgets.h"
#include "practice/Oefeningbron.h"
#include "scores/Scoreslot.h"
#include "scores/frmScores1.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {
// The explicit length of 12 keeps the embedded zero byte inside the array, which a plain C-string
// constructor would cut off; the later byte-for-byte comparisons with the loaded sounds would then
// fail if loading stopped at that byte.
const QByteArray Goed("RIFF goed \0 ", 12);
const QByteArray Fout("RIFF fout \0 ", 12);

// Makes the parent folders first, so nested paths such as Beeld/bos.jpg can be written into an
// empty temporary folder. A failed QVERIFY here records the failure but returns only from this
// helper, not from the calling test.
void schrijf(const QString& pad, const QByteArray& inhoud)
{
    QDir().mkpath(QFileInfo(pad).absolutePath());
    QFile f(pad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(inhoud);
}

// Uses isHidden rather than isVisible: isVisible is false for any child whose window is not shown,
// while isHidden reflects only the widget's own hidden flag.
bool getoond(QWidget* w) { return !w->isHidden(); }
}

// Each test starts from a fresh screen built in init and torn down in cleanup, all on top of one
// temporary folder that lives as long as this test object.
class TestFrmZolvander : public QObject, Spelopzet {
    Q_OBJECT

    QTemporaryDir map;

    // A wrong answer is the solution with "1" appended, so it can never equal the solution. The
    // click goes through the mouse, so the button's connection is exercised too, unlike the direct
    // _Click calls elsewhere.
    void beantwoord(bool juist)
    {
        f->txtAntwoord->setText(juist ? f->txtOplossing : f->txtOplossing + "1");
        QTest::mouseClick(f->cmdJuist, Qt::LeftButton);
    }
    // The waiting state between series: only the start button is usable, every question widget is
    // hidden, the first picture shows, and the score, maximum and stored solution are all back to
    // "0".
    void wachtend()
    {
        QVERIFY(getoond(f->cmdStarten) && f->cmdStarten->isEnabled());
        QVERIFY(!getoond(f->cmdJuist) && !f->cmdJuist->isEnabled());
        QVERIFY(!getoond(f->txtAntwoord) && !f->txtAntwoord->isEnabled());
        for (QWidget* w : {f->lblVraag1, f->lblVraag2, f->lblVraag3, f->lbl1, f->lbl2, f->lblScore,
                           f->lblMaxScore, f->imgControle, f->img02})
            QVERIFY(!getoond(w));
        QVERIFY(getoond(f->img01));
        QCOMPARE(f->lblScore->text(), QString("0"));
        QCOMPARE(f->lblMaxScore->text(), QString("0"));
        QCOMPARE(f->txtOplossing, QString("0"));
    }

private slots:
    // The temporary folder is shared by all tests, so it is wiped and recreated here. Leftover
    // files such as a blocking Data file or a score file would otherwise leak into the next test.
    void init()
    {
        QVERIFY(map.isValid());
        QDir(map.path()).removeRecursively();
        QDir().mkpath(map.path());
        // The picture files hold plain text, not images, and the checks compare only their paths.
        for (const char* naam : {"bergmeer.jpg", "bos.jpg", "eiland.jpg", "herfst.jpg", "kasteel.jpg", "weg.jpg",
                                 "winter.jpg", "woestijn.jpg", "mervolt.gif"})
            schrijf(map.filePath(QString("Beeld/") + naam), "not a picture");
        schrijf(map.filePath("Geluid/goed.wav"), Goed);
        schrijf(map.filePath("Geluid/fout.wav"), Fout);
        Diensten(map.path()).random.fallback = 0.5f;
        // The player name given here is the one that later appears in the score file and the
        // top-10 list.
        Maak("Lotte");
        Hoofdscherm(false);
        f->show();
    }
    // Paired with init, so every test builds its own screen and leaves nothing behind.
    void cleanup() { Weg(); }

    // Default settings: series of 10, level 1 with upper bound 100, sound on and every settings
    // frame hidden. The caption starts with one space, which the marquee rotates.
    void startToestand()
    {
        wachtend();
        QCOMPARE(f->windowTitle(), QString(" ZOLVANDER"));
        QCOMPARE(f->Aantal, 10);
        QCOMPARE(f->Niveau, 1);
        QCOMPARE(f->txtBovengrens, QString("100"));
        QCOMPARE(f->txtNiveau, QString("1"));
        QVERIFY(f->chkGeluid->isChecked());
        for (QWidget* w : {(QWidget*)f->fraInstellen1, (QWidget*)f->fraInstellen2, (QWidget*)f->fraInstellen3,
                           (QWidget*)f->fraMuziek})
            QVERIFY(!getoond(w));
        QCOMPARE(f->GeluidGoed, Goed);
        QCOMPARE(f->GeluidFout, Fout);
    }

    // Each number from 1 to 8 is scripted as the next draw before Form_Load. That number must pick
    // the matching background in list order, followed by the fixed gif; for example, 3 loads
    // eiland.jpg.
    void achtergrondPerNummer()
    {
        const QStringList namen{"bergmeer.jpg", "bos.jpg", "eiland.jpg", "herfst.jpg",
                                "kasteel.jpg",  "weg.jpg", "winter.jpg", "woestijn.jpg"};
        for (int nummer = 1; nummer <= 8; ++nummer) {
            // Cleared on each pass so only the pictures of this load are compared.
            sp->pictures.loaded.clear();
            sp->random.values.enqueue(ScriptedRandom::forDraw(nummer, 8));
            f->Form_Load();
            QCOMPARE(f->Beeldnummer, nummer);
            QCOMPARE(sp->pictures.loaded,
                     QStringList({map.filePath("Beeld/" + namen[nummer - 1]), map.filePath("Beeld/mervolt.gif")}));
        }
    }

    void lichtkrant()
    {
        // Each tick moves one leading space to the end. After k ticks there are 30 - k spaces in
        // front and k behind; for k = 1, that is 29 spaces, " ZOLVANDER" and one space.
        for (int k = 1; k <= 30; ++k) {
            f->tmrTitel_Timer();
            QCOMPARE(f->windowTitle(), QString(30 - k, ' ') + " ZOLVANDER" + QString(k, ' '));
        }
        QCOMPARE(f->tmrTitel->interval(), 600);
        QVERIFY(f->tmrTitel->isActive());
        // A reset starts the marquee again from the caption, even with the name
        // split over the ends of the title at that moment.
        for (int k = 1; k <= 5; ++k) f->tmrTitel_Timer();
        // After 35 ticks in all, the rotation has carried part of the name round to the front, so
        // the word no longer appears whole.
        QVERIFY(!f->windowTitle().contains("ZOLVANDER"));
        f->cmdInstellen_Click();
        const QString naEen = f->Titel;
        QCOMPARE(naEen, QString(30, ' ') + " ZOLVANDER");
        // Resets after 14, 21 and so on up to 70 ticks must all restore the same caption, so the
        // reset does not depend on how far the marquee had turned.
        for (int reset = 2; reset <= 10; ++reset) {
            for (int k = 0; k < 7 * reset; ++k) f->tmrTitel_Timer();
            f->cmdInstellen_Click();
        }
        QCOMPARE(f->Titel, naEen);
        // The first tick after a reset again moves just one space from the front to the end.
        f->tmrTitel_Timer();
        QCOMPARE(f->windowTitle(), QString(29, ' ') + " ZOLVANDER ");
    }

    void heleReeks()
    {
        QStringList volgorde;
        // Records whether the mark and any message were already shown while the sound plays, to
        // check the order of the feedback.
        sp->sound.whilePlaying = [&] {
            volgorde << QString("sound mark=%1 messages=%2").arg(getoond(f->imgControle)).arg(sp->dialogs.messages.size());
        };
        sp->dialogs.onMessage = [&](const ShownMessage& m) {
            volgorde << m.title + " score=" + f->lblScore->text() + " mark=" + QString::number(getoond(f->imgControle));
        };
        QTest::mouseClick(f->cmdStarten, Qt::LeftButton);
        QVERIFY(getoond(f->img02) && !getoond(f->img01));
        for (int i = 1; i <= 10; ++i) {
            QCOMPARE(f->lblMaxScore->text(), QString::number(i));
            QVERIFY(getoond(f->cmdJuist) && f->txtAntwoord->isEnabled() && f->txtAntwoord->text().isEmpty());
            QVERIFY(!getoond(f->imgControle));
            QCOMPARE(f->lblVraag1->text(), Vraagtekst(f->oefening));
            QCOMPARE(f->txtKeuze, QString::number(f->oefening.Soort));
            // Answers 1, 2, 3 and 7 are right, so four points at level 1, and answer 4 is the
            // first wrong one, which is why played[3] is the wrong-answer sound.
            beantwoord(i <= 3 || i == 7);
        }
        // Ten feedback messages plus the closing one.
        QCOMPARE(sp->dialogs.messages.size(), 11);
        QCOMPARE(sp->sound.played.size(), 10);
        QCOMPARE(sp->sound.played[0], Goed);
        QCOMPARE(sp->sound.played[3], Fout);
        // The sound ends before the mark and the message show; points before the message.
        QCOMPARE(volgorde[0], QString("sound mark=0 messages=0"));
        QCOMPARE(volgorde[1], QString("PRIMA ZO ! score=1 mark=1"));
        QCOMPARE(volgorde[7], QString("OEPS ! score=3 mark=1"));

        const ShownMessage& goed = sp->dialogs.messages[0];
        QCOMPARE(goed.icon, MessageIcon::Information);
        // Message texts use \r\n line breaks, and the solution sits between the fixed opening and
        // closing parts.
        QVERIFY(goed.text.startsWith("Je antwoord is juist.\r\n\r\nDe oplossing is : \r\n"));
        QVERIFY(goed.text.endsWith(" .\r\n\r\nProbeer de volgende oefening eens."));
        const ShownMessage& fout = sp->dialogs.messages[3];
        QCOMPARE(fout.icon, MessageIcon::Warning);
        QVERIFY(fout.text.startsWith("Helaas ! Fout !\r\n\r\nDe oplossing is : \r\n"));
        QVERIFY(fout.text.endsWith(" .\r\n\r\nDat moet je toch beter kunnen.\r\n\r\nProbeer de volgende oefening eens."));

        const ShownMessage& einde = sp->dialogs.messages.last();
        QCOMPARE(einde.title, QString("EINDE !"));
        QCOMPARE(einde.text, QString("Deze oefeningenreeks is ten einde.\r\nJe hebt 10 oefeningen gemaakt.\r\n\r\n"
                                     "Klik op 'Starten' als je nog eens wil oefenen."));
        QCOMPARE(einde.buttons, MessageButtons::Ok);
        wachtend();

        // Four right answers at level 1 left four entries for the player: 4, 3, 2, 1.
        QFile bestand(map.filePath("Data/scores1.dat"));
        QVERIFY(bestand.open(QIODevice::ReadOnly));
        // One entry is written per right answer with the running score, kept sorted from high to
        // low, and the list is padded to ten rows with empty entries; the last field is the level.
        QCOMPARE(bestand.readAll(), QByteArray("\"Lotte\",4,1\r\n\"Lotte\",3,1\r\n\"Lotte\",2,1\r\n\"Lotte\",1,1\r\n"
                                               "\"\",0,0\r\n\"\",0,0\r\n\"\",0,0\r\n\"\",0,0\r\n\"\",0,0\r\n\"\",0,0\r\n"));
        // The hidden top-10 window was made by the first update and follows the file.
        QVERIFY(app->scores && !app->scores->isVisible());
        QCOMPARE(app->scores->lstScores->count(), 10);
        // Rank, name padded with spaces, score and level, as the top-10 list shows them.
        QCOMPARE(app->scores->lstScores->item(0)->text(), QString("1. Lotte") + QString(22, ' ') + "4    1");
    }

    // The answer is compared as text, not as a number: a leading zero, a blank or a plus sign
    // makes it wrong even though it reads as the same number.
    void antwoordAlsTekst_data()
    {
        QTest::addColumn<QString>("voor");
        QTest::addColumn<QString>("na");
        QTest::addColumn<bool>("juist");
        QTest::newRow("exact") << "" << "" << true;
        QTest::newRow("leading zero") << "0" << "" << false;
        QTest::newRow("leading blank") << " " << "" << false;
        QTest::newRow("trailing blank") << "" << " " << false;
        QTest::newRow("plus sign") << "+" << "" << false;
    }
    void antwoordAlsTekst()
    {
        QFETCH(QString, voor);
        QFETCH(QString, na);
        QFETCH(bool, juist);
        // Every row starts its own series, so the first message belongs to this answer.
        f->cmdStarten_Click();
        f->txtAntwoord->setText(voor + f->txtOplossing + na);
        f->cmdJuist_Click();
        QCOMPARE(sp->dialogs.messages.first().title, QString(juist ? "PRIMA ZO !" : "OEPS !"));
        QCOMPARE(f->Punten, juist ? 1 : 0);

        // An empty answer is simply wrong.
        f->txtAntwoord->clear();
        f->cmdJuist_Click();
        QCOMPARE(sp->dialogs.messages.last().title, QString("OEPS !"));
    }

    // Both the main Return key and the keypad Enter are tried. The series must still be on its
    // first exercise with nothing shown.
    void enterVerstuurtNiets()
    {
        // Only "Juist ?" sends the answer; Enter in the box does nothing.
        f->cmdStarten_Click();
        f->txtAntwoord->setText(f->txtOplossing);
        QTest::keyClick(f->txtAntwoord, Qt::Key_Return);
        QTest::keyClick(f->txtAntwoord, Qt::Key_Enter);
        QVERIFY(sp->dialogs.messages.isEmpty());
        QVERIFY(getoond(f->cmdJuist));
        QCOMPARE(f->Oefening, 1);
    }

    void niveau2GeeftDriePunten()
    {
        // Level 2 is chosen in the settings frames and takes effect only when the settings are
        // confirmed.
        f->imgInstellen_Click();
        QVERIFY(getoond(f->fraInstellen1) && getoond(f->fraInstellen2) && getoond(f->fraInstellen3));
        f->opt1000->click();
        f->cmdInstellen->click();
        QCOMPARE(f->Niveau, 2);
        QCOMPARE(f->txtNiveau, QString("2"));
        f->cmdStarten_Click();
        beantwoord(true);
        // One right answer at level 2 is worth 3 points, and the score row records level 2.
        QCOMPARE(f->lblScore->text(), QString("3"));
        QFile bestand(map.filePath("Data/scores1.dat"));
        QVERIFY(bestand.open(QIODevice::ReadOnly));
        QVERIFY(bestand.readLine().startsWith("\"Lotte\",3,2\r\n"));
    }

    // A save that fails (here Data is a file, so nothing can be written
    // there) must not take the child's scores out of the list again; it is
    // reported once, and a save that works later writes them all.
    void bewarenMislukt()
    {
        // A plain file named Data keeps the score folder from being created, so every save fails.
        schrijf(map.filePath("Data"), "not a folder");
        // The ignored message takes the one expected warning, and failOnWarning fails the test on
        // any further one, so together they prove the failure is reported exactly once.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("scores konden niet bewaard worden in .*scores1.dat"));
        QTest::failOnWarning(QRegularExpression("konden niet bewaard"));
        f->cmdStarten_Click();
        beantwoord(true);
        beantwoord(true);
        // Both scores stay in memory and in the top-10 list although neither could be saved.
        QCOMPARE(app->scorebeheer.Tabel().Namen[0], QString("Lotte"));
        QCOMPARE(app->scorebeheer.Tabel().Scores[0], 2.0);
        QCOMPARE(app->scorebeheer.Tabel().Scores[1], 1.0);
        const QListWidget* lijst = app->scores->lstScores;
        QVERIFY(lijst->item(0)->text().startsWith("1. Lotte"));
        QVERIFY(lijst->item(1)->text().startsWith("2. Lotte"));

        // With the blocking file gone, the next save writes all three entries, including the two
        // that failed before.
        QVERIFY(QFile::remove(map.filePath("Data")));
        beantwoord(true);
        QFile bestand(map.filePath("Data/scores1.dat"));
        QVERIFY(bestand.open(QIODevice::ReadOnly));
        QCOMPARE(bestand.readLine(), QByteArray("\"Lotte\",3,1\r\n"));
        QCOMPARE(bestand.readLine(), QByteArray("\"Lotte\",2,1\r\n"));
        QCOMPARE(bestand.readLine(), QByteArray("\"Lotte\",1,1\r\n"));
        QCOMPARE(app->scorebeheer.AantalOnbewaard(), 0);
    }

    // Another copy holds the score file longer than the game waits: the
    // score is not written without the lock, stays in the list, and is
    // saved at the closing.
    void andereKopieHoudtHetBestand()
    {
        const QString pad = map.filePath("Data/scores1.dat");
        // The failure caused by the lock is expected to be reported once, naming the file as busy.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("scores konden niet bewaard worden in .*bezet"));
        {
            // The other holder exists only inside this block, so the closing below happens after
            // it is gone.
            Scoreslot ander(pad);
            QVERIFY(ander.vast());
            // Shortens how long the game waits for the lock, so the test does not stall.
            app->scorebeheer.Wachttijd = 100;
            f->cmdStarten_Click();
            beantwoord(true);
            QCOMPARE(app->scorebeheer.AantalOnbewaard(), 1);
            QVERIFY(app->scores->lstScores->item(0)->text().startsWith("1. Lotte"));
            // The file is not even created while the lock is held elsewhere.
            QVERIFY(!QFile::exists(pad));
        }
        // Closing saves the score still waiting in memory.
        f->imgSluiten_Click();
        QCOMPARE(app->scorebeheer.AantalOnbewaard(), 0);
        QFile bestand(pad);
        QVERIFY(bestand.open(QIODevice::ReadOnly));
        QCOMPARE(bestand.readLine(), QByteArray("\"Lotte\",1,1\r\n"));
    }

    void geluidUit()
    {
        // Turning the checkbox off stops every sound, but the feedback messages still appear.
        f->chkGeluid->click();
        QVERIFY(!f->Geluiden);
        f->cmdStarten_Click();
        beantwoord(true);
        beantwoord(false);
        QVERIFY(sp->sound.played.isEmpty());
        QCOMPARE(sp->dialogs.messages.size(), 2);
    }

    void aantalTijdensReeks()
    {
        // The new count takes effect only once the settings are confirmed.
        f->opt2->click();
        f->cmdInstellen_Click();
        QCOMPARE(f->Aantal, 20);
        f->cmdStarten_Click();
        for (int i = 0; i < 11; ++i) beantwoord(false);
        QCOMPARE(f->Oefening, 12);
        // Shortening to 10 during a series ends it at the next answer, because 12 exercises are
        // already reached. The closing message then states the new count, 10, not the 12 answered.
        f->opt1->click();   // 12 >= 10: the next answer ends the series
        beantwoord(false);
        QCOMPARE(sp->dialogs.messages.last().title, QString("EINDE !"));
        QVERIFY(sp->dialogs.messages.last().text.contains("Je hebt 10 oefeningen gemaakt."));
        wachtend();

        f->cmdStarten_Click();
        // Lengthening during a running series of 10 lets it go past the tenth answer.
        f->opt3->click();   // lengthens the running series of 10
        for (int i = 0; i < 10; ++i) beantwoord(false);
        QCOMPARE(f->Oefening, 11);
        QVERIFY(getoond(f->cmdJuist));
    }

    void niveauTijdensReeks()
    {
        f->cmdStarten_Click();
        // Picking 1000 during a series changes the upper bound shown, but the level stays 1 even
        // after the next answer.
        f->opt1000->click();
        QCOMPARE(f->txtBovengrens, QString("1000"));
        QCOMPARE(f->Niveau, 1);
        QCOMPARE(f->txtNiveau, QString("1"));
        sp->random.values.clear();
        beantwoord(false);
        QCOMPARE(f->Niveau, 1);
    }

    // Confirming the settings during a series ends it without a question, hides the frames and
    // draws a new background. The two loads are the background and the fixed gif.
    void sluitenBreektReeksAf()
    {
        f->cmdStarten_Click();
        beantwoord(true);
        f->imgInstellen_Click();
        sp->pictures.loaded.clear();
        const int berichten = sp->dialogs.messages.size();
        f->cmdInstellen->click();
        QCOMPARE(sp->dialogs.messages.size(), berichten);   // no question asked
        QCOMPARE(sp->pictures.loaded.size(), 2);            // a freshly drawn background
        QVERIFY(!getoond(f->fraInstellen1) && !getoond(f->fraInstellen2) && !getoond(f->fraInstellen3));
        wachtend();
        QCOMPARE(f->Oefening, 0);
        QCOMPARE(f->Punten, 0);
    }

    // Sounds are read again each time the settings are confirmed. A missing file gives an empty
    // sound and is not recreated, and a wrong answer still shows its message.
    void geluidenOpnieuwGeladen()
    {
        schrijf(map.filePath("Geluid/goed.wav"), "changed");
        QDir(map.filePath("Geluid")).remove("fout.wav");
        f->cmdInstellen_Click();
        QCOMPARE(f->GeluidGoed, QByteArray("changed"));
        QVERIFY(f->GeluidFout.isEmpty());
        QVERIFY(!QFile::exists(map.filePath("Geluid/fout.wav")));
        // A missing sound is silence; the rest of the feedback goes on.
        f->cmdStarten_Click();
        beantwoord(false);
        QCOMPARE(sp->dialogs.messages.size(), 1);
    }

    // On its own, with nothing but the platform, the screen only announces
    // what the child asked for; what follows is up to whoever listens.
    void aankondigingen_data()
    {
        QTest::addColumn<QString>("actie");
        QTest::addColumn<QStringList>("gehoord");
        QTest::addColumn<bool>("zichtbaar");   // the screen itself afterwards
        QTest::newRow("help") << "imgHelp" << QStringList{"help"} << true;
        QTest::newRow("maker's page") << "imgInfo" << QStringList{"info"} << false;
        QTest::newRow("music on/off") << "imgMuziek" << QStringList{"music on/off"} << true;
        QTest::newRow("tune marked") << "optMuziek 2" << QStringList{"tune 2"} << true;
        QTest::newRow("tune chosen") << "cmdMuziekKeuze" << QStringList{"tune chosen"} << true;
        QTest::newRow("bare window") << "window" << QStringList{"close help"} << true;
        QTest::newRow("closing, Yes") << "imgSluiten Yes" << QStringList{"closing", "top 10", "close help"} << false;
        QTest::newRow("closing, No") << "imgSluiten No" << QStringList{"closing", "goodbye", "close help"} << false;
        QTest::newRow("title bar close") << "close" << QStringList{"closing", "goodbye", "close help"} << false;
    }
    void aankondigingen()
    {
        QFETCH(QString, actie);
        QFETCH(QStringList, gehoord);
        QFETCH(bool, zichtbaar);
        Willekeurig bron(sp->random);
        frmZolvander alleen(sp->platform, bron);
        // The screen lives on the stack, so deleting it on close would destroy an object the test
        // still owns.
        alleen.setAttribute(Qt::WA_DeleteOnClose, false);
        alleen.show();
        QStringList log;
        // Connects a signal without arguments to append its label to the log.
        const auto hoor = [&](auto signaal, const char* naam) {
            connect(&alleen, signaal, this, [&log, naam] { log << naam; });
        };
        hoor(&frmZolvander::HelpGevraagd, "help");
        hoor(&frmZolvander::HelpSluitenGevraagd, "close help");
        hoor(&frmZolvander::InfoGevraagd, "info");
        hoor(&frmZolvander::MuziekAanUitGevraagd, "music on/off");
        hoor(&frmZolvander::MuziekGekozen, "tune chosen");
        hoor(&frmZolvander::SluitenGevraagd, "closing");
        hoor(&frmZolvander::Top10Gevraagd, "top 10");
        hoor(&frmZolvander::EindeGevraagd, "goodbye");
        connect(&alleen, &frmZolvander::MuziekAangeduid, this, [&log](const QString& n) { log << "tune " + n; });

        if (actie == "imgHelp") QTest::mouseClick(alleen.imgHelp, Qt::LeftButton);
        if (actie == "imgInfo") QTest::mouseClick(alleen.imgInfo, Qt::LeftButton);
        if (actie == "imgMuziek") QTest::mouseClick(alleen.imgMuziek, Qt::LeftButton);
        if (actie.startsWith("optMuziek") || actie == "cmdMuziekKeuze") {
            // The tune choices open from imgMuziek2, so it is clicked before a tune or the choose
            // button.
            QTest::mouseClick(alleen.imgMuziek2, Qt::LeftButton);
            QAbstractButton* knop = actie == "cmdMuziekKeuze" ? static_cast<QAbstractButton*>(alleen.cmdMuziekKeuze)
                                                              : alleen.optMuziek[actie.back().digitValue()];
            QTest::mouseClick(knop, Qt::LeftButton);
        }
        // A click on the window at (1000, 700) must only ask for the help to close.
        if (actie == "window") QTest::mouseClick(&alleen, Qt::LeftButton, {}, QPoint(1000, 700));
        if (actie.startsWith("imgSluiten") || actie == "close") {
            // The queued answer is consumed by the question asked on closing, which decides
            // between the top 10 and the goodbye.
            sp->dialogs.answers.enqueue(actie.endsWith("Yes") ? AnswerYes : AnswerNo);
            if (actie == "close") alleen.close();
            else QTest::mouseClick(alleen.imgSluiten, Qt::LeftButton);
            QCOMPARE(sp->dialogs.messages.last().text, QString("Wil je de 10 hoogste scores zien ?"));
        }
        QCOMPARE(log, gehoord);
        QCOMPARE(alleen.isVisible(), zichtbaar);
    }

    void ontbrekendePrentenGevenGeenFout()
    {
        // Without the picture folder, reloading leaves the first picture empty, and starting a
        // series still shows the second picture.
        QDir(map.filePath("Beeld")).removeRecursively();
        f->cmdInstellen_Click();
        QVERIFY(f->img01->pixmap().isNull());
        f->cmdStarten_Click();
        QVERIFY(getoond(f->img02));
    }
};

// Unlike the reward test, this one needs a full application object because it drives widgets.
QTEST_MAIN(TestFrmZolvander)
#include "test_frmzolvander.moc"
