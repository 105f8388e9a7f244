// The progress window driven offscreen over a small real database: the
// children, the figures of a period, the chart's series data, the class
// table and its sorting, the keyboard, CSV and PDF export, and wiping a child.
#include "platform/bestanden.h"
#include "platform/qtplatform.h"
#include "toolkit/scale.h"
#include "platform/scripted.h"
#include "progress/VoortgangCsv.h"
#include "practice/Soorten.h"
#include "progress/Voortgangsrecorder.h"
#include "progress/frmVoortgang.h"
#include "progress/Voortgangsteksten.h"
#include "progress/voortgangtest.h"

#include <QCategoryAxis>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QTableWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolTip>
#include <QTreeWidget>
#include <QtTest>

namespace {

// A name with a space, a hyphen and capitals, so that choosing and wiping by a typed name are
// tested with case and spaces, and so that the file's raw bytes can be searched for the hyphenated
// part afterwards.
const QString Mia = QStringLiteral("Mia Verstappen-Zwijsen");
// The fixed "now" every window in these tests is given, a Thursday: this week runs from Monday
// 14-12-2026, this month is December, and the June answer made in initTestCase falls before this
// school year.
const QDateTime Nu(QDate(2026, 12, 17), QTime(12, 0));

// Takes the shared helper's record and only replaces its time: 10:00 on the given day plus minuut
// minutes. Answers made in a loop with i as minute therefore lie one minute apart; for example,
// minuut 3 gives 10:03, the time the mistake table shows.
Antwoordrecord op(const QString& naam, QDate dag, int minuut, int soort, bool goed, double seconden,
                  const QString& getypt = "50")
{
    Antwoordrecord a = antwoord(naam, {}, soort, goed, seconden, getypt);
    a.tijdstip = QDateTime(dag, QTime(10, 0).addSecs(60 * minuut));
    return a;
}

// The chart's x value for a week: the local start of that day in ms since the epoch. It is a
// double because QPointF holds doubles, so it can be compared exactly with serieGoed's points.
double maandag(int m, int d)
{
    return double(QDate(2026, m, d).startOfDay().toMSecsSinceEpoch());
}

} // namespace

// The slots run in declaration order over one shared file filled once in initTestCase. Every test
// gets a fresh window from init, but wissen removes Mia from that file, so only the tests after it
// see two children.
class TestFrmVoortgang : public QObject {
    Q_OBJECT

    QTemporaryDir map;
    // Path of the shared file. Its rows are counted directly in wissen (26 before, 23 after) to
    // check what the window changed.
    QString db;
    // A member, so its queues outlive a single test. A test that enqueues inputs or answers it may
    // not use clears them, as tweeSpellingenSamenvoegen does at its end.
    ScriptedDialogs dialogs;
    // An empty string stands for a cancelled file chooser. export_ relies on this to check that
    // nothing is written and no message is shown.
    QString gekozen;   // what the file chooser answers
    // Rebuilt before each test and destroyed after it, so no choice of child, period, level or
    // scale carries over.
    std::unique_ptr<frmVoortgang> venster;

    // The file chooser lambda captures this and reads gekozen only when it is called, so a test
    // can change gekozen after the window is built and the next button click uses the new path.
    void opnieuw()
    {
        venster = std::make_unique<frmVoortgang>(
            db, dialogs, [this](const QString&, const QString&, const QString&) { return gekozen; }, Nu);
    }

    // The hand-made class of two over three weeks and both levels.
    std::unique_ptr<frmVoortgang> proefklas()
    {
        // The class file is written on the first call only. Later tests reuse it, so it must not
        // be changed by any test that opens it.
        const QString eigen = map.filePath("proefklas.sqlite");
        if (!QFile::exists(eigen)) {
            Voortgangsrecorder r(eigen, "klas5");
            // A record that fails to save yields nullptr, which each caller checks with QVERIFY
            // before using the window.
            for (const Antwoordrecord& a : Proefklas())
                if (!r.Bewaar(a)) return nullptr;
        }
        // Built with the helper's own "now" rather than Nu, because the class data's weeks and
        // periods are laid out around that moment.
        return std::make_unique<frmVoortgang>(
            eigen, dialogs, [this](const QString&, const QString&, const QString&) { return gekozen; }, ProefklasNu);
    }

    // Sorting the class table moves rows, so cells are found by the child's name in column 0
    // rather than by row index. The result is -1 when no row has that name.
    static int rijVan(QTableWidget* t, const QString& naam)
    {
        for (int r = 0; r < t->rowCount(); ++r)
            if (t->item(r, 0)->text() == naam) return r;
        return -1;
    }

private slots:
    // The shared file holds 26 answers: Lotte 1 + 10 + 10, Mia 3 and Ahmed 2. The 27 lines of the
    // all-children CSV are these answers plus a header.
    void initTestCase()
    {
        db = map.filePath("voortgang.sqlite");
        Voortgangsrecorder r(db, "klas5");
        // 10-06-2026 lies before this school year. It is left out of the default period but
        // counted under "alles", which gives Lotte 21 answers instead of 20.
        QVERIFY(r.Bewaar(op("Lotte", QDate(2026, 6, 10), 0, 1, true, 5)));   // last school year
        for (int i = 0; i < 10; ++i) {
            // Kind 4, the first five right and the last five typed "5" instead of "50". Each
            // answer gets its own worked solution so the test can tell which mistake is selected.
            Antwoordrecord a = op("Lotte", QDate(2026, 11, 24), i, 4, i < 5, 10, i < 5 ? "50" : "5");
            // Numbers the answers 1 to 10 within their series.
            a.oefening = i + 1;
            a.uitwerking = QString("Uitwerking %1").arg(i);
            QVERIFY(r.Bewaar(a));
        }
        for (int i = 0; i < 10; ++i) {
            // Kind 12 at 4 s each, only i == 3 wrong (typed "41"). This gives 90 % for the week of
            // 14-12, and the newest mistake is at 10:03.
            Antwoordrecord a = op("Lotte", QDate(2026, 12, 15), i, 12, i != 3, 4, i != 3 ? "50" : "41");
            a.oefening = i + 1;
            QVERIFY(r.Bewaar(a));
        }
        // Only the first of the three answers is right: 1 in 3, shown as 33 % in the class table.
        // 16-12 makes Mia the child who practised last.
        for (int i = 0; i < 3; ++i) QVERIFY(r.Bewaar(op(Mia, QDate(2026, 12, 16), i, 6, i == 0, 8)));
        // Both answers right on 05-10, giving 100 % and the earliest "laatst" date.
        for (int i = 0; i < 2; ++i) QVERIFY(r.Bewaar(op("Ahmed", QDate(2026, 10, 5), i, 9, true, 6)));
    }
    // Each test starts on the window as it opens: the last-practised child, this school year and
    // the first level.
    void init() { opnieuw(); }
    void cleanup() { venster.reset(); }

