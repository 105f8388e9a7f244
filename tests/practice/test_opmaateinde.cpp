// The end of "op maat" series on the real main screen, with the application
// that connects it: the level options greyed in the mode, no top-10 entry
// until a series ends and then one with its total, the summary in the play
// area (seen, read aloud, heard by screen readers) instead of the end
// message, a series broken off leaving nothing, and the collection on the
// waiting screen.
#include "platform/bestanden.h"
#include "spel.h"
#include "practice/Beloningsbeeld.h"
#include "practice/Landschappen.h"
#include "practice/Terugmelding.h"
#include "scores/Top10.h"
#include "toolkit/widgets.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

bool getoond(const QWidget* w) { return !w->isHidden(); }

QStringList regelsVan(const Eindpaneel* p)
{
    QStringList r;
    for (const QLabel* l : p->lblRegels)
        if (!l->text().isEmpty()) r << l->text();
    return r;
}

} // namespace

class TestOpmaatEinde : public QObject, Spelopzet {
    Q_OBJECT

    QTemporaryDir map;
    QVector<Antwoordrecord> gemeld;

    QString scorebestand() const { return map.filePath("Data/scores1.dat"); }
    Top10 tabel() const
    {
        Top10 t;
        LeesScorebestand(scorebestand(), t);
        return t;
    }
    // "Juist ?", and in "op maat" on past its feedback with "Verder".
    void beantwoord()
    {
        QTest::mouseClick(f->cmdJuist, Qt::LeftButton);
        if (getoond(f->terugmelding)) QTest::mouseClick(f->terugmelding->cmdVerder, Qt::LeftButton);
    }
    // Answers a whole series from "Starten", right where `patroon` has '+'.
    void speel(const QString& patroon)
    {
        QTest::mouseClick(f->cmdStarten, Qt::LeftButton);
        for (QChar c : patroon) {
            f->txtAntwoord->setText(c == '+' ? f->txtOplossing : f->txtOplossing + "1");
            beantwoord();
        }
    }
    void kies(QRadioButton* modus)
    {
        QTest::mouseClick(f->imgInstellen, Qt::LeftButton);
        QTest::mouseClick(modus, Qt::LeftButton);
        QTest::mouseClick(f->cmdInstellen, Qt::LeftButton);
    }

private slots:
    void init()
    {
        QVERIFY(map.isValid());
        QDir(map.path()).removeRecursively();
        QDir().mkpath(map.path());
        for (const Landschap& l : Landschappen) QVERIFY(schrijfBytes(map.filePath(QString("Beeld/") + l.bestand), "?"));
        // The chooser's kinds at level 2 need varied draws to pass their tests.
        Gevarieerd(Diensten(map.path()).random, 200000);
        Maak("Lotte");
        Hoofdscherm(false);
        gemeld.clear();
        connect(&f->reeks, &Reeks::Beoordeeld, this, [this](const Antwoordrecord& a) { gemeld << a; });
        f->show();
    }
    void cleanup() { Weg(); }

    void niveauoptiesGrijsOpMaat()
    {
        QTest::mouseClick(f->imgInstellen, Qt::LeftButton);
        for (QRadioButton* o : {f->opt100, f->opt1000}) QVERIFY(o->isEnabled() && o->toolTip().isEmpty());
        QTest::mouseClick(f->optOpMaat, Qt::LeftButton);
        for (QRadioButton* o : {f->opt100, f->opt1000}) {
            QVERIFY(!o->isEnabled());
            QVERIFY(o->toolTip().contains("kiest het spel zelf"));
            QCOMPARE(o->accessibleDescription(), o->toolTip());
        }
        // Still so after "Sluiten", and back with "vrij".
        QTest::mouseClick(f->cmdInstellen, Qt::LeftButton);
        QTest::mouseClick(f->imgInstellen, Qt::LeftButton);
        QVERIFY(!f->opt100->isEnabled());
        QTest::mouseClick(f->optVrij, Qt::LeftButton);
        for (QRadioButton* o : {f->opt100, f->opt1000})
            QVERIFY(o->isEnabled() && o->toolTip().isEmpty() && o->accessibleDescription().isEmpty());
    }

