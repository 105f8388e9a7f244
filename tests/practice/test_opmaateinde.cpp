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
                                  "Nieuw in je verzameling: het bergmeer.";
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
