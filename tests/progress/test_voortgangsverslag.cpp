// The progress reports read back from the PDF itself, as a reader gets
// them: the text of each page (pdftotext) and the images in the file
// (pdfimages). A heading shares its page with what follows it wherever the
// page ends, long tables repeat their head row, the chart holds no picture,
// the class report holds every child, and printing draws the same pages as
// the PDF. And the window's help, which opens the guide for adults.
#include "platform/scripted.h"
#include "progress/Voortgangsrecorder.h"
#include "progress/Voortgangsverslag.h"
#include "progress/frmVoortgang.h"
#include "progress/voortgangtest.h"
#include "scores/Bestandsindeling.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace {

const QDateTime Nu(QDate(2026, 12, 17), QTime(12, 0));

// One string per page, as pdftotext reads them.
QStringList paginas(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    QStringList uit = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!uit.isEmpty() && uit.last().trimmed().isEmpty()) uit.removeLast();
    return uit;
}

// Every word on the first page with its box (pdftotext -bbox): x from, x to, y.
struct Woord {
    QString tekst;
    double xMin, xMax, yMin;
};
QVector<Woord> woordenOpPagina1(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                          QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    QVector<Woord> woorden;
    static const QRegularExpression regel(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    for (auto m = regel.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); m.hasNext();) {
        const QRegularExpressionMatch w = m.next();
        woorden.push_back({w.captured(4), w.captured(1).toDouble(), w.captured(3).toDouble(), w.captured(2).toDouble()});
    }
    return woorden;
}

// The images in the file, one line each in pdfimages' list; -1 when it fails.
int beelden(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return -1;
    // Two header lines, then one per image.
    return int(QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).size()) - 2;
}

int paginaMet(const QStringList& paginas, const QString& tekst)
{
    for (int i = 0; i < paginas.size(); ++i)
        if (paginas.at(i).contains(tekst)) return i;
    return -1;
}

QVector<Weekcijfer> drieWeken()
{
    return {{QDate(2026, 11, 23), {10, 8}, 6.5}, {QDate(2026, 11, 30), {20, 11}, 9}, {QDate(2026, 12, 14), {10, 9}, 4}};
}

Antwoordrecord op(const QString& naam, QDate dag, int minuut, int soort, bool goed, double seconden)
{
    Antwoordrecord a = antwoord(naam, {}, soort, goed, seconden, goed ? QStringLiteral("50") : QStringLiteral("5"));
    a.tijdstip = QDateTime(dag, QTime(10, 0).addSecs(60 * minuut));
    return a;
}

} // namespace

class TestVoortgangsverslag : public QObject {
    Q_OBJECT

    QTemporaryDir map;

private slots:
    // A table of n rows pushes the headings down the page, across its end:
    // wherever each lands, its page holds the chart or the table under it.
    void kopBlijftBijWatVolgt()
    {
        QSet<int> kopPaginas;
        for (int n = 10; n <= 70; n += 2) {
            Voortgangsverslag v(QStringLiteral("Proef"));
            QVector<QStringList> rijen;
            for (int i = 1; i <= n; ++i) rijen.push_back({QString::number(i), QStringLiteral("regel %1").arg(i)});
            v.Tabel({QStringLiteral("Nr"), QStringLiteral("Kolomkop")}, rijen);
            v.Kop(QStringLiteral("Per week"));
            v.Grafiek(drieWeken());
            v.Kop(QStringLiteral("Laatste fouten"));
            v.Tabel({QStringLiteral("Wanneer"), QStringLiteral("Vraag")},
                    {{QStringLiteral("fout-een"), QStringLiteral("1 + 1")}, {QStringLiteral("fout-twee"), QStringLiteral("2 + 2")}});
            const QString pdf = map.filePath(QStringLiteral("kop%1.pdf").arg(n));
            QVERIFY(v.BewaarPdf(pdf));
            const QStringList p = paginas(pdf);
            QVERIFY2(p.size() >= 1, "pdftotext read nothing");
            const int week = paginaMet(p, QStringLiteral("Per week"));
            QVERIFY(week >= 0);
            QVERIFY2(p.at(week).contains(QStringLiteral("week van (maandag)")),
                     qPrintable(QStringLiteral("%1 rows: the chart is not on the page of its heading").arg(n)));
            const int fouten = paginaMet(p, QStringLiteral("Laatste fouten"));
            QVERIFY(fouten >= 0);
            QVERIFY2(p.at(fouten).contains(QStringLiteral("fout-een")),
                     qPrintable(QStringLiteral("%1 rows: the table is not on the page of its heading").arg(n)));
            // A table going on to another page takes its head row along.
            for (const QString& pagina : p)
                if (pagina.contains(QStringLiteral("regel "))) QVERIFY(pagina.contains(QStringLiteral("Kolomkop")));
            QCOMPARE(p.join(QString()).count(QStringLiteral("regel ")), n);
            kopPaginas.insert(week);
        }
        // The sweep really crossed a page's end.
        QVERIFY2(kopPaginas.contains(0) && kopPaginas.contains(1), "the headings never reached the end of a page");
    }