    void reeksenOpMaat()
    {
        QSignalSpy gelezen(f.data(), &frmZolvander::Voorlezen);
        kies(f->optOpMaat);
        // A child without series yet: eight empty places.
        QVERIFY(getoond(f->verzamelstrook));
        QVERIFY(f->verzamelstrook->Landschappen().isEmpty());

        // First series: 8 of 10. Nothing enters the top 10 before its end.
        QTest::mouseClick(f->cmdStarten, Qt::LeftButton);
        QVERIFY(!getoond(f->verzamelstrook));
        const QString eerste = "++-++++-++";
        for (int i = 0; i < 10; ++i) {
            if (i == 9) QVERIFY(!QFileInfo::exists(scorebestand()));
            f->txtAntwoord->setText(eerste[i] == '+' ? f->txtOplossing : f->txtOplossing + "1");
            beantwoord();
        }
        QCOMPARE(gemeld.size(), 10);
        for (const Antwoordrecord& a : gemeld) QCOMPARE(a.modus, Modus::OpMaat);
        // No end message: the summary in the play area, on the waiting screen.
        // No box at all: the feedback and the end are in the play area.
        QVERIFY(sp->dialogs.messages.isEmpty());
        QVERIFY(getoond(f->cmdStarten) && getoond(f->img01));
        QVERIFY(getoond(f->eindpaneel));
        QCOMPARE(f->eindpaneel->lblKop->text(), QString("8 van 10 juist"));
        QCOMPARE(regelsVan(f->eindpaneel),
                 (QStringList{"Plaats 1 in de top 10", "Nieuw in je verzameling: het bergmeer"}));
        const QString uitspraak = "Einde van de reeks. 8 van 10 juist. 3 sterren. Plaats 1 in de top 10. "
                                  "Nieuw in je verzameling: het bergmeer. Klik op Starten als je nog eens wil oefenen.";
        QCOMPARE(gelezen.last().first().toString(), uitspraak);
        QCOMPARE(f->cmdStarten->accessibleDescription(), uitspraak);
        QCOMPARE(f->focusWidget(), f->cmdStarten);
        // One entry: the series' total, at the level most of its exercises had.
        int niveau2 = 0;
        for (const Antwoordrecord& a : gemeld) niveau2 += a.niveau == 2;
        const int totaal = gemeld.last().punten;
        QVERIFY(totaal >= 8);
        Top10 t = tabel();
        QCOMPARE(t.Namen[0], QString("Lotte"));
        QCOMPARE(t.Scores[0], double(totaal));
        QCOMPARE(t.Niveaus[0], 2 * niveau2 >= 10 ? 2.0 : 1.0);
        QCOMPARE(t.Namen[1], QString());
        // The landscape is in the collection at once.
        QVERIFY(getoond(f->verzamelstrook));
        QCOMPARE(f->verzamelstrook->Landschappen(), (QVector<int>{0}));
        QCOMPARE(f->verzamelstrook->plaatsen[0]->toolTip(), QString("het bergmeer"));

        // Second series, 5 of 10: the one before is named, and the child's row stays one.
        gemeld.clear();
        speel("+-+-+-+-+-");
        QVERIFY(getoond(f->eindpaneel));
        QCOMPARE(f->eindpaneel->lblKop->text(), QString("5 van 10 juist"));
        QCOMPARE(f->eindpaneel->sterren->accessibleName(), QString("2 van de 3 sterren"));
        QCOMPARE(regelsVan(f->eindpaneel), (QStringList{"Vorige keer 8 van 10", "Je beste tot nu toe: 8 van 10"}));
        t = tabel();
        QCOMPARE(t.Scores[0], double(totaal));
        QCOMPARE(t.Namen[1], QString());
        QCOMPARE(f->verzamelstrook->Landschappen(), (QVector<int>{0}));

        // A series broken off by the settings panel: no summary, no entry.
        QTest::mouseClick(f->cmdStarten, Qt::LeftButton);
        QVERIFY(!getoond(f->eindpaneel));
        for (int i = 0; i < 9; ++i) {
            f->txtAntwoord->setText(f->txtOplossing);
            beantwoord();
        }
        const QByteArray voor = leesBytes(scorebestand());
        QTest::mouseClick(f->imgInstellen, Qt::LeftButton);
        QTest::mouseClick(f->cmdInstellen, Qt::LeftButton);
        QVERIFY(!getoond(f->eindpaneel));
        QCOMPARE(leesBytes(scorebestand()), voor);

        // Ten right of ten, after it: a better total replaces the child's row.
        speel("++++++++++");
        QCOMPARE(regelsVan(f->eindpaneel), (QStringList{"Vorige keer 5 van 10", "Je beste reeks tot nu toe!",
                                                        "Plaats 1 in de top 10", "Nieuw in je verzameling: het bos"}));
        t = tabel();
        QCOMPARE(t.Scores[0], double(gemeld.last().punten));
        QVERIFY(gemeld.last().punten > totaal);
        QCOMPARE(t.Namen[1], QString());

        // The free mode: its message ends the series again, no summary, no collection.
        kies(f->optVrij);
        QVERIFY(!getoond(f->verzamelstrook) && !getoond(f->eindpaneel));
        sp->dialogs.messages.clear();
        speel("++++++++++");
        QCOMPARE(sp->dialogs.messages.last().title, QString("EINDE !"));
        QVERIFY(!getoond(f->eindpaneel));
    }