    // The list is sorted by name, and each entry shows the date of the child's last answer.
    void kinderen()
    {
        QVERIFY(venster->lblMelding->isHidden());
        QStringList teksten;
        for (int i = 0; i < venster->cboKind->count(); ++i) teksten << venster->cboKind->itemText(i);
        QCOMPARE(teksten, (QStringList{"Ahmed (laatst: 05-10-2026)", "Lotte (laatst: 15-12-2026)",
                                       Mia + " (laatst: 16-12-2026)"}));
        // It opens on the child who practised last, not the first name.
        QCOMPARE(venster->GekozenKind(), Mia);
        QCOMPARE(venster->windowTitle(), "Zolvander – voortgang van " + Mia);
        // The chosen name matches only as a whole: differences in case are ignored, but a prefix
        // such as "Lott" is refused.
        QVERIFY(venster->KiesKind("Mia verstappen-zwijsen"));   // case does not matter
        QCOMPARE(venster->GekozenKind(), Mia);
        QVERIFY(venster->KiesKind("Lotte"));
        // A failed choice leaves the current child selected, as the next line checks.
        QVERIFY(!venster->KiesKind("Lott"));
        QCOMPARE(venster->GekozenKind(), QString("Lotte"));
    }

    // Lotte this school year is 20 answers with 14 right (70 %). The median of ten 10 s and ten 4
    // s is 7,0. The practice time is 9 min 10 s + 9 min 4 s = 18 min 14 s: each series is nine
    // one-minute gaps plus its first answer's own seconds.
    void eenKindInEenPeriode()
    {
        QVERIFY(venster->KiesKind("Lotte"));
        QCOMPARE(venster->GekozenPeriode(), Periode::DitSchooljaar);
        const QString samenvatting = venster->lblSamenvatting->text();
        QVERIFY2(samenvatting.startsWith("Reeksen afgewerkt: 2. Oefeningen gemaakt: 20. Juist: 70 %. "
                                         "Mediaan: 7,0 seconden per antwoord. Oefentijd: 18 min 14 s. "
                                         "Modus: vrij gekozen: 20 (70 % juist). Vaardigheid tot 100: "),
                 qPrintable(samenvatting));
        // Never played to 1000; the weakest of the two kinds with 10 answers.
        QVERIFY2(samenvatting.contains(QString(" Vaardigheid tot 1000: nog niet geoefend. Zwakste soort: Soort 4 tot 100: %1 (")
                                           .arg(Soortvorm(4))),
                 qPrintable(samenvatting));
        // One point per week, on its Monday: 23-11 at 5 of 10 right and 14-12 at 9 of 10. The June
        // answer is outside the period, so it has no point.
        QCOMPARE(venster->serieGoed->points(), (QList<QPointF>{{maandag(11, 23), 50}, {maandag(12, 14), 90}}));
        // A minute from answer to answer, the first counting its own 10 s.
        QVERIFY2(venster->chtWeken->accessibleDescription().contains(
                     "week van 23-11-2026: 50 % juist van 10, mediaan 10,0 seconden, oefentijd 9 min 10 s"),
                 qPrintable(venster->chtWeken->accessibleDescription()));

        // Kinds 4 and 12 together make the first group: 20 answers, 14 right. Kind 4 alone is 10
        // answers at 50 %.
        QTreeWidgetItem* een = venster->tvwSoorten->topLevelItem(0);
        QCOMPARE(een->text(0), QString("Eén paar haakjes"));
        QCOMPARE(QStringList({een->text(1), een->text(2), een->text(3)}), QStringList({"20", "14", "70 %"}));
        QCOMPARE(een->child(0)->text(0), QString("Soort 4: a x (b : c)"));
        QCOMPARE(QStringList({een->child(0)->text(1), een->child(0)->text(3)}), QStringList({"10", "50 %"}));
        // A group with no answers shows a dash rather than 0 %.
        QCOMPARE(venster->tvwSoorten->topLevelItem(2)->text(3), QString("–"));   // nothing nested practised

        // The latest mistakes, newest first, with the worked solution as shown.
        QCOMPARE(venster->tblFouten->rowCount(), 6);
        // Six mistakes: the one on 15-12 (i == 3) and five on 24-11 (i = 5 to 9), newest first, so
        // row 0 is 15-12 at 10:03.
        QCOMPARE(venster->tblFouten->item(0, 0)->text(), QString("15-12-2026 10:03"));
        QCOMPARE(venster->tblFouten->item(0, 5)->text(), QString("tot 100"));
        QCOMPARE(venster->tblFouten->item(0, 4)->text(), QString("Soort 12: %1").arg(Soortvorm(12)));
        // Column 2 holds what was typed, column 3 the right answer.
        QCOMPARE(venster->tblFouten->item(0, 2)->text(), QString("41"));
        QCOMPARE(venster->tblFouten->item(0, 3)->text(), QString("50"));
        // One line each; the worked solution of the chosen one below the table.
        QCOMPARE(venster->lblUitwerking->text(),
                 QString("6 x 7 = 42\n42 + 8 = 50\n\nHet juiste antwoord was dus : 50 ."));
        // Row 5 is the oldest mistake, i == 5 on 24-11, so the text below the table changes to
        // that answer's own worked solution.
        venster->tblFouten->selectRow(5);
        QCOMPARE(venster->tblFouten->item(5, 4)->text(), QString("Soort 4: %1").arg(Soortvorm(4)));
        QCOMPARE(venster->tblFouten->item(5, 2)->text(), QString("5"));
        QCOMPARE(venster->lblUitwerking->text(), QString("Uitwerking %1").arg(5));

        // This week is the week of 14-12, so only the ten answers of 15-12 count and one point
        // remains.
        venster->cboPeriode->setCurrentIndex(0);   // deze week
        QCOMPARE(venster->Cijfers().alles.aantal, 10);
        QCOMPARE(venster->serieGoed->points(), (QList<QPointF>{{maandag(12, 14), 90}}));
        // This month is December: again the 15-12 series only.
        venster->cboPeriode->setCurrentIndex(1);   // deze maand
        QCOMPARE(venster->Cijfers().alles.aantal, 10);
        // "alles" brings in the June answer, 21 in total, and its week 08-06 as a third point.
        venster->cboPeriode->setCurrentIndex(3);   // alles
        QCOMPARE(venster->Cijfers().alles.aantal, 21);
        QCOMPARE(venster->serieGoed->points().size(), 3);
    }

