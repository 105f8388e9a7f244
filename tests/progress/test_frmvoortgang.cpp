// The progress window driven offscreen over a small real database: the
// children, the figures of a period, the chart's series data, the class
// table and its sorting, the keyboard, CSV and PDF export, and wiping a child.
#include "platform/bestanden.h"
#include "platform/qtplatform.h"
#include "toolkit/scale.h"
#include "platform/scripted.h"
#include "progress/VoortgangCsv.h"
#include "progress/Voortgangsrecorder.h"
#include "progress/frmVoortgang.h"
#include "progress/voortgangtest.h"

#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

namespace {

const QString Mia = QStringLiteral("Mia Verstappen-Zwijsen");
const QDateTime Nu(QDate(2026, 12, 17), QTime(12, 0));

Antwoordrecord op(const QString& naam, QDate dag, int minuut, int soort, bool goed, double seconden,
                  const QString& getypt = "50")
{
    Antwoordrecord a = antwoord(naam, {}, soort, goed, seconden, getypt);
    a.tijdstip = QDateTime(dag, QTime(10, 0).addSecs(60 * minuut));
    return a;
}

double maandag(int m, int d)
{
    return double(QDate(2026, m, d).startOfDay().toMSecsSinceEpoch());
}

} // namespace

class TestFrmVoortgang : public QObject {
    Q_OBJECT

    QTemporaryDir map;
    QString db;
    ScriptedDialogs dialogs;
    QString gekozen;   // what the file chooser answers
    std::unique_ptr<frmVoortgang> venster;

    void opnieuw()
    {
        venster = std::make_unique<frmVoortgang>(
            db, dialogs, [this](const QString&, const QString&, const QString&) { return gekozen; }, Nu);
    }

private slots:
    void initTestCase()
    {
        db = map.filePath("voortgang.sqlite");
        Voortgangsrecorder r(db, "klas5");
        QVERIFY(r.Bewaar(op("Lotte", QDate(2026, 6, 10), 0, 1, true, 5)));   // last school year
        for (int i = 0; i < 10; ++i) {
            Antwoordrecord a = op("Lotte", QDate(2026, 11, 24), i, 4, i < 5, 10, i < 5 ? "50" : "5");
            a.oefening = i + 1;
            QVERIFY(r.Bewaar(a));
        }
        for (int i = 0; i < 10; ++i) {
            Antwoordrecord a = op("Lotte", QDate(2026, 12, 15), i, 12, i != 3, 4, i != 3 ? "50" : "41");
            a.oefening = i + 1;
            QVERIFY(r.Bewaar(a));
        }
        for (int i = 0; i < 3; ++i) QVERIFY(r.Bewaar(op(Mia, QDate(2026, 12, 16), i, 6, i == 0, 8)));
        for (int i = 0; i < 2; ++i) QVERIFY(r.Bewaar(op("Ahmed", QDate(2026, 10, 5), i, 9, true, 6)));
    }
    void init() { opnieuw(); }
    void cleanup() { venster.reset(); }

    void kinderen()
    {
        QVERIFY(venster->lblMelding->isHidden());
        QStringList teksten;
        for (int i = 0; i < venster->cboKind->count(); ++i) teksten << venster->cboKind->itemText(i);
        QCOMPARE(teksten, (QStringList{"Ahmed (laatst: 05-10-2026)", "Lotte (laatst: 15-12-2026)",
                                       Mia + " (laatst: 16-12-2026)"}));
        QVERIFY(venster->KiesKind("Mia verstappen-zwijsen"));   // case does not matter
        QCOMPARE(venster->GekozenKind(), Mia);
        QVERIFY(venster->KiesKind("Lotte"));
        QVERIFY(!venster->KiesKind("Lott"));
        QCOMPARE(venster->GekozenKind(), QString("Lotte"));
    }