    // The end of a first series with 7, 8 or 10 right: the summary's lines,
    // the collection and its caption, the landscape won large in the play
    // area with its name, the focus on "Starten"; a thumbnail shown large by
    // a click or by Enter. The waiting screen's background is none of the
    // landscapes.
    void eindeVanEenReeks_data()
    {
        QTest::addColumn<QString>("patroon");
        QTest::addColumn<QStringList>("regels");
        QTest::addColumn<int>("sterren");
        QTest::addColumn<QString>("opschrift");
        QTest::addColumn<bool>("gewonnen");
        QTest::newRow("7 right") << "++-+++-+-+" << QStringList{"Plaats 1 in de top 10", "Nog 1 goed en je had een landschap!"}
                                 << 2 << "Jouw landschappen: 0 van 8" << false;
        QTest::newRow("8 right") << "++-+++-+++" << QStringList{"Plaats 1 in de top 10", "Nieuw in je verzameling: het bergmeer"}
                                 << 3 << "Jouw landschappen: 1 van 8" << true;
        QTest::newRow("10 right") << "++++++++++" << QStringList{"Plaats 1 in de top 10", "Nieuw in je verzameling: het bergmeer"}
                                  << 3 << "Jouw landschappen: 1 van 8" << true;
    }
    void eindeVanEenReeks()
    {
        QFETCH(QString, patroon);
        QFETCH(QStringList, regels);
        QFETCH(int, sterren);
        QFETCH(QString, opschrift);
        QFETCH(bool, gewonnen);
        QSignalSpy gelezen(f.data(), &frmZolvander::Voorlezen);
        const auto landschappenGeladen = [this] {
            QStringList l;
            for (const QString& pad : sp->pictures.loaded)
                for (const Landschap& s : Landschappen)
                    if (QFileInfo(pad).fileName() == s.bestand) l << pad;
            return l;
        };
        QTest::mouseClick(f->imgInstellen, Qt::LeftButton);
        QTest::mouseClick(f->optOpMaat, Qt::LeftButton);
        sp->pictures.loaded.clear();
        QTest::mouseClick(f->cmdInstellen, Qt::LeftButton);
        // Waiting, before any landscape is won: none of them drawn.
        QVERIFY(landschappenGeladen().isEmpty());
        QCOMPARE(f->verzamelstrook->lblOpschrift->text(), QString("Jouw landschappen: 0 van 8"));

        speel(patroon);
        QVERIFY(getoond(f->eindpaneel));
        QCOMPARE(regelsVan(f->eindpaneel), regels);
        QCOMPARE(f->eindpaneel->sterren->Gevuld(), sterren);
        QVERIFY(gelezen.last().first().toString().contains(regels.last()));
        QVERIFY(gelezen.last().first().toString().endsWith("Klik op Starten als je nog eens wil oefenen."));
        QCOMPARE(f->focusWidget(), f->cmdStarten);
        QCOMPARE(f->verzamelstrook->lblOpschrift->text(), opschrift);
        QCOMPARE(f->verzamelstrook->Landschappen().size(), gewonnen ? 1 : 0);
        QCOMPARE(f->GrootLandschap, gewonnen ? 0 : -1);
        QCOMPARE(getoond(f->landschapsnaam), gewonnen);
        if (!gewonnen) {
            QVERIFY(landschappenGeladen().isEmpty());
            // An empty place is nothing to show.
            QVERIFY(f->verzamelstrook->plaatsen[0]->focusPolicy() == Qt::NoFocus);
            return;
        }
        QCOMPARE(f->landschapsnaam->lblNaam->text(), QString("Nieuw: het bergmeer"));
        // Drawn at the play area's size, not only as a thumbnail.
        QVERIFY(landschappenGeladen().size() >= 2);
        QVERIFY(!f->landschapsnaam->geometry().intersects(f->eindpaneel->geometry()));
        QVERIFY(!f->landschapsnaam->geometry().intersects(f->verzamelstrook->geometry()));

        // A new series clears it; the thumbnail, clicked, shows it again.
        speel("----------");
        QCOMPARE(f->GrootLandschap, -1);
        QTest::mouseClick(f->verzamelstrook->plaatsen[0], Qt::LeftButton);
        QCOMPARE(f->GrootLandschap, 0);
        QVERIFY(!getoond(f->eindpaneel));
        QCOMPARE(f->landschapsnaam->lblNaam->text(), QString("het bergmeer"));
        QCOMPARE(gelezen.last().first().toString(), QString("het bergmeer"));
        // The settings panel covers no caption: the name makes way.
        QTest::mouseClick(f->imgInstellen, Qt::LeftButton);
        QVERIFY(!getoond(f->landschapsnaam));
        QTest::mouseClick(f->cmdInstellen, Qt::LeftButton);
        QCOMPARE(f->GrootLandschap, -1);
        // Enter on a thumbnail with the focus.
        f->verzamelstrook->plaatsen[0]->setFocus();
        QTest::keyClick(f->verzamelstrook->plaatsen[0], Qt::Key_Return);
        QCOMPARE(f->GrootLandschap, 0);
    }