    // A child's report: its figures, the weeks' Mondays and values, and the
    // chart drawn as lines and text, not as a picture.
    void kindverslag()
    {
        QVector<Antwoordrecord> antwoorden;
        for (int i = 0; i < 10; ++i) antwoorden.push_back(op("Lotte", QDate(2026, 11, 24), i, 4, i < 8, 10));
        for (int i = 0; i < 20; ++i) antwoorden.push_back(op("Lotte", QDate(2026, 12, 2), i, 7, i % 2 == 0, 6));
        for (int i = 0; i < 10; ++i) antwoorden.push_back(op("Lotte", QDate(2026, 12, 15), i, 12, i != 3, 4));
        antwoorden.back().modus = Modus::OpMaat;
        Kindcijfers c = Bereken(antwoorden);
        Schat(c, antwoorden);
        const QString pdf = map.filePath(QStringLiteral("lotte.pdf"));
        QVERIFY(Kindverslag(QStringLiteral("Lotte"), QStringLiteral("dit schooljaar"), 1, Nu.date(), c).BewaarPdf(pdf));
        QCOMPARE(beelden(pdf), 0);
        const QStringList p = paginas(pdf);
        const QString alles = p.join(QString());
        for (const char* tekst : {"voortgang van Lotte", "dit schooljaar (tot 17-12-2026). Niveau: tot 100.",
                                  "Juist per soort oefening", "23-11", "30-11", "07-12", "14-12", "10,0 s", "6,0 s", "4,0 s",
                                  "Laatste fouten", "42 + 8 = 50", "Oefentijd", "op maat: 1 (100 % juist)", "Vaardigheid tot 100:",
                                  "Vaardigheid tot 100", "nog niet geoefend",
                                  "Reeksen per dag", "1 van 10", "op maat", "Nu (op maat)"})
            QVERIFY2(alles.contains(QString::fromUtf8(tekst)), tekst);
        // The model's estimate for the kinds practised, none for the others.
        QVERIFY(alles.contains(QRegularExpression(QStringLiteral("(beheerst|bijna|nog oefenen) \\(\\d+ %\\)"))));
        // Each mistake with its kind.
        const QString vanFouten = alles.mid(alles.indexOf(QStringLiteral("Laatste fouten")));
        QVERIFY(vanFouten.contains(QStringLiteral("Soort 7:")));
        QVERIFY(p.at(paginaMet(p, QStringLiteral("Per week"))).contains(QStringLiteral("week van (maandag)")));
    }