    void eenKindInEenPeriode()
    {
        QVERIFY(venster->KiesKind("Lotte"));
        QCOMPARE(venster->GekozenPeriode(), Periode::DitSchooljaar);
        QCOMPARE(venster->lblSamenvatting->text(),
                 QString("Reeksen afgewerkt: 2. Oefeningen gemaakt: 20. Juist: 70 %. "
                         "Mediaan: 7,0 seconden per antwoord."));
        QCOMPARE(venster->serieGoed->points(), (QList<QPointF>{{maandag(11, 23), 50}, {maandag(12, 14), 90}}));
        QCOMPARE(venster->serieTijd->points(), (QList<QPointF>{{maandag(11, 23), 10}, {maandag(12, 14), 4}}));
        QVERIFY(venster->chtWeken->accessibleDescription().contains("week van 23-11-2026: 50 % juist, mediaan 10,0 seconden"));

        QTreeWidgetItem* een = venster->tvwSoorten->topLevelItem(0);
        QCOMPARE(een->text(0), QString("Eén paar haakjes"));
        QCOMPARE(QStringList({een->text(1), een->text(2), een->text(3)}), QStringList({"20", "14", "70 %"}));
        QCOMPARE(een->child(0)->text(0), QString("Soort 4: a x (b : c)"));
        QCOMPARE(QStringList({een->child(0)->text(1), een->child(0)->text(3)}), QStringList({"10", "50 %"}));
        QCOMPARE(venster->tvwSoorten->topLevelItem(2)->text(3), QString("–"));   // nothing nested practised

        // The latest mistakes, newest first, with the worked solution as shown.
        QCOMPARE(venster->tblFouten->rowCount(), 6);
        QCOMPARE(venster->tblFouten->item(0, 0)->text(), QString("15-12-2026 10:03"));
        QCOMPARE(venster->tblFouten->item(0, 2)->text(), QString("41"));
        QCOMPARE(venster->tblFouten->item(0, 3)->text(),
                 QString("6 x 7 = 42\n42 + 8 = 50\n\nHet juiste antwoord was dus : 50 ."));

        venster->cboPeriode->setCurrentIndex(0);   // deze week
        QCOMPARE(venster->Cijfers().alles.aantal, 10);
        QCOMPARE(venster->serieGoed->points(), (QList<QPointF>{{maandag(12, 14), 90}}));
        venster->cboPeriode->setCurrentIndex(1);   // deze maand
        QCOMPARE(venster->Cijfers().alles.aantal, 10);
        venster->cboPeriode->setCurrentIndex(3);   // alles
        QCOMPARE(venster->Cijfers().alles.aantal, 21);
        QCOMPARE(venster->serieGoed->points().size(), 3);
    }

    void deKlas()
    {
        QTableWidget* t = venster->tblKlas;
        QCOMPARE(t->rowCount(), 3);
        const auto kolom = [t](int k) {
            QStringList l;
            for (int r = 0; r < t->rowCount(); ++r) l << t->item(r, k)->text();
            return l;
        };
        t->sortByColumn(3, Qt::DescendingOrder);
        QCOMPARE(kolom(0), (QStringList{"Ahmed", "Lotte", Mia}));
        QCOMPARE(kolom(3), (QStringList{"100 %", "71 %", "33 %"}));
        QCOMPARE(kolom(2), (QStringList{"2", "21", "3"}));
        QCOMPARE(kolom(4), (QStringList{"– te weinig", "↑ beter", "– te weinig"}));
        venster->cboSorteer->setCurrentIndex(2);   // by keyboard: most exercises first, as numbers
        QCOMPARE(kolom(0), (QStringList{"Lotte", Mia, "Ahmed"}));
        venster->cboSorteer->setCurrentIndex(0);
        QCOMPARE(kolom(0), (QStringList{"Ahmed", "Lotte", Mia}));
        t->sortByColumn(2, Qt::AscendingOrder);   // as numbers: 3 before 21
        QCOMPARE(kolom(0), (QStringList{"Ahmed", Mia, "Lotte"}));
        t->sortByColumn(1, Qt::DescendingOrder);
        QCOMPARE(kolom(1), (QStringList{"16-12-2026", "15-12-2026", "05-10-2026"}));
    }

    // At the game's factor the text grows and the columns grow with it.
    void opSchaal()
    {
        const int breedte = venster->tvwSoorten->columnWidth(0);
        const int pixels = QFontInfo(venster->font()).pixelSize();
        venster->Schaal(2);
        QVERIFY(QFontInfo(venster->font()).pixelSize() >= 2 * pixels - 1);
        QVERIFY2(venster->tvwSoorten->columnWidth(0) > 3 * breedte / 2,
                 qPrintable(QString("%1 then %2").arg(breedte).arg(venster->tvwSoorten->columnWidth(0))));
        QVERIFY(venster->chtWeken->minimumWidth() >= 840);
    }

