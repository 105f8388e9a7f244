// Reading aloud in the game: each exercise as it appears, each message as
// its box opens, quiet as the box closes, as the child answers and as the
// game ends; nothing at all when it is off or no voice is there. The panel's
// switch, its lock and a missing voice; the exercise heard again with F5 or
// its button.
#include "spel.h"
#include "practice/Terugmelding.h"
#include "toolkit/widgets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

class TestVoorlezen : public QObject, Spelopzet {
    Q_OBJECT

    QTemporaryDir map;   // the scores of right answers go here
    ScriptedSpeech* stem = nullptr;
    int stemmen = 0;    // voices made

    void beantwoord(bool juist)
    {
        f->txtAntwoord->setText(juist ? f->txtOplossing : f->txtOplossing + "1");
        f->cmdJuist_Click();
    }

private slots:
    void init()
    {
        Diensten(QStringLiteral(ZOLVANDER_BUILD_DIR), map.filePath("scores1.dat"));
        QFile::remove(sp->paths.scores);
        Maak();
        stem = nullptr;
        stemmen = 0;
        app->spreker.maakStem = [this] {
            auto s = std::make_unique<ScriptedSpeech>();
            stem = s.get();
            ++stemmen;
            return s;
        };
        Hoofdscherm(false);
    }
    void cleanup() { Weg(); }

    void leestDeReeksVoor()
    {
        app->spreker.Zet(true, -0.4);
        QVERIFY(stem);
        QCOMPARE(stem->rate, -0.4);
        QStringList dozen;
        sp->dialogs.onMessage = [&](const ShownMessage& m) {
            // Said as the box opens, in place of the question.
            dozen << m.title;
            QVERIFY(stem->speaking);
            if (m.title == "EINDE !")
                QCOMPARE(stem->said.last(), f->reeks.EindtekstUitspraak());
            else
                QVERIFY2(stem->said.last().contains(UitwerkingUitspraak(f->oefening)), qPrintable(stem->said.last()));
        };
        f->cmdStarten_Click();
        const int aantal = f->reeks.Aantal;
        QVERIFY(aantal >= 10);
        for (int i = 1; i <= aantal; ++i) {
            QCOMPARE(stem->said.last(), Uitspraak(f->oefening));
            QVERIFY(stem->said.last().startsWith("Welke uitkomst heeft "));
            const int stops = stem->stops;
            beantwoord(i % 3 == 0);
            // Each box closed stops its message: the answer's, and the end's.
            QCOMPARE(stem->stops, stops + (i == aantal ? 2 : 1));
        }
        QCOMPARE(dozen.size(), aantal + 1);
        QCOMPARE(dozen.last(), "EINDE !");
        QVERIFY(!stem->speaking);
        // Question, message, ..., the end message.
        QCOMPARE(stem->said.size(), 2 * aantal + 1);
        QVERIFY(stem->said[1].startsWith("Helaas! Fout!"));
        QVERIFY(stem->said[5].startsWith("Je antwoord is juist."));
        QCOMPARE(stemmen, 1);
    }

    void stilBijHetEinde()
    {
        app->spreker.Zet(true);
        f->cmdStarten_Click();
        QVERIFY(stem->speaking);
        emit f->EindeGevraagd();
        QVERIFY(!stem->speaking);
        f->cmdStarten_Click();
        QVERIFY(stem->speaking);
        app->Beeindig();
        QVERIFY(!stem->speaking);
    }

    // The panel's switch makes the voice and reads the series from the next
    // exercise on; the button and F5 say the exercise again, and are there
    // only while a series is read aloud.
    void schakelaarEnNogEens()
    {
        f->show();
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        f->cmdStarten_Click();
        QVERIFY(!f->imgNogEens->isVisible());
        QSignalSpy gevraagd(f.data(), &frmZolvander::Voorlezen);
        QTest::keyClick(f->txtAntwoord, Qt::Key_F5);
        QTest::qWait(300);
        QCOMPARE(gevraagd.size(), 0);
        QCOMPARE(stemmen, 0);

        f->imgInstellen_Click();
        QVERIFY(f->fraInstellen5->isVisible());
        QTest::mouseClick(f->chkVoorlezen, Qt::LeftButton);
        QVERIFY(f->chkVoorlezen->isChecked());
        QCOMPARE(stemmen, 1);
        f->cmdInstellen_Click();   // "Sluiten": a new series waits for "Starten"
        QVERIFY(!f->fraInstellen5->isVisible());
        QVERIFY(!f->imgNogEens->isVisible());
        f->cmdStarten_Click();
        QVERIFY(f->imgNogEens->isVisible());
        const QString vraag = Uitspraak(f->oefening);
        QCOMPARE(stem->said, QStringList{vraag});

        stem->stop();
        QTest::keyClick(f->txtAntwoord, Qt::Key_F5);
        QTRY_COMPARE(stem->said, QStringList(2, vraag));
        QVERIFY(stem->speaking);
        f->imgNogEens->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f->imgNogEens, Qt::Key_Space);
        QTest::mouseClick(f->imgNogEens, Qt::LeftButton);
        QTRY_COMPARE(stem->said, QStringList(4, vraag));
        QCOMPARE(f->imgNogEens->accessibleName(), "Nog eens voorlezen (F5)");