    // The class report: every child once, the head row on every page.
    void klasverslag()
    {
        QVector<Klasrij> rijen;
        for (int i = 1; i <= 60; ++i) {
            Klasrij k;
            k.naam = QStringLiteral("Leerling %1").arg(i, 2, 10, QLatin1Char('0'));
            k.laatsteDag = QDate(2026, 12, 1 + i % 15);
            k.oefeningen = 10 * i;
            k.goed = 7 * i;
            k.oefentijd = 60.0 * i;
            k.soorten[8] = {25, 10};
            k.geoefend[8][2] = 25;
            k.kans[8][2] = 0.4;
            k.zwakste = i % 2 ? Soortniveau{8, 2} : Soortniveau{};
            k.groei.soort = i % 3 ? Groei::Groeit : Groei::TeWeinig;
            k.groei.niveau = 1;
            k.groei.niveauGeoefend = true;
            k.groei.van = 50;
            k.groei.tot = 50 + i % 20;
            rijen.push_back(k);
        }
        const QString pdf = map.filePath(QStringLiteral("klas.pdf"));
        QVERIFY(Klasverslag(QStringLiteral("alles"), 2, Nu.date(), rijen).BewaarPdf(pdf));
        const QStringList p = paginas(pdf);
        QVERIFY2(p.size() >= 2, "sixty children fit one page: the head row's repetition is not tested");
        for (const QString& pagina : p)
            if (pagina.contains(QStringLiteral("Leerling ")))
                // Single words of the head row: a narrow column may wrap "Laatst geoefend".
                QVERIFY2(pagina.contains(QStringLiteral("Oefeningen")) && pagina.contains(QStringLiteral("Groei")),
                         qPrintable(pagina));
        const QString alles = p.join(QString());
        for (const Klasrij& k : rijen) QCOMPARE(alles.count(k.naam), 1);
        QVERIFY(alles.contains(QStringLiteral("Leerling 60")));
        QVERIFY(alles.contains(QStringLiteral("420")));   // the exercises of Leerling 42
        QVERIFY(alles.contains(QStringLiteral("Niveau: tot 1000.")));
        QVERIFY(alles.contains(QStringLiteral("1 u 00 min")));   // Leerling 60's practice time
        // 60 children with 25 answers of kind 8 to 1000 each, the model at 40 %.
        QVERIFY(alles.simplified().contains(QStringLiteral("Moeilijkste soorten voor de klas: Soort 8 tot 1000:")));
        QVERIFY(alles.contains(QStringLiteral("(gemiddelde kans 40 % bij 60 kinderen)")));
        // Each word of a head row stays inside its column, also where the
        // column's share is too narrow for it ("Oefeningen" was cut to
        // "Oefeninge"): the next column's head begins after it.
        Voortgangsverslag smal(QStringLiteral("Smal"));
        smal.Tabel({QStringLiteral("Naam"), QStringLiteral("Oefeningen"), QStringLiteral("%")},
                   {{QStringLiteral("Leerling 01"), QStringLiteral("480"), QStringLiteral("75")}}, {12, 0.5, 1});
        const QString smalPdf = map.filePath(QStringLiteral("smal.pdf"));
        QVERIFY(smal.BewaarPdf(smalPdf));
        const QVector<Woord> woorden = woordenOpPagina1(smalPdf);
        const auto kop = [&woorden](const QString& tekst) {
            for (const Woord& w : woorden)
                if (w.tekst == tekst) return w;
            return Woord{};
        };
        const Woord oefeningen = kop(QStringLiteral("Oefeningen")), procent = kop(QStringLiteral("%"));
        QVERIFY2(oefeningen.xMax > 0 && procent.xMax > 0, "head row not found");
        QVERIFY(qAbs(procent.yMin - oefeningen.yMin) < 1);
        QVERIFY2(oefeningen.xMax < procent.xMin,
                 qPrintable(QString("Oefeningen to %1, the next head from %2").arg(oefeningen.xMax).arg(procent.xMin)));
    }

    // Through the window: the print buttons draw on the printer what the PDF
    // buttons save, page for page; a cancelled print dialog prints nothing.
    void afdrukkenTekentHetzelfde()
    {
        const QString db = map.filePath(QStringLiteral("voortgang.sqlite"));
        {
            Voortgangsrecorder r(db, QStringLiteral("klas5"));
            for (int i = 0; i < 12; ++i) QVERIFY(r.Bewaar(op("Lotte", QDate(2026, 12, 2), i, 1 + i, i % 3 != 0, 7)));
            for (const char* naam : {"Ahmed", "Mia", "Zoë"}) QVERIFY(r.Bewaar(op(naam, QDate(2026, 12, 9), 0, 5, true, 8)));
        }
        ScriptedDialogs dialogs;
        QString gekozen;
        frmVoortgang venster(db, dialogs, [&](const QString&, const QString&, const QString&) { return gekozen; }, Nu);
        QString printerbestand;
        venster.kiesPrinter = [&](QPrinter& printer) {
            if (printerbestand.isEmpty()) return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printerbestand);
            return true;
        };
        QVERIFY(venster.KiesKind(QStringLiteral("Lotte")));

