// The school's settings put into the screens at start-up: each control as a
// click on it leaves it, with the same effects (the level's bound and the
// level after the panel's reset, the series length, the sounds, the music
// off as the loudspeaker does it, the maker's links hidden, the mode from the
// next reset on); a key the school
// locked is greyed, says why, and is out of the child's reach.
#include "spel.h"
#include "practice/Terugmelding.h"
#include "practice/Beloningsbeeld.h"
#include "shell/frmGebruik.h"
#include "shell/frmIntro.h"
#include "toolkit/widgets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

namespace {

// A game in a folder of its own; its settings are put in before Start.
struct Spel {
    QTemporaryDir map;
    ScriptedPlatform sp;
    bool geplaatst = Plaats();   // before the game is made from the platform
    Toepassing app{sp.platform};

    bool Plaats()
    {
        sp.paths.program = map.path();
        sp.paths.current = map.path();
        Gevarieerd(sp.random, 100000);
        return QDir().mkpath(map.filePath("Data"));
    }
    // Through the splash to the main screen, named "Lotte".
    void Start()
    {
        sp.dialogs.inputs.enqueue("Lotte");
        // Reading aloud switched on speaks to nobody.
        app.spreker.maakStem = [] { return std::make_unique<ScriptedSpeech>(); };
        app.Start();
        app.intro->Timer1_Timer();
    }
};

} // namespace