        // Switched off during the series: quiet, and no button or key to say it.
        f->imgInstellen_Click();
        QTest::mouseClick(f->chkVoorlezen, Qt::LeftButton);
        QVERIFY(!stem->speaking);
        QVERIFY(!f->imgNogEens->isVisible());
        gevraagd.clear();
        QTest::keyClick(f->txtAntwoord, Qt::Key_F5);
        QTest::qWait(300);   // a key's click comes after 100 ms
        QCOMPARE(gevraagd.size(), 0);
        QCOMPARE(stem->said.size(), 4);
        QCOMPARE(stemmen, 1);
    }

    // In "op maat" the feedback fills the play area and is read itself: the
    // sum's button stands aside while it shows, the feedback's own takes its
    // place, and the sum's comes back with the next exercise.
    void nietOverDeTerugmelding()
    {
        f->show();
        f->enterwacht.klok = [t = qint64(0)]() mutable { return t += Enterwacht::Bedenktijd; };
        f->imgInstellen_Click();
        QTest::mouseClick(f->chkVoorlezen, Qt::LeftButton);
        QTest::mouseClick(f->optOpMaat, Qt::LeftButton);
        f->cmdInstellen_Click();
        f->cmdStarten_Click();
        QVERIFY(f->imgNogEens->isVisible());
        f->txtAntwoord->setText(QStringLiteral("1"));
        QTest::keyClick(f->txtAntwoord, Qt::Key_Return);
        QVERIFY(f->terugmelding->isVisible());
        QVERIFY(!f->imgNogEens->isVisible());
        QVERIFY(f->terugmelding->cmdNogEens->isVisible());
        QTest::keyClick(f->terugmelding->cmdVerder, Qt::Key_Return);
        QVERIFY(!f->terugmelding->isVisible());
        QVERIFY(f->imgNogEens->isVisible());
    }

    // From the settings file, and their lock; a missing voice turns the
    // switch off and greys it with the package to install as its reason.
    void instellingEnStem_data()
    {
        QTest::addColumn<std::optional<bool>>("voorlezen");
        QTest::addColumn<bool>("vast");
        QTest::addColumn<bool>("stemAanwezig");
        QTest::addColumn<bool>("aan");        // expected: ticked
        QTest::addColumn<QString>("reden");   // expected tip; empty: free to click
        const QString school = "ingesteld door de school", pakket = "speech-dispatcher-espeak-ng";
        const std::optional<bool> geen;
        QTest::newRow("not set") << geen << false << true << false << QString();
        QTest::newRow("on") << std::optional(true) << false << true << true << QString();
        QTest::newRow("on, locked") << std::optional(true) << true << true << true << school;
        QTest::newRow("off, locked") << std::optional(false) << true << true << false << school;
        QTest::newRow("on, no voice") << std::optional(true) << false << false << false << pakket;
        QTest::newRow("on, locked, no voice") << std::optional(true) << true << false << false << pakket;
    }
    void instellingEnStem()
    {
        QFETCH(std::optional<bool>, voorlezen);
        QFETCH(bool, vast);
        QFETCH(bool, stemAanwezig);
        QFETCH(bool, aan);
        QFETCH(QString, reden);
        app->spreker.maakStem = [&] {
            auto s = std::make_unique<ScriptedSpeech>();
            s->voice = stemAanwezig;
            stem = s.get();
            ++stemmen;
            return s;
        };
        Oefeninstellingen& o = app->instellingen.oefenen;
        o.voorlezen = voorlezen;
        o.spreeksnelheid = 0.3;
        o.voorlezenVast = vast;
        f->NeemInstellingen(o);
        QCOMPARE(f->chkVoorlezen->isChecked(), aan);
        QCOMPARE(f->chkVoorlezen->isEnabled(), reden.isEmpty());
        QVERIFY2(f->chkVoorlezen->toolTip().contains(reden), qPrintable(f->chkVoorlezen->toolTip()));
        QCOMPARE(f->chkVoorlezen->accessibleDescription().contains(reden), true);
        // The voice is made once, only when reading aloud is asked for.
        QCOMPARE(stemmen, voorlezen.value_or(false) ? 1 : 0);
        if (aan) QCOMPARE(stem->rate, 0.3);
        QCOMPARE(app->spreker.Aan(), aan);

        f->cmdStarten_Click();
        QCOMPARE(f->imgNogEens->isVisibleTo(f), aan);
        if (stem) QCOMPARE(stem->said.size(), aan ? 1 : 0);
        // A greyed switch cannot be turned by the child.
        if (!reden.isEmpty()) {
            f->show();
            f->imgInstellen_Click();
            QTest::mouseClick(f->chkVoorlezen, Qt::LeftButton);
            QCOMPARE(f->chkVoorlezen->isChecked(), aan);
            QCOMPARE(stemmen, voorlezen.value_or(false) ? 1 : 0);
        }
    }

    // Reading aloud set on at start: the name prompt's question is said
    // while it waits and stops as it closes; in "op maat" the waiting screen
    // is said after it.
    void naamvraagEnWachtscherm_data()
    {
        QTest::addColumn<bool>("opMaat");
        QTest::newRow("vrij") << false;
        QTest::newRow("op maat") << true;
    }
    void naamvraagEnWachtscherm()
    {
        QFETCH(bool, opMaat);
        app->instellingen.oefenen.voorlezen = true;
        app->instellingen.oefenen.modus = opMaat ? Modus::OpMaat : Modus::Vrij;
        QString bijDeVraag;
        bool sprak = false;
        sp->dialogs.onInput = [&] {
            QVERIFY(stem);
            bijDeVraag = stem->said.value(stem->said.size() - 1);
            sprak = stem->speaking;
        };
        sp->dialogs.inputs.enqueue("Lotte");
        app->Opstart();
        QVERIFY(sprak);
        QVERIFY2(bijDeVraag.startsWith("Vul even je naam in"), qPrintable(bijDeVraag));
        QVERIFY(stem->stops > 0);
        if (opMaat) {
            QCOMPARE(stem->said.last(), QString("Jouw landschappen: 0 van 8. Klik op Starten als je wil oefenen."));
            // F5 says it again.
            f->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(f));
            const int gezegd = stem->said.size();
            QTest::keyClick(f, Qt::Key_F5);
            QCOMPARE(stem->said.size(), gezegd + 1);
        } else {
            QCOMPARE(stem->said.size(), 1);
            QVERIFY(!stem->speaking);
        }
    }

    // "AFSLUITEN", or the window's close: quiet before its question.
    void stilBijAfsluiten()
    {
        app->spreker.Zet(true);
        f->cmdStarten_Click();
        QVERIFY(stem->speaking);
        bool stilBijVraag = false;
        sp->dialogs.onMessage = [&](const ShownMessage&) { stilBijVraag = !stem->speaking; };
        f->close();
        QVERIFY(stilBijVraag);
        QCOMPARE(stem->said.size(), 1);
    }

    // A service that fails during the game: reading aloud goes off for the
    // run, the switch greyed with the reason as its tip, nothing more said,
    // and the game goes on.
    void dienstValtWeg()
    {
        f->show();
        f->imgInstellen_Click();
        QTest::mouseClick(f->chkVoorlezen, Qt::LeftButton);
        f->cmdInstellen_Click();
        f->cmdStarten_Click();
        QCOMPARE(stem->said.size(), 1);
        const QString reden = "voorlezen staat uit: speech-dispatcher antwoordde niet binnen 3 seconden";
        stem->lose(reden);
        QVERIFY(!app->spreker.Aan());
        QVERIFY(!f->chkVoorlezen->isChecked());
        QVERIFY(!f->chkVoorlezen->isEnabled());
        QCOMPARE(f->chkVoorlezen->toolTip(), reden);
        QCOMPARE(f->chkVoorlezen->accessibleDescription(), reden);
        QVERIFY(!f->imgNogEens->isVisible());
        beantwoord(true);
        QCOMPARE(stem->said.size(), 1);
        // Not brought back by the settings once more.
        f->imgInstellen_Click();
        QTest::mouseClick(f->chkVoorlezen, Qt::LeftButton);
        QVERIFY(!f->chkVoorlezen->isChecked());
        QCOMPARE(stemmen, 1);
    }

    // Set on in the settings: the voice is made as the game starts, before
    // the main screen, and reading aloud is on once the settings are taken.
    void vanafDeStart()
    {
        app.reset();
        app = std::make_unique<Toepassing>(sp->platform);
        app->spreker.maakStem = [this] {
            auto s = std::make_unique<ScriptedSpeech>();
            stem = s.get();
            ++stemmen;
            return s;
        };
        stemmen = 0;
        app->instellingen.oefenen.voorlezen = true;
        app->Start();
        QCOMPARE(stemmen, 1);
        QVERIFY(!app->spreker.Aan());
        QVERIFY(stem->said.isEmpty());
        app->Beeindig();
    }

    void uitOfZonderStem()
    {
        // Off: no voice is even made.
        f->cmdStarten_Click();
        beantwoord(true);
        QCOMPARE(stemmen, 0);
        // Switched on and off again: quiet at once, and nothing more said.
        app->spreker.Zet(true);
        beantwoord(false);
        QVERIFY(stem->speaking);
        app->spreker.Zet(false);
        QVERIFY(!stem->speaking);
        const int gezegd = stem->said.size();
        beantwoord(true);
        QCOMPARE(stem->said.size(), gezegd);
        // On without a voice: the switch reports it, nothing is said.
        app->spreker.Zet(true);
        stem->voice = false;
        QVERIFY(!app->spreker.Beschikbaar());
        beantwoord(true);
        QCOMPARE(stem->said.size(), gezegd);
    }
};

QTEST_MAIN(TestVoorlezen)
#include "test_voorlezen.moc"
