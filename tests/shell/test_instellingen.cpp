// The school's settings put into the screens at start-up: each control as a
// click on it leaves it, with the same effects (the level's bound and the
// level after the panel's reset, the series length, the sounds, the music
// off as the loudspeaker does it, the maker's links hidden).
#include "platform/scripted.h"
#include "practice/frmZolvander.h"
#include "shell/Toepassing.h"
#include "shell/frmGebruik.h"
#include "shell/frmIntro.h"
#include "platform/widgets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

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
        // Expected: level, bound, series length, sounds ticked, music playing, links shown.
        QTest::addColumn<int>("verwachtNiveau");
        QTest::addColumn<QString>("bovengrens");
        QTest::addColumn<int>("aantal");
        QTest::addColumn<bool>("geluidAan");
        QTest::addColumn<bool>("muziekAan");
        QTest::addColumn<bool>("linksZichtbaar");

        const std::optional<int> geenGetal;
        const std::optional<bool> geen;
        QTest::newRow("nothing set") << geenGetal << geenGetal << geen << geen << geen
                                     << 1 << "100" << 10 << true << true << true;
        QTest::newRow("everything the other way")
            << std::optional<int>(2) << std::optional<int>(20) << std::optional<bool>(false)
            << std::optional<bool>(false) << std::optional<bool>(false) << 2 << "1000" << 20 << false << false << false;
        QTest::newRow("the game's own values named")
            << std::optional<int>(1) << std::optional<int>(10) << std::optional<bool>(true)
            << std::optional<bool>(true) << std::optional<bool>(true) << 1 << "100" << 10 << true << true << true;
        QTest::newRow("thirty") << geenGetal << std::optional<int>(30) << geen << geen << geen
                                << 1 << "100" << 30 << true << true << true;
    }
    void opstart()
    {
        QFETCH(std::optional<int>, niveau);
        QFETCH(std::optional<int>, reeks);
        QFETCH(std::optional<bool>, geluiden);
        QFETCH(std::optional<bool>, muziek);
        QFETCH(std::optional<bool>, links);
        QFETCH(int, verwachtNiveau);
        QFETCH(QString, bovengrens);
        QFETCH(int, aantal);
        QFETCH(bool, geluidAan);
        QFETCH(bool, muziekAan);
        QFETCH(bool, linksZichtbaar);

        QTemporaryDir map;
        QDir().mkpath(map.filePath("Data"));
        ScriptedPlatform sp;
        sp.paths.program = map.path();
        sp.paths.current = map.path();
        Toepassing app(sp.platform);
        app.instellingen.level = niveau;
        app.instellingen.seriesLength = reeks;
        app.instellingen.sounds = geluiden;
        app.instellingen.music = muziek;
        app.instellingen.links = links;
        sp.dialogs.inputs.enqueue("Lotte");
        app.Start();
        app.intro->Timer1_Timer();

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
        QCOMPARE(sp.player.playState() == MediaPlayer::Playing, muziekAan);
        // The settings panel stays closed and the screen waits for "Starten".
        QVERIFY(!hoofd->fraInstellen1->isVisible());
        QVERIFY(hoofd->cmdStarten->isVisible());

        // A series then runs as long as the setting says, with or without sounds.
        hoofd->cmdStarten->click();
        for (int i = 0; i < aantal; ++i) {
            QCOMPARE(hoofd->Oefening, i + 1);
            hoofd->txtAntwoord->setText(hoofd->txtOplossing);
            hoofd->cmdJuist->click();
        }
        QCOMPARE(sp.dialogs.messages.last().title, QString("EINDE !"));
        QCOMPARE(sp.sound.played.size(), geluidAan ? aantal : 0);

        hoofd->imgInfo_Click();
        QVERIFY(app.gebruik);
        for (QWidget* link : {static_cast<QWidget*>(app.gebruik->lblMail), static_cast<QWidget*>(app.gebruik->lblURL)})
            QCOMPARE(link->isVisibleTo(app.gebruik), linksZichtbaar);
        QCOMPARE(app.gebruik->lblMail->isEnabled(), linksZichtbaar);
    }

    // opslag/voortgang names the file for the records; without it they lie
    // beside the score file.
    void voortgangsbestand()
    {
        QTemporaryDir map;
        QDir().mkpath(map.filePath("Data"));
        QDir().mkpath(map.filePath("klas"));
        ScriptedPlatform sp;
        sp.paths.program = map.path();
        sp.paths.current = map.path();
        Toepassing app(sp.platform);
        app.instellingen.progressStore = map.filePath("klas/rekenen.sqlite");
        sp.dialogs.inputs.enqueue("Lotte");
        app.Start();
        app.intro->Timer1_Timer();
        app.hoofd->cmdStarten->click();
        app.hoofd->txtAntwoord->setText(app.hoofd->txtOplossing);
        app.hoofd->cmdJuist->click();
        QVERIFY(QFileInfo(map.filePath("klas/rekenen.sqlite")).size() > 0);
        QVERIFY(!QFileInfo::exists(map.filePath("Data/voortgang.sqlite")));
    }
};

QTEST_MAIN(TestInstellingen)
#include "test_instellingen.moc"