class TestInstellingen : public QObject {
    Q_OBJECT

private slots:
    void opstart_data()
    {
        QTest::addColumn<std::optional<int>>("niveau");
        QTest::addColumn<std::optional<int>>("reeks");
        QTest::addColumn<std::optional<bool>>("geluiden");
        QTest::addColumn<std::optional<bool>>("muziek");
        QTest::addColumn<std::optional<bool>>("links");
        QTest::addColumn<std::optional<bool>>("opMaat");
        // Expected: level, bound, series length, sounds ticked, music playing, links shown, "op maat".
        QTest::addColumn<int>("verwachtNiveau");
        QTest::addColumn<QString>("bovengrens");
        QTest::addColumn<int>("aantal");
        QTest::addColumn<bool>("geluidAan");
        QTest::addColumn<bool>("muziekAan");
        QTest::addColumn<bool>("linksZichtbaar");
        QTest::addColumn<bool>("opMaatAan");

        const std::optional<int> geenGetal;
        const std::optional<bool> geen;
        QTest::newRow("nothing set") << geenGetal << geenGetal << geen << geen << geen << geen
                                     << 1 << "100" << 10 << true << true << true << false;
        QTest::newRow("everything the other way")
            << std::optional<int>(2) << std::optional<int>(20) << std::optional<bool>(false)
            << std::optional<bool>(false) << std::optional<bool>(false) << std::optional<bool>(true)
            << 2 << "1000" << 20 << false << false << false << true;
        QTest::newRow("the game's own values named")
            << std::optional<int>(1) << std::optional<int>(10) << std::optional<bool>(true)
            << std::optional<bool>(true) << std::optional<bool>(true) << std::optional<bool>(false)
            << 1 << "100" << 10 << true << true << true << false;
        QTest::newRow("thirty") << geenGetal << std::optional<int>(30) << geen << geen << geen << geen
                                << 1 << "100" << 30 << true << true << true << false;
        QTest::newRow("op maat alone") << geenGetal << geenGetal << geen << geen << geen << std::optional<bool>(true)
                                       << 1 << "100" << 10 << true << true << true << true;
    }
    void opstart()
    {
        QFETCH(std::optional<int>, niveau);
        QFETCH(std::optional<int>, reeks);
        QFETCH(std::optional<bool>, geluiden);
        QFETCH(std::optional<bool>, muziek);
        QFETCH(std::optional<bool>, links);
        QFETCH(std::optional<bool>, opMaat);
        QFETCH(int, verwachtNiveau);
        QFETCH(QString, bovengrens);
        QFETCH(int, aantal);
        QFETCH(bool, geluidAan);
        QFETCH(bool, muziekAan);
        QFETCH(bool, linksZichtbaar);
        QFETCH(bool, opMaatAan);

        Spel spel;
        ScriptedPlatform& sp = spel.sp;
        Toepassing& app = spel.app;
        app.instellingen.oefenen.niveau = niveau;
        app.instellingen.oefenen.reeks = reeks;
        app.instellingen.oefenen.geluiden = geluiden;
        app.instellingen.oefenen.muziek = muziek;
        app.instellingen.links = links.value_or(true);
        if (opMaat) app.instellingen.oefenen.modus = *opMaat ? Modus::OpMaat : Modus::Vrij;
        spel.Start();

        frmZolvander* hoofd = app.hoofd;
        QVERIFY(hoofd);
        QCOMPARE(hoofd->Niveau, verwachtNiveau);
        QCOMPARE(hoofd->txtNiveau, QString::number(verwachtNiveau));
        QCOMPARE(hoofd->txtBovengrens, bovengrens);
        QCOMPARE(hoofd->opt1000->isChecked(), verwachtNiveau == 2);
        QCOMPARE(hoofd->Aantal, aantal);
        QCOMPARE((QList<bool>{hoofd->opt1->isChecked(), hoofd->opt2->isChecked(), hoofd->opt3->isChecked()}),
                 (QList<bool>{aantal == 10, aantal == 20, aantal == 30}));
        QCOMPARE(hoofd->chkGeluid->isChecked(), geluidAan);
        QCOMPARE(hoofd->optOpMaat->isChecked(), opMaatAan);
        QCOMPARE(hoofd->optVrij->isChecked(), !opMaatAan);
        QCOMPARE(sp.player.playState() == MediaPlayer::Playing, muziekAan);
        // The settings panel stays closed and the screen waits for "Starten".
        QVERIFY(!hoofd->fraInstellen1->isVisible());
        QVERIFY(hoofd->cmdStarten->isVisible());

        // A series then runs as long as the setting says, with or without sounds.
        hoofd->cmdStarten->click();
        for (int i = 0; i < aantal; ++i) {
            QCOMPARE(hoofd->Oefening, i + 1);
            // Only the mode's source chooses a level per exercise.
            QCOMPARE(hoofd->oefening.Niveau != 0, opMaatAan);
            hoofd->txtAntwoord->setText(hoofd->txtOplossing);
            hoofd->cmdJuist->click();
            // "Op maat" shows its feedback in the play area until "Verder",
            // its sound playing on meanwhile.
            if (opMaatAan) hoofd->terugmelding->cmdVerder->click();
        }
        // The free mode ends with its message, "op maat" with its summary in the play area.
        if (opMaatAan) {
            QVERIFY(hoofd->eindpaneel->isVisible());
            for (const ShownMessage& m : sp.dialogs.messages) QVERIFY(m.title != "EINDE !");
        } else {
            QCOMPARE(sp.dialogs.messages.last().title, QString("EINDE !"));
        }
        QCOMPARE((opMaatAan ? sp.sound.started : sp.sound.played).size(), geluidAan ? aantal : 0);

        hoofd->imgInfo_Click();
        QVERIFY(app.gebruik);
        for (QWidget* link : {static_cast<QWidget*>(app.gebruik->lblMail), static_cast<QWidget*>(app.gebruik->lblURL)})
            QCOMPARE(link->isVisibleTo(app.gebruik), linksZichtbaar);
        QCOMPARE(app.gebruik->lblMail->isEnabled(), linksZichtbaar);
    }