        venster.cmdAfdrukken->click();   // cancelled
        QVERIFY(venster.lblMelding->isHidden());

        const struct {
            QPushButton* pdf;
            QPushButton* afdrukken;
            QStringList inhoud;
        } gevallen[] = {{venster.cmdPdf, venster.cmdAfdrukken, {"voortgang van Lotte", "Per week", "Laatste fouten"}},
                        {venster.cmdPdfKlas, venster.cmdAfdrukkenKlas, {"Ahmed", "Lotte", "Mia", "Zoë"}}};
        int n = 0;
        for (const auto& g : gevallen) {
            gekozen = map.filePath(QStringLiteral("venster%1.pdf").arg(n));
            printerbestand = map.filePath(QStringLiteral("printer%1.pdf").arg(n++));
            g.pdf->click();
            g.afdrukken->click();
            QVERIFY(venster.lblMelding->isHidden());
            const QStringList bewaard = paginas(gekozen), gedrukt = paginas(printerbestand);
            QVERIFY(!bewaard.isEmpty());
            QCOMPARE(gedrukt, bewaard);
            QCOMPARE(beelden(printerbestand), 0);
            for (const QString& tekst : g.inhoud) QVERIFY2(bewaard.join(QString()).contains(tekst), qPrintable(tekst));
        }

        // The class report lists the children as the class's table shows them:
        // by name, then most exercises first (Lotte's 12), then by a click on a
        // column's head (% juist, Lotte's 67 % last).
        const auto volgorde = [&](const QString& pdf) {
            gekozen = map.filePath(pdf);
            venster.cmdPdfKlas->click();
            const QString tekst = paginas(gekozen).join(QString());
            QStringList namen{"Ahmed", "Lotte", "Mia", "Zoë"};
            std::sort(namen.begin(), namen.end(),
                      [&](const QString& a, const QString& b) { return tekst.indexOf(a) < tekst.indexOf(b); });
            return namen.first() + QLatin1Char(' ') + namen.last();
        };
        QCOMPARE(volgorde(QStringLiteral("naam.pdf")), QStringLiteral("Ahmed Zoë"));
        venster.cboSorteer->setCurrentIndex(venster.cboSorteer->findData(2));
        QCOMPARE(volgorde(QStringLiteral("oefeningen.pdf")).section(' ', 0, 0), QStringLiteral("Lotte"));
        venster.tblKlas->sortByColumn(3, Qt::DescendingOrder);
        QCOMPARE(volgorde(QStringLiteral("procent.pdf")).section(' ', 1), QStringLiteral("Lotte"));
    }

    // "Hulp" and F1 open the build's copy of the guide; without a guide the
    // button is off and F1 opens nothing.
    void hulp()
    {
        ScriptedDialogs dialogs;
        RecordingLinks links;
        frmVoortgang venster(map.filePath(QStringLiteral("geen.sqlite")), dialogs,
                             [](const QString&, const QString&, const QString&) { return QString(); }, Nu);
        venster.show();
        venster.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&venster));
        venster.KenGids(QString(), links);
        QVERIFY(!venster.cmdHulp->isEnabled());
        QTest::keyClick(&venster, Qt::Key_F1);
        QVERIFY(links.opened.isEmpty());

        const QString gids = findGuide(QStringLiteral(ZOLVANDER_BUILD_DIR));
        QVERIFY(QFileInfo(gids).isFile());
        venster.KenGids(gids, links);
        QTest::keyClick(&venster, Qt::Key_F1);
        venster.cmdHulp->click();
        QCOMPARE(links.opened, (QVector<QUrl>{QUrl::fromLocalFile(gids), QUrl::fromLocalFile(gids)}));
    }
};

QTEST_MAIN(TestVoortgangsverslag)
#include "test_voortgangsverslag.moc"