    void deKlas()
    {
        // The class table stays empty until its tab is shown, and WachtOpKlas waits until the
        // counting has finished.
        QTableWidget* t = venster->tblKlas;
        QCOMPARE(t->rowCount(), 0);   // read when its tab is first shown
        venster->tabBladen->setCurrentIndex(1);
        QVERIFY(venster->WachtOpKlas());
        QCOMPARE(t->rowCount(), 3);
        const auto kolom = [t](int k) {
            QStringList l;
            for (int r = 0; r < t->rowCount(); ++r) l << t->item(r, k)->text();
            return l;
        };
        // Sorting on the percentage column, descending: 100, 70 and 33 give Ahmed, Lotte, Mia.
        t->sortByColumn(3, Qt::DescendingOrder);
        QCOMPARE(kolom(0), (QStringList{"Ahmed", "Lotte", Mia}));
        // Over the chosen period: this school year.
        QCOMPARE(kolom(3), (QStringList{"100 %", "70 %", "33 %"}));
        QCOMPARE(kolom(2), (QStringList{"2", "20", "3"}));
        // Every answer within four weeks of each child's last: no growth to tell yet.
        QCOMPARE(t->horizontalHeaderItem(KGroei)->text(), QString("Groei (4 weken)"));
        // Each child's answers lie within four weeks of that child's last answer, so no growth can
        // be given yet.
        QCOMPARE(kolom(KGroei), (QStringList{"– te weinig", "– te weinig", "– te weinig"}));
        QCOMPARE(t->horizontalHeaderItem(KGroei)->toolTip(), Groeiregel());
        // The sort box gives a keyboard way to reorder the table: 20, 3 and 2 exercises put Lotte
        // first and Ahmed last.
        venster->cboSorteer->setCurrentIndex(2);   // by keyboard: most exercises first, as numbers
        QCOMPARE(kolom(0), (QStringList{"Lotte", Mia, "Ahmed"}));
        venster->cboSorteer->setCurrentIndex(0);
        QCOMPARE(kolom(0), (QStringList{"Ahmed", "Lotte", Mia}));
        // Counts 2, 3 and 20 must sort as numbers. As text, "20" would come before "3" and give
        // Ahmed, Lotte, Mia.
        t->sortByColumn(2, Qt::AscendingOrder);   // as numbers: 3 before 21
        QCOMPARE(kolom(0), (QStringList{"Ahmed", Mia, "Lotte"}));
        // Column 1 holds the date of each child's last answer, and sorting descending puts the
        // newest first.
        t->sortByColumn(1, Qt::DescendingOrder);
        QCOMPARE(kolom(1), (QStringList{"16-12-2026", "15-12-2026", "05-10-2026"}));
    }

    // At the game's factor the text grows and the columns grow with it.
    void opSchaal()
    {
        // Widths and sizes are measured before scaling so the growth can be compared. The font may
        // come out one pixel short of double because of rounding.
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
        // 768 / 600 = 1.28. The style is scaled as the program draws it for the size hint, then
        // set back to 1 so later tests are not affected. The 80 px is taken off the height for a
        // title bar and a panel.
        const double factor = 768.0 / 600;
        useScaledStyle(factor);   // as the program draws it
        venster->Schaal(factor);
        const QSize kleinste = venster->minimumSizeHint();
        useScaledStyle(1);
        QVERIFY2(kleinste.height() <= 768 - 80 && kleinste.width() <= 1366,
                 qPrintable(QString("%1 x %2").arg(kleinste.width()).arg(kleinste.height())));
    }