    // Locked keys with the values the school chose: level 1000, series of 20,
    // sounds and music off, "op maat". Each locked control is greyed with the school as
    // its reason and no click or key changes it; each free one still changes.
    void vergrendeld_data()
    {
        QTest::addColumn<bool>("niveauVast");
        QTest::addColumn<bool>("reeksVast");
        QTest::addColumn<bool>("geluidenVast");
        QTest::addColumn<bool>("muziekVast");
        QTest::addColumn<bool>("modusVast");
        QTest::addColumn<bool>("voorlezenVast");
        QTest::newRow("nothing locked") << false << false << false << false << false << false;
        QTest::newRow("level") << true << false << false << false << false << false;
        QTest::newRow("series") << false << true << false << false << false << false;
        QTest::newRow("sounds") << false << false << true << false << false << false;
        QTest::newRow("music") << false << false << false << true << false << false;
        QTest::newRow("mode") << false << false << false << false << true << false;
        QTest::newRow("reading aloud") << false << false << false << false << false << true;
        QTest::newRow("everything") << true << true << true << true << true << true;
    }
    void vergrendeld()
    {
        QFETCH(bool, niveauVast);
        QFETCH(bool, reeksVast);
        QFETCH(bool, geluidenVast);
        QFETCH(bool, muziekVast);
        QFETCH(bool, modusVast);
        QFETCH(bool, voorlezenVast);
        const QString school = "ingesteld door de school";

        Spel spel;
        ScriptedPlatform& sp = spel.sp;
        Toepassing& app = spel.app;
        app.instellingen.oefenen = {2, 20, false, false, niveauVast, reeksVast, geluidenVast, muziekVast, Modus::OpMaat, modusVast,
                                    false, std::nullopt, voorlezenVast};
        spel.Start();
        frmZolvander* h = app.hoofd;
        QVERIFY(h);
        QVERIFY(QTest::qWaitForWindowActive(h));
        // The school's values are in place, locked or not.
        QCOMPARE(h->Niveau, 2);
        QCOMPARE(h->Aantal, 20);
        QVERIFY(!h->chkGeluid->isChecked());
        QVERIFY(h->optOpMaat->isChecked());
        QCOMPARE(sp.player.playState(), MediaPlayer::Stopped);

        const bool muziekkeuzeVast = geluidenVast || muziekVast;
        const QList<std::pair<QWidget*, bool>> bedieningen{
            {h->opt100, niveauVast},   {h->opt1000, niveauVast},         {h->opt1, reeksVast},
            {h->opt2, reeksVast},      {h->opt3, reeksVast},             {h->chkGeluid, geluidenVast},
            {h->imgMuziek2, muziekkeuzeVast}, {h->imgMuziek, muziekVast},
            {h->optVrij, modusVast},   {h->optOpMaat, modusVast},        {h->chkVoorlezen, voorlezenVast}};
        // "Op maat", the school's mode here, also greys the level options, with a tip of its own.
        for (const auto& [bediening, vast] : bedieningen) {
            const bool niveauoptie = bediening == h->opt100 || bediening == h->opt1000;
            QCOMPARE(bediening->isEnabled(), !vast && !niveauoptie);
            QCOMPARE(bediening->toolTip().endsWith(school), vast);
            if (niveauoptie && !vast) QVERIFY(bediening->toolTip().contains("kiest het spel zelf"));
        }
        // Hovering shows the reason, greyed as the control is.
        if (niveauVast) {
            QHelpEvent hover(QEvent::ToolTip, QPoint(2, 2), h->opt100->mapToGlobal(QPoint(2, 2)));
            h->fraInstellen1->show();
            QApplication::sendEvent(h->opt100, &hover);
            QTRY_COMPARE(QToolTip::text(), school);
            QToolTip::hideText();
            h->fraInstellen1->hide();
        }

        // The keyboard: the panel opened with the space bar takes the focus on
        // the first free control; arrows, space and Tab through the panel.
        h->imgInstellen->setFocus(Qt::TabFocusReason);
        QTest::keyClick(h->imgInstellen, Qt::Key_Space);
        QVERIFY(h->fraInstellen1->isVisible());
        QWidget* eerste = QApplication::focusWidget();
        QCOMPARE(eerste, modusVast ? (reeksVast ? (geluidenVast ? (voorlezenVast ? static_cast<QWidget*>(h->cmdInstellen)
                                                                                 : static_cast<QWidget*>(h->chkVoorlezen))
                                                                : static_cast<QWidget*>(h->chkGeluid))
                                                 : static_cast<QWidget*>(h->opt2))
                                   : static_cast<QWidget*>(h->optOpMaat));
        const auto inPaneel = [h](QWidget* w) {
            return w && (h->fraInstellen4->isAncestorOf(w) || h->fraInstellen1->isAncestorOf(w) || h->fraInstellen2->isAncestorOf(w)
                         || h->fraInstellen3->isAncestorOf(w) || h->fraInstellen5->isAncestorOf(w));
        };
        QSet<QWidget*> bezocht;
        for (QWidget* focus = eerste; inPaneel(focus) && !bezocht.contains(focus); focus = QApplication::focusWidget()) {
            bezocht << focus;
            QVERIFY(focus->isEnabled());
            // "Sluiten" closes the panel; it comes at the end.
            if (focus != h->cmdInstellen)
                for (Qt::Key toets : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Space, Qt::Key_Right, Qt::Key_Down})
                    QTest::keyClick(QApplication::focusWidget(), toets);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QVERIFY(bezocht.contains(h->cmdInstellen));
        if (niveauVast) QVERIFY(h->opt1000->isChecked());
        if (reeksVast) QCOMPARE(h->Aantal, 20);
        if (geluidenVast) QVERIFY(!h->chkGeluid->isChecked());
        if (modusVast) QVERIFY(h->optOpMaat->isChecked());

        // The mouse, on every control of the panel, then "Sluiten".
        QTest::mouseClick(h->optVrij, Qt::LeftButton);
        QTest::mouseClick(h->opt100, Qt::LeftButton);
        QTest::mouseClick(h->opt1, Qt::LeftButton);
        QTest::mouseClick(h->chkGeluid, Qt::LeftButton);
        if (!geluidenVast) QVERIFY(h->chkGeluid->isChecked());
        // Switched on, reading aloud would reach this machine's speech service.
        if (voorlezenVast) {
            QTest::mouseClick(h->chkVoorlezen, Qt::LeftButton);
            QVERIFY(!h->chkVoorlezen->isChecked());
        }
        h->cmdInstellen->click();
        // "100" is clicked in vain while "op maat" stays chosen.
        QCOMPARE(h->Niveau, niveauVast || modusVast ? 2 : 1);
        QCOMPARE(h->txtBovengrens, niveauVast || modusVast ? QString("1000") : QString("100"));
        QCOMPARE(h->Aantal, reeksVast ? 20 : 10);
        QCOMPARE(h->chkGeluid->isChecked(), !geluidenVast);
        QVERIFY(!h->fraInstellen1->isVisible());
        QVERIFY(!h->fraInstellen4->isVisible());
        QCOMPARE(h->optOpMaat->isChecked(), modusVast);

        // The music: the loudspeaker and the choice of a tune.
        QTest::mouseClick(h->imgMuziek, Qt::LeftButton);
        QCOMPARE(sp.player.playState() == MediaPlayer::Playing, !muziekVast);
        QTest::mouseClick(h->imgMuziek2, Qt::LeftButton);
        QCOMPARE(h->fraMuziek->isVisible(), !muziekkeuzeVast);
        if (!muziekkeuzeVast) {
            h->cmdMuziekKeuze->click();
            QVERIFY(h->imgMuziek2->isEnabled());
        }

        // A series then sounds as the school said.
        sp.sound.played.clear();
        sp.sound.started.clear();
        h->cmdStarten->click();
        // ... in the mode the school locked, else the free one the child clicked.
        QCOMPARE(h->oefening.Niveau != 0, modusVast);
        h->txtAntwoord->setText(h->txtOplossing);
        h->cmdJuist->click();
        // "Op maat" starts its sound and shows the feedback while it plays.
        QCOMPARE((modusVast ? sp.sound.started : sp.sound.played).size(), geluidenVast ? 0 : 1);
    }

    // opslag/voortgang names the file for the records; without it they lie
    // beside the score file.
    void voortgangsbestand()
    {
        Spel spel;
        const QTemporaryDir& map = spel.map;
        Toepassing& app = spel.app;
        QDir().mkpath(map.filePath("klas"));
        app.instellingen.voortgang = map.filePath("klas/rekenen.sqlite");
        spel.Start();
        app.hoofd->cmdStarten->click();
        app.hoofd->txtAntwoord->setText(app.hoofd->txtOplossing);
        app.hoofd->cmdJuist->click();
        QVERIFY(QFileInfo(map.filePath("klas/rekenen.sqlite")).size() > 0);
        QVERIFY(!QFileInfo::exists(map.filePath("Data/voortgang.sqlite")));
    }
};

QTEST_MAIN(TestInstellingen)
#include "test_instellingen.moc"