    // At 1366 x 768 the game's factor is 1.28; the window, its "Sluiten"
    // included, must fit the height left under a title bar and a panel.
    void pastOpEenKleinScherm()
    {
        const double factor = 768.0 / 600;
        useScaledStyle(factor);   // as the program draws it
        venster->Schaal(factor);
        const QSize kleinste = venster->minimumSizeHint();
        useScaledStyle(1);
        QVERIFY2(kleinste.height() <= 768 - 80 && kleinste.width() <= 1366,
                 qPrintable(QString("%1 x %2").arg(kleinste.width()).arg(kleinste.height())));
    }

    void toetsenbordEnSchermlezer()
    {
        venster->show();
        venster->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(venster.get()));
        venster->cboKind->setFocus();
        const QVector<QWidget*> volgorde{venster->cboPeriode, venster->lblSamenvatting, venster->tvwSoorten,
                                         venster->chtWeken, venster->tblFouten, venster->cmdCsvKind,
                                         venster->cmdPdf, venster->cmdAfdrukken, venster->cmdWissen, venster->cmdSluiten};
        for (QWidget* volgende : volgorde) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), volgende);
        }
        for (QWidget* w : std::initializer_list<QWidget*>{venster->cboKind, venster->cboPeriode, venster->lblSamenvatting,
                                                         venster->tvwSoorten, venster->chtWeken, venster->tblFouten,
                                                         venster->tblKlas, venster->cboSorteer})
            QVERIFY2(!w->accessibleName().isEmpty(), w->metaObject()->className());
    }

    void export_()
    {
        QVERIFY(venster->KiesKind("Lotte"));
        gekozen = map.filePath("lotte.csv");
        venster->cmdCsvKind->click();
        const QByteArray csv = leesBytes(gekozen);
        QVERIFY(csv.startsWith(CsvKop()));
        QCOMPARE(csv.count("\r\n"), 22);
        QCOMPARE(csv.count(";Lotte;"), 21);

        gekozen = map.filePath("alle.csv");
        venster->cmdCsvAlles->click();
        QCOMPARE(leesBytes(gekozen).count("\r\n"), 27);

        gekozen = map.filePath("lotte.pdf");
        venster->cmdPdf->click();
        const QByteArray pdf = leesBytes(gekozen);
        QVERIFY(pdf.startsWith("%PDF-"));
        QVERIFY2(QRegularExpression("/MediaBox \\[0 0 595(\\.\\d+)? 84[12](\\.\\d+)?\\]").match(QString::fromLatin1(pdf)).hasMatch(),
                 "not an A4 page");
        QVERIFY(venster->lblMelding->isHidden());

        gekozen.clear();   // cancelled: nothing written, nothing said
        venster->cmdPdf->click();
        QVERIFY(venster->lblMelding->isHidden());
    }

    void wissen()
    {
        QVERIFY(venster->KiesKind(Mia));
        // Cancelled, or another name typed: nothing wiped.
        dialogs.inputs.enqueue("Lotte");
        venster->cmdWissen->click();
        venster->cmdWissen->click();
        QCOMPARE(dialogs.prompts.size(), 2);
        QVERIFY(dialogs.prompts[0].contains(Mia));
        QCOMPARE(venster->cboKind->count(), 3);
        QVERIFY(venster->lblMelding->text().contains("niets gewist"));

        dialogs.inputs.enqueue(" " + Mia.toUpper() + " ");
        venster->cmdWissen->click();
        QCOMPARE(venster->cboKind->count(), 2);
        QVERIFY(!venster->KiesKind(Mia));
        QCOMPARE(venster->tblKlas->rowCount(), 2);
        venster.reset();

        const QVector<QVariantMap> rijen = rijenIn(db);
        QCOMPARE(rijen.size(), 23);
        for (const QVariantMap& r : rijen) QVERIFY(r["naam"].toString() != Mia);
        // Gone from the file itself, not only from the table.
        QVERIFY(!(leesBytes(db) + leesBytes(db + "-wal")).contains("Verstappen-Zwijsen"));
    }

    // The real boxes and keys: Alt+W then Enter wipes nothing; the name typed does.
    void wissenMetToetsen()
    {
        const QString eigen = map.filePath("toetsen.sqlite");
        {
            Voortgangsrecorder r(eigen, "klas5");
            for (int i = 0; i < 3; ++i) QVERIFY(r.Bewaar(op("Ahmed", QDate(2026, 12, 16), i, 6, true, 8)));
        }
        QtDialogs echt;
        frmVoortgang scherm(eigen, echt, [](const QString&, const QString&, const QString&) { return QString(); }, Nu);
        scherm.show();
        scherm.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&scherm));
        QCOMPARE(scherm.GekozenKind(), QString("Ahmed"));
        QStringList gezien;   // the labels of the boxes that opened
        // A mnemonic clicks after a short animation: the box is answered once it is up.
        const auto antwoord = [&gezien](const QString& getypt) {
            auto* wacht = new QTimer;
            QObject::connect(wacht, &QTimer::timeout, [wacht, &gezien, getypt] {
                QWidget* doos = QApplication::activeModalWidget();
                if (!doos) return;
                wacht->stop();
                wacht->deleteLater();
                if (auto* label = doos->findChild<QLabel*>()) gezien << label->text();
                if (!getypt.isEmpty()) QTest::keyClicks(doos->focusWidget(), getypt);
                QTest::keyClick(doos->focusWidget(), Qt::Key_Return);
            });
            wacht->start(20);
        };
        antwoord({});
        QTest::keyClick(&scherm, Qt::Key_W, Qt::AltModifier);
        QTRY_COMPARE(gezien.size(), 1);
        QVERIFY(gezien[0].contains("Typ de naam"));
        QCOMPARE(rijenIn(eigen).size(), 3);
        QCOMPARE(scherm.cboKind->count(), 1);
        antwoord("ahmed");
        QTRY_VERIFY(!QApplication::activeModalWidget());
        scherm.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&scherm));
        QTest::keyClick(&scherm, Qt::Key_W, Qt::AltModifier);
        QTRY_COMPARE(gezien.size(), 2);
        QTRY_COMPARE(scherm.cboKind->count(), 0);
        QCOMPARE(rijenIn(eigen).size(), 0);
    }

    // "Lars" and "lars" are one child in the list, the class and the figures.
    void hoofdlettersEenKind()
    {
        const QString eigen = map.filePath("lars.sqlite");
        {
            Voortgangsrecorder r(eigen, "klas5");
            for (int i = 0; i < 2; ++i) QVERIFY(r.Bewaar(op("Lars", QDate(2026, 12, 14), i, 6, true, 8)));
            for (int i = 0; i < 3; ++i) QVERIFY(r.Bewaar(op("lars", QDate(2026, 12, 16), i, 6, false, 8)));
            QVERIFY(r.Bewaar(op("Zoë", QDate(2026, 12, 15), 0, 6, true, 8)));
            QVERIFY(r.Bewaar(op("ZOË", QDate(2026, 12, 10), 0, 6, true, 8)));
        }
        frmVoortgang scherm(eigen, dialogs, [](const QString&, const QString&, const QString&) { return QString(); }, Nu);
        QStringList teksten;
        for (int i = 0; i < scherm.cboKind->count(); ++i) teksten << scherm.cboKind->itemText(i);
        // Shown as last written.
        QCOMPARE(teksten, (QStringList{"lars (laatst: 16-12-2026)", "Zoë (laatst: 15-12-2026)"}));
        QVERIFY(scherm.KiesKind("LARS"));
        scherm.cboPeriode->setCurrentIndex(3);
        QCOMPARE(scherm.Cijfers().alles.aantal, 5);
        QCOMPARE(scherm.tblKlas->rowCount(), 2);
        QStringList oefeningen;
        for (int r = 0; r < 2; ++r) oefeningen << scherm.tblKlas->item(r, 2)->text();
        oefeningen.sort();
        QCOMPARE(oefeningen, (QStringList{"2", "5"}));
    }
};

QTEST_MAIN(TestFrmVoortgang)
#include "test_frmvoortgang.moc"