    // Opened over the summary, the settings panel covers none of it: the
    // summary makes way, and no caption of the panel lies under anything.
    void instellingenOverHetOverzicht()
    {
        kies(f->optOpMaat);
        speel("++++++++++");
        QVERIFY(getoond(f->eindpaneel));
        QTest::mouseClick(f->imgInstellen, Qt::LeftButton);
        QVERIFY(!getoond(f->eindpaneel));
        QVERIFY(!getoond(f->landschapsnaam));
        for (QGroupBox* kader : std::initializer_list<QGroupBox*>{f->fraInstellen1, f->fraInstellen2, f->fraInstellen3,
                                                              f->fraInstellen4, f->fraInstellen5}) {
            QVERIFY(getoond(kader));
            const QRect titel(kader->geometry().topLeft(), QSize(kader->width(), kader->height() / 3));
            for (QWidget* ander : std::initializer_list<QWidget*>{f->eindpaneel, f->landschapsnaam, f->verzamelstrook})
                QVERIFY2(!getoond(ander) || !ander->geometry().intersects(titel), qPrintable(kader->title()));
        }
    }

    // A new run knows the child's series from the records alone: the
    // collection as the child starts, "last time" after its next series.
    void uitDeRecords()
    {
        app->BeginVoortgang();
        kies(f->optOpMaat);
        speel("++-+++++++");
        speel("----------");
        speel("++++++++++");
        QCOMPARE(f->verzamelstrook->Landschappen(), (QVector<int>{0, 1}));
        app.reset();

        sp->dialogs.inputs.enqueue("LOTTE");
        Maak().instellingen.oefenen.modus = Modus::OpMaat;
        app->Opstart();
        f = app->hoofd;
        QVERIFY(getoond(f->verzamelstrook));
        QCOMPARE(f->verzamelstrook->Landschappen(), (QVector<int>{0, 1}));
        QCOMPARE(f->verzamelstrook->accessibleName(),
                 QString("Jouw verzameling: 2 van de 8 landschappen: het bergmeer, het bos"));
        speel("+-+-+-+-+-");
        QCOMPARE(regelsVan(f->eindpaneel), (QStringList{"Vorige keer 10 van 10", "Je beste tot nu toe: 10 van 10"}));
    }
};

QTEST_MAIN(TestOpmaatEinde)
#include "test_opmaateinde.moc"