    // Starting from the period box, each Tab must land on the next widget in the list. After that,
    // every listed widget must carry an accessible name, and a failure reports the widget's class
    // name.
    void toetsenbordEnSchermlezer()
    {
        venster->show();
        venster->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(venster.get()));
        venster->cboPeriode->setFocus();
        const QVector<QWidget*> volgorde{venster->cboNiveau,       venster->tabBladen->tabBar(), venster->cboKind,
                                         venster->lblSamenvatting, venster->tvwSoorten, venster->chtWeken,
                                         venster->tvwReeksen,      venster->tblFouten,  venster->lblUitwerking,
                                         venster->cmdCsvKind,      venster->cmdPdf,     venster->cmdAfdrukken, venster->cmdSamenvoegen, venster->cmdWissen,
                                         venster->cmdSluiten};
        for (QWidget* volgende : volgorde) {
            // Each Tab is sent to whichever widget has focus now, so one wrong step shows up at
            // that exact widget.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), volgende);
        }
        for (QWidget* w : std::initializer_list<QWidget*>{venster->cboKind, venster->cboPeriode, venster->cboNiveau,
                                                         venster->tvwReeksen, venster->lblUitwerking,
                                                         venster->lblMoeilijkst, venster->lblSamenvatting,
                                                         venster->tvwSoorten, venster->chtWeken, venster->tblFouten,
                                                         venster->tblKlas, venster->cboSorteer})
            QVERIFY2(!w->accessibleName().isEmpty(), w->metaObject()->className());
    }

    // Lotte's CSV holds all 21 of her answers, June included: 22 line ends with the header.
    void export_()
    {
        QVERIFY(venster->KiesKind("Lotte"));
        gekozen = map.filePath("lotte.csv");
        venster->cmdCsvKind->click();
        const QByteArray csv = leesBytes(gekozen);
        QVERIFY(csv.startsWith(CsvKop()));
        // The window's button writes the byte-order mark too, so a spreadsheet knows UTF-8.
        QVERIFY(csv.startsWith("\xEF\xBB\xBF" "tijdstip;naam;niveau;"));
        // Each line ends in CR LF, so counting "\r\n" counts the lines.
        QCOMPARE(csv.count("\r\n"), 22);
        QCOMPARE(csv.count(";Lotte;"), 21);

        gekozen = map.filePath("alle.csv");
        venster->cmdCsvAlles->click();
        // Header plus the 26 answers of all children.
        QCOMPARE(leesBytes(gekozen).count("\r\n"), 27);
        QVERIFY(leesBytes(gekozen).startsWith("\xEF\xBB\xBF" "tijdstip;"));

        gekozen = map.filePath("lotte.pdf");
        venster->cmdPdf->click();
        const QByteArray pdf = leesBytes(gekozen);
        QVERIFY(pdf.startsWith("%PDF-"));
        // An A4 page is 595 by 841 or 842 points, and the pattern also allows decimals.
        QVERIFY2(QRegularExpression("/MediaBox \\[0 0 595(\\.\\d+)? 84[12](\\.\\d+)?\\]").match(QString::fromLatin1(pdf)).hasMatch(),
                 "not an A4 page");
        QVERIFY(venster->lblMelding->isHidden());

        // An empty path from the file chooser means cancelled: no file is written and no message
        // appears.
        gekozen.clear();   // cancelled: nothing written, nothing said
        venster->cmdPdf->click();
        QVERIFY(venster->lblMelding->isHidden());
    }

    void wissen()
    {
        // One input is queued for two clicks. One prompt gets another child's name and the other
        // finds the queue empty, and neither wipes anything.
        QVERIFY(venster->KiesKind(Mia));
        // Cancelled, or another name typed: nothing wiped.
        dialogs.inputs.enqueue("Lotte");
        venster->cmdWissen->click();
        venster->cmdWissen->click();
        QCOMPARE(dialogs.prompts.size(), 2);
        QVERIFY(dialogs.prompts[0].contains(Mia));
        QCOMPARE(venster->cboKind->count(), 3);
        QVERIFY(venster->lblMelding->text().contains("niets gewist"));

        // Surrounding spaces and capitals still match, so this answer wipes Mia.
        dialogs.inputs.enqueue(" " + Mia.toUpper() + " ");
        venster->cmdWissen->click();
        QCOMPARE(venster->cboKind->count(), 2);
        QVERIFY(!venster->KiesKind(Mia));
        // The class table must lose her row as well as the list.
        venster->tabBladen->setCurrentIndex(1);
        QVERIFY(venster->WachtOpKlas());
        QCOMPARE(venster->tblKlas->rowCount(), 2);
        // The window is destroyed before its file is read, so the rows are read with no window
        // open.
        venster.reset();

        const QVector<QVariantMap> rijen = rijenIn(db);
        // 26 answers minus Mia's 3.
        QCOMPARE(rijen.size(), 23);
        for (const QVariantMap& r : rijen) QVERIFY(r["naam"].toString() != Mia);
        // Gone from the file itself, not only from the table.
        QVERIFY(!(leesBytes(db) + leesBytes(db + "-wal")).contains("Verstappen-Zwijsen"));
    }

    // The real boxes and keys: Alt+W then Enter wipes nothing; the name typed does.
    void wissenMetToetsen()
    {
        // Its own file with Ahmed's three answers, so wiping him leaves the shared file alone. The
        // file chooser always answers empty.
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
        // An empty answer: Return with no name typed must wipe nothing.
        antwoord({});
        QTest::keyClick(&scherm, Qt::Key_W, Qt::AltModifier);
        QTRY_COMPARE(gezien.size(), 1);
        QVERIFY(gezien[0].contains("Typ de naam"));
        QCOMPARE(rijenIn(eigen).size(), 3);
        // After the empty answer, Ahmed is still in the list with all three rows.
        QCOMPARE(scherm.cboKind->count(), 1);
        antwoord("ahmed");
        // Wait for the box to close before activating the window again, so the second Alt+W
        // reaches the window and not the box.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        scherm.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&scherm));
        QTest::keyClick(&scherm, Qt::Key_W, Qt::AltModifier);
        QTRY_COMPARE(gezien.size(), 2);
        // Polled, because the list may empty only after the box has closed.
        QTRY_COMPARE(scherm.cboKind->count(), 0);
        QCOMPARE(rijenIn(eigen).size(), 0);
    }

    // The level chosen above the tabs: the child's figures, chart, series,
    // mistakes, kinds and CSV, and the class's table, all follow it.
    void niveauOveralGevolgd()
    {
        // The class tab is shown first, so each change of level below also recounts the class in
        // view, and WachtOpKlas waits for it.
        const auto scherm = proefklas();
        QVERIFY(scherm && scherm->KiesKind("Lotte"));
        scherm->tabBladen->setCurrentIndex(1);   // the class's tab in view follows at once
        QVERIFY(scherm->WachtOpKlas());
        struct Geval {
            int niveau, aantal, weken, reeksen, fouten;
            QString oefentijd, bramGroei;
        };
        // Per level: answers, weeks, series, mistakes, practice time and Bram's growth. Level 0
        // means every level: its 40 answers are 25 + 15 and its 10 mistakes are 7 + 3.
        const Geval gevallen[] = {{0, 40, 3, 4, 10, "14 min 40 s", "– te weinig"},
                                  {1, 25, 3, 3, 7, "7 min 45 s", "– te weinig"},
                                  {2, 15, 1, 2, 3, "6 min 10 s", "– te weinig"}};
        for (const Geval& g : gevallen) {
            scherm->cboNiveau->setCurrentIndex(g.niveau);
            QVERIFY(scherm->WachtOpKlas());
            QCOMPARE(scherm->GekozenNiveau(), g.niveau);
            QCOMPARE(scherm->Cijfers().alles.aantal, g.aantal);
            QVERIFY(scherm->lblSamenvatting->text().contains(QString("Oefeningen gemaakt: %1.").arg(g.aantal)));
            QVERIFY(scherm->lblSamenvatting->text().contains("Oefentijd: " + g.oefentijd + "."));
            QCOMPARE(scherm->serieGoed->count(), g.weken);
            QCOMPARE(scherm->tvwReeksen->topLevelItemCount(), g.weken);
            int reeksen = 0;
            // Series hang under day items, which hang under week items. All are counted, and at a
            // set level each series must show that level's name.
            for (int w = 0; w < g.weken; ++w)
                for (int d = 0; d < scherm->tvwReeksen->topLevelItem(w)->childCount(); ++d) {
                    QTreeWidgetItem* dag = scherm->tvwReeksen->topLevelItem(w)->child(d);
                    for (int r = 0; r < dag->childCount(); ++r, ++reeksen)
                        if (g.niveau) QCOMPARE(dag->child(r)->text(1), Niveaunaam(g.niveau));
                }
            QCOMPARE(reeksen, g.reeksen);
            QCOMPARE(scherm->tblFouten->rowCount(), g.fouten);
            for (int r = 0; g.niveau && r < g.fouten; ++r)
                QCOMPARE(scherm->tblFouten->item(r, 5)->text(), Niveaunaam(g.niveau));
            // The two estimate columns follow the level: column 4 is hidden at level 2, column 5
            // at level 1, and both are shown at level 0.
            QCOMPARE(scherm->tvwSoorten->isColumnHidden(4), g.niveau == 2);
            QCOMPARE(scherm->tvwSoorten->isColumnHidden(5), g.niveau == 1);
            QTableWidget* klas = scherm->tblKlas;
            QCOMPARE(klas->item(rijVan(klas, "Lotte"), 2)->text(), QString::number(g.aantal));
            QCOMPARE(klas->item(rijVan(klas, "Lotte"), 4)->text(), g.oefentijd);
            QCOMPARE(klas->item(rijVan(klas, "Bram"), KGroei)->text(), g.bramGroei);
            // At both levels Bram's ability is told at the level he played most lately: 40 to 100, 10 to 1000.
            QVERIFY(klas->item(rijVan(klas, "Bram"), KVaardigheid)->text().endsWith(
                QString("(%1)").arg(Niveaunaam(g.niveau ? g.niveau : 1))));

            gekozen = map.filePath(QString("lotte-%1.csv").arg(g.niveau));
            scherm->cmdCsvKind->click();
            const QList<QByteArray> regels = leesBytes(gekozen).split('\n');
            // Splitting on '\n' leaves an empty last piece after the final line end, hence the
            // header, the answers and one more.
            QCOMPARE(regels.size(), g.aantal + 2);   // the header, the answers, nothing after the last line end
            for (qsizetype r = 1; g.niveau && r <= g.aantal; ++r)
                QVERIFY2(regels[r].contains(";Lotte;" + QByteArray::number(g.niveau) + ";"), regels[r].constData());
        }
        // The CSV of every child is every answer, whatever the level.
        gekozen = map.filePath("alle-proefklas.csv");
        scherm->cmdCsvAlles->click();
        // The CSV of every child ignores the level: one header plus every answer of the class
        // data.
        QCOMPARE(leesBytes(gekozen).count("\r\n"), 1 + Proefklas().size());

        // The period too, and the class with it; the model's estimate stays, from every answer.
        scherm->cboNiveau->setCurrentIndex(0);
        QVERIFY(scherm->WachtOpKlas());
        // Found by exact text anywhere in the tree, since the kind sits under its group.
        QTreeWidgetItem* vier = scherm->tvwSoorten->findItems(QString("Soort 4: %1").arg(Soortvorm(4)),
                                                              Qt::MatchExactly | Qt::MatchRecursive).value(0);
        QVERIFY(vier);
        const QString kans = vier->text(4);
        QVERIFY2(QRegularExpression("^(beheerst|bijna|nog oefenen) \\(\\d+ %\\)$").match(kans).hasMatch(), qPrintable(kans));
        QCOMPARE(vier->text(1), QString("25"));
        // With the class tab out of view, the period change leaves its table at 40 until the tab
        // is shown again, when it reads 10.
        scherm->tabBladen->setCurrentIndex(0);   // out of view, the class is read when next shown
        scherm->cboPeriode->setCurrentIndex(0);   // deze week: Lotte's last series
        vier = scherm->tvwSoorten->findItems(QString("Soort 4: %1").arg(Soortvorm(4)),
                                             Qt::MatchExactly | Qt::MatchRecursive).value(0);
        QCOMPARE(vier->text(1), QString("10"));
        // The estimate is unchanged although the count drops from 25 to 10, because it does not
        // depend on the period.
        QCOMPARE(vier->text(4), kans);
        QCOMPARE(scherm->tblKlas->item(rijVan(scherm->tblKlas, "Lotte"), 2)->text(), QString("40"));
        scherm->tabBladen->setCurrentIndex(1);
        QVERIFY(scherm->WachtOpKlas());
        QCOMPARE(scherm->tblKlas->item(rijVan(scherm->tblKlas, "Lotte"), 2)->text(), QString("10"));
        QCOMPARE(scherm->tblKlas->item(rijVan(scherm->tblKlas, "Bram"), 2)->text(), QString("30"));
    }

    // The class is counted behind the window: a change returns at once with
    // the old rows greyed, and of two quick changes only the last one's rows
    // are ever shown.
    void klasAchterHetVenster()
    {
        const auto scherm = proefklas();
        QVERIFY(scherm);
        scherm->tabBladen->setCurrentIndex(1);
        QVERIFY(scherm->WachtOpKlas());
        QTableWidget* klas = scherm->tblKlas;
        QCOMPARE(klas->item(rijVan(klas, "Lotte"), 2)->text(), QString("40"));
        QVERIFY(klas->isEnabled());
        QVERIFY(scherm->lblKlasTelt->isHidden());
        // Right after the change, the old rows are greyed and the label is shown, before any
        // counting has finished.
        scherm->cboNiveau->setCurrentIndex(1);
        QVERIFY(!klas->isEnabled());
        QVERIFY(!scherm->lblKlasTelt->isHidden());
        QCOMPARE(scherm->lblKlasTelt->text(), QString("De klas wordt geteld…"));
        // A second change before the first result: only level 2's 15 may ever appear.
        scherm->cboNiveau->setCurrentIndex(2);
        QVERIFY(scherm->WachtOpKlas());
        QVERIFY(klas->isEnabled());
        QVERIFY(scherm->lblKlasTelt->isHidden());
        QCOMPARE(klas->item(rijVan(klas, "Lotte"), 2)->text(), QString("15"));
        // A result of the first change that arrived late would overwrite the 15 during this wait.
        QTest::qWait(300);   // nothing older arrives after it
        QCOMPARE(klas->item(rijVan(klas, "Lotte"), 2)->text(), QString("15"));
        QVERIFY(scherm->lblMoeilijkst->text().startsWith("2 kinderen."));
    }

    // The class: the weakest kind per child, the hardest for the class, and a
    // double click or Enter on a row opening that child.
    void klasOpentKind()
    {
        // Bram is the child the window opens on, as checked once it is shown.
        const auto scherm = proefklas();
        QVERIFY(scherm);
        scherm->tabBladen->setCurrentIndex(1);
        QVERIFY(scherm->WachtOpKlas());
        QTableWidget* klas = scherm->tblKlas;
        // Bram's kind 1 to 1000, 2 right in 10: his weakest, and the class's hardest.
        QVERIFY2(QRegularExpression("^Soort 1 tot 1000 \\(\\d+ %\\)$").match(klas->item(rijVan(klas, "Bram"), KZwakste)->text()).hasMatch(),
                 qPrintable(klas->item(rijVan(klas, "Bram"), KZwakste)->text()));
        QVERIFY2(scherm->lblMoeilijkst->text().startsWith(
                     QString("2 kinderen. Moeilijkste soorten voor de klas: Soort 1 tot 1000: %1 (gemiddelde kans ").arg(Soortvorm(1))),
                 qPrintable(scherm->lblMoeilijkst->text()));
        scherm->show();
        QVERIFY(QTest::qWaitForWindowExposed(scherm.get()));
        QCOMPARE(scherm->GekozenKind(), QString("Bram"));
        const QRect lotte = klas->visualItemRect(klas->item(rijVan(klas, "Lotte"), 2));
        // A single click only selects the cell, and the class tab stays in view.
        QTest::mouseClick(klas->viewport(), Qt::LeftButton, {}, lotte.center());
        QCOMPARE(scherm->tabBladen->currentIndex(), 1);   // one click only selects
        // A double click opens Lotte on the first tab with her 40 answers.
        QTest::mouseDClick(klas->viewport(), Qt::LeftButton, {}, lotte.center());
        QCOMPARE(scherm->GekozenKind(), QString("Lotte"));
        QCOMPARE(scherm->tabBladen->currentIndex(), 0);
        QCOMPARE(scherm->Cijfers().alles.aantal, 40);

        scherm->tabBladen->setCurrentIndex(1);
        QVERIFY(scherm->WachtOpKlas());
        klas->setFocus();
        // Enter on Bram's row opens him too and puts focus on the child box.
        klas->setCurrentCell(rijVan(klas, "Bram"), 0);
        QTest::keyClick(klas, Qt::Key_Return);
        QCOMPARE(scherm->GekozenKind(), QString("Bram"));
        QCOMPARE(scherm->tabBladen->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), scherm->cboKind);
    }

    // The chart: a tick and label on each Monday, a week alone one point,
    // the values on hover and in its description.
    void grafiekPerWeek()
    {
        const auto scherm = proefklas();
        QVERIFY(scherm && scherm->KiesKind("Lotte"));
        // For each axis label, the day its end value falls on: the weekday number and date, plus "
        // != label" when the label does not match that day. "1 30-11" thus means a Monday whose
        // label agrees.
        const auto maandagen = [&scherm] {
            QStringList l;
            for (const QString& label : scherm->asWeken->categoriesLabels()) {
                const QDate dag = QDateTime::fromMSecsSinceEpoch(qint64(scherm->asWeken->endValue(label))).date();
                l << QString::number(dag.dayOfWeek()) + dag.toString(" dd-MM") + (dag.toString("dd-MM") == label ? "" : " != " + label);
            }
            return l;
        };
        QCOMPARE(maandagen(), (QStringList{"1 30-11", "1 07-12", "1 14-12"}));
        // Each week's point sits exactly on its tick, and the axis starts before the first point
        // so that point is not drawn on the edge.
        for (int w = 0; w < 3; ++w)
            QCOMPARE(scherm->serieGoed->at(w).x(), scherm->asWeken->endValue(scherm->asWeken->categoriesLabels().at(w)));
        QVERIFY(scherm->asWeken->min() < scherm->serieGoed->at(0).x());

        // At level 2, Lotte played one week: 80 % on 07-12.
        scherm->cboNiveau->setCurrentIndex(2);   // tot 1000: one week
        QCOMPARE(scherm->serieGoed->points(), (QList<QPointF>{{double(QDate(2026, 12, 7).startOfDay().toMSecsSinceEpoch()), 80}}));
        // One point a week in each line, not one per measure.
        QCOMPARE(scherm->serieVaardigheid[2]->count(), 1);
        QVERIFY(!scherm->serieVaardigheid[1]->isVisible());
        QCOMPARE(maandagen(), QStringList{"1 07-12"});
        // The ability figures are taken from the window itself and rounded with lround, so the
        // expected text does not fix their values.
        const QString week = "week van 07-12-2026: 80 % juist van 15, mediaan 15,0 seconden, oefentijd 6 min 10 s, "
                             "vaardigheid tot 100: " + QString::number(std::lround(scherm->Cijfers().weken[0].vaardigheid[1]))
                             + ", vaardigheid tot 1000: " + QString::number(std::lround(scherm->serieVaardigheid[2]->at(0).y()));
        QCOMPARE(scherm->Weektekst(0), week);
        QCOMPARE(scherm->chtWeken->accessibleDescription(), week);
        scherm->show();
        QVERIFY(QTest::qWaitForWindowExposed(scherm.get()));
        // The hover signal is emitted directly, without a mouse, and the tooltip is polled until
        // it shows the week's text.
        emit scherm->serieGoed->hovered(scherm->serieGoed->at(0), true);
        QTRY_COMPARE(QToolTip::text(), week);
    }

    // Newest first in the series, at least five mistakes in view at any factor.
    void nieuwsteEerstEnVijfFouten()
    {
        QVERIFY(venster->KiesKind("Lotte"));
        venster->cboPeriode->setCurrentIndex(3);   // alles
        QTreeWidget* reeksen = venster->tvwReeksen;
        // "alles" spans week 14-12 back to week 08-06, newest first.
        QCOMPARE(reeksen->topLevelItem(0)->text(0), QString("Week van 14-12-2026"));
        QCOMPARE(reeksen->topLevelItem(reeksen->topLevelItemCount() - 1)->text(0), QString("Week van 08-06-2026"));
        for (double factor : {1.0, 1.4, 2.0}) {
            venster->Schaal(factor);
            venster->resize(1366, 768);
            venster->show();
            QVERIFY(QTest::qWaitForWindowExposed(venster.get()));
            QTableWidget* fouten = venster->tblFouten;
            QVERIFY(fouten->rowCount() >= MinZichtbareFouten);
            // Whole rows that fit the table's viewport, checked at each factor on a 1366 x 768
            // window.
            const int zichtbaar = fouten->viewport()->height() / fouten->rowHeight(0);
            QVERIFY2(zichtbaar >= MinZichtbareFouten, qPrintable(QString("%1 rows at %2").arg(zichtbaar).arg(factor)));
        }
    }

    // A child who learns in "op maat": the share right stays flat, the chart's
    // ability line and the class's columns show the rise.
    void groeiInGrafiekEnKlas()
    {
        // Its own file and a later "now" (26-12) so the helper's weeks of answers fit the period
        // "alles".
        const QString eigen = map.filePath("groei.sqlite");
        {
            Voortgangsrecorder r(eigen, "klas5");
            for (const Antwoordrecord& a : GroeiendKind("Fien")) QVERIFY(r.Bewaar(a));
        }
        frmVoortgang scherm(eigen, dialogs, [](const QString&, const QString&, const QString&) { return QString(); },
                            QDateTime::fromString("2026-12-26T12:00:00+01:00", Qt::ISODate));
        scherm.cboPeriode->setCurrentIndex(3);
        QCOMPARE(scherm.GekozenKind(), QString("Fien"));
        QCOMPARE(scherm.serieGoed->count(), 8);
        // Every one of the 8 weeks rounds to 75 % right, so the chart's share right stays flat
        // while the ability line must rise by at least 10.
        for (int w = 0; w < 8; ++w) QCOMPARE(qRound(scherm.serieGoed->at(w).y()), 75);
        QLineSeries* honderd = scherm.serieVaardigheid[1];
        QVERIFY(honderd->isVisible());
        QCOMPARE(honderd->count(), 8);
        QVERIFY2(honderd->at(7).y() - honderd->at(0).y() >= 10,
                 qPrintable(QString("%1 -> %2").arg(honderd->at(0).y()).arg(honderd->at(7).y())));
        // Five points: from the week level 1000 was first played, one per week.
        QCOMPARE(scherm.serieVaardigheid[2]->count(), 5);   // from the week 1000 was first played
        scherm.tabBladen->setCurrentIndex(1);
        QVERIFY(scherm.WachtOpKlas());
        // Row 0, as Fien is the only child in the file.
        const QString groei = scherm.tblKlas->item(0, KGroei)->text();
        QVERIFY2(groei.startsWith("↑ groeit (+"), qPrintable(groei));
        QVERIFY(scherm.tblKlas->item(0, KVaardigheid)->text().endsWith("(tot 1000)"));
        // Only the level in view.
        scherm.cboNiveau->setCurrentIndex(1);
        QVERIFY(scherm.WachtOpKlas());
        QVERIFY(!scherm.serieVaardigheid[2]->isVisible());
        QVERIFY(scherm.tblKlas->item(0, KVaardigheid)->text().endsWith("(tot 100)"));
    }

    // Two spellings of one child joined from the window: asked twice, nothing
    // lost; cancelling either question changes nothing.
    void tweeSpellingenSamenvoegen()
    {
        const QString eigen = map.filePath("hamza.sqlite");
        {
            Voortgangsrecorder r(eigen, "klas5");
            // Twelve days from 01-12: the first 8 as Hamza, the last 4 as Hamsa; i % 2 makes every
            // other answer right.
            for (int i = 0; i < 12; ++i) QVERIFY(r.Bewaar(op(i < 8 ? "Hamza" : "Hamsa", QDate(2026, 12, 1 + i), 0, 4, i % 2, 5)));
        }
        frmVoortgang scherm(eigen, dialogs, [](const QString&, const QString&, const QString&) { return QString(); }, Nu);
        QVERIFY(scherm.KiesKind("Hamsa"));
        QVERIFY(scherm.cmdSamenvoegen->isEnabled());
        // Another name than one in the list: nothing joined.
        dialogs.inputs.enqueue("Hamsa2");
        scherm.cmdSamenvoegen->click();
        QCOMPARE(scherm.cboKind->count(), 2);
        QVERIFY(scherm.lblMelding->text().contains("Er is niets samengevoegd"));
        // The second question answered no: nothing joined.
        dialogs.inputs.enqueue("hamza");
        dialogs.answers.enqueue(AnswerNo);
        scherm.cmdSamenvoegen->click();
        QCOMPARE(scherm.cboKind->count(), 2);
        QCOMPARE(rijenIn(eigen).size(), 12);
        dialogs.inputs.enqueue("hamza");
        dialogs.answers.enqueue(AnswerYes);
        scherm.cmdSamenvoegen->click();
        // The message counts the 4 answers of the chosen spelling and names the one they go under.
        QVERIFY2(dialogs.messages.last().text.contains("Alle 4 antwoorden van Hamsa komen onder de naam Hamza"),
                 qPrintable(dialogs.messages.last().text));
        QCOMPARE(scherm.cboKind->count(), 1);
        QCOMPARE(scherm.GekozenKind(), QString("Hamza"));
        QCOMPARE(scherm.Cijfers().alles.aantal, 12);
        const QVector<QVariantMap> rijen = rijenIn(eigen);
        QCOMPARE(rijen.size(), 12);
        for (const QVariantMap& rij : rijen) QCOMPARE(rij.value("naam").toString(), QString("Hamza"));
        // Emptied so no queued answer reaches a later test through the shared dialogs.
        dialogs.answers.clear();
        dialogs.inputs.clear();
    }

    // "Lars" and "lars" are one child in the list, the class and the figures.
    void hoofdlettersEenKind()
    {
        const QString eigen = map.filePath("lars.sqlite");
        {
            Voortgangsrecorder r(eigen, "klas5");
            // Two as "Lars" on 14-12 and three as "lars" on 16-12. Zoë and ZOË check case folding
            // beyond ASCII.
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
        scherm.tabBladen->setCurrentIndex(1);
        QVERIFY(scherm.WachtOpKlas());
        QCOMPARE(scherm.tblKlas->rowCount(), 2);
        // Row order in the class is not fixed here, so the counts are sorted before comparing: Zoë
        // 2, Lars 5.
        QStringList oefeningen;
        for (int r = 0; r < 2; ++r) oefeningen << scherm.tblKlas->item(r, 2)->text();
        oefeningen.sort();
        QCOMPARE(oefeningen, (QStringList{"2", "5"}));
    }
};

// The class is declared in this file, so its moc output is included below.
QTEST_MAIN(TestFrmVoortgang)
#include "test_frmvoortgang.moc"
