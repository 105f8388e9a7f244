// The CSV export byte for byte: the mark, the separators, RFC 4180 quoting,
// the quoted decimal comma, CR LF, oldest first, and the apostrophe that
// keeps a text from becoming a formula; through the program itself without a
// display, never over a file the game reads, and read back by LibreOffice Calc.
#include "platform/bestanden.h"
#include "platform/pincode.h"
#include "programma.h"
#include "progress/VoortgangCsv.h"
#include "progress/Voortgangsbestand.h"
#include "progress/Voortgangsrecorder.h"
#include "progress/voortgangtest.h"

#include <QProcess>
#include <QXmlStreamReader>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

// The header row every export starts with: the UTF-8 byte order mark, then the ten column names
// separated by semicolons, ending in CR LF. An export from a folder without a database is expected
// to hold exactly these bytes.
const QByteArray Kop = "\xEF\xBB\xBF" "tijdstip;naam;niveau;oefening;soort;vraag;uitkomst;antwoord;goed;seconden\r\n";
const QByteArray Sam = "2026-12-13 18:00:00;'@Sam;1;1;12;(6 x 7) + 8 = ...  ?;50;'+50;ja;\"0,50\"\r\n";
// The name holds double quotes and a semicolon, so the whole field is quoted and each inner quote
// doubled. The answer "50" needs neither quoting nor an apostrophe.
const QByteArray Noor = "2026-12-14 09:05:07;\"Noor \"\"de Kleine\"\"; 2de\";1;1;12;(6 x 7) + 8 = ...  ?;50;50;ja;\"4,25\"\r\n";
// "=HYPERLINK(1)" and "-18" both get the apostrophe. 12.5 seconds are written as "12,50".
const QByteArray Formule = "2026-12-14 09:05:20;'=HYPERLINK(1);2;2;2;6 + ((8 - 5) x 4) = ...  ?;18;'-18;nee;\"12,50\"\r\n";
// A leading tab or CR triggers the apostrophe, and the field must also be quoted, so the
// apostrophe sits inside the quotes. Only CR is written here, not CR LF, so this row still ends at
// the final CR LF.
const QByteArray Tim = "2026-12-14 10:00:00;\"'\tTim\";1;3;12;(6 x 7) + 8 = ...  ?;50;\"'\r5\";nee;\"3,00\"\r\n";

// Written in another order than their times.
void vulFixture(const QString& db)
{
    // The recorder writes into the given database file, under class "klas5".
    Voortgangsrecorder r(db, "klas5");
    // The values line up with the expected Noor row: kind 12, right, 4.25 seconds, answer "50".
    Antwoordrecord noor = antwoord("Noor \"de Kleine\"; 2de", "2026-12-14T09:05:07+01:00", 12, true, 4.25, "50");
    Antwoordrecord formule = antwoord("=HYPERLINK(1)", "2026-12-14T09:05:20+01:00", 2, false, 12.5, "-18");
    // These overrides give the level 2, exercise 2, question and outcome "18" that the Formule row
    // expects.
    formule.niveau = 2;
    formule.oefening = 2;
    formule.vraag = "6 + ((8 - 5) x 4) = ...  ?";
    formule.uitkomst = "18";
    Antwoordrecord tim = antwoord("\tTim", "2026-12-14T10:00:00+01:00", 12, false, 3, "\r5");
    tim.oefening = 3;
    Antwoordrecord sam = antwoord("@Sam", "2026-12-13T18:00:00+01:00", 12, true, 0.5, "+50");
    // Saved as Noor, Formule, Tim, Sam while Sam has the earliest time, so an export that puts Sam
    // first proves it sorts by time and not by insertion order. A failed QVERIFY here leaves only
    // this helper, and the test is still marked failed.
    for (const Antwoordrecord& a : {noor, formule, tim, sam}) QVERIFY(r.Bewaar(a));
}

// The cells of a flat OpenDocument spreadsheet's first table, row by row:
// "float:0.5", "string", ... (repeated cells written out, at most 20 a row).
QVector<QStringList> cellenVan(const QByteArray& fods)
{
    QVector<QStringList> rijen;
    QXmlStreamReader xml(fods);
    int tabellen = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        // Each table start is counted, and the second one ends the scan, so only the first sheet's
        // rows are collected.
        if (xml.name() == QLatin1String("table") && ++tabellen > 1) break;
        if (xml.name() == QLatin1String("table-row")) rijen.push_back({});
        // A cell met before any row start is ignored.
        if (xml.name() != QLatin1String("table-cell") || rijen.isEmpty()) continue;
        const QXmlStreamAttributes a = xml.attributes();
        // Without the repeat attribute toInt gives 0, which std::max raises to 1. A large repeat
        // count is cut to 20.
        const int herhaald = std::min(20, std::max(1, a.value("table:number-columns-repeated").toInt()));
        // A cell without a value has an empty value type, so it is stored as "", and
        // value(10).isEmpty() holds for it.
        QString cel = a.value("office:value-type").toString();
        // A numeric cell becomes, for example, "float:4.25", so the type and the parsed number are
        // compared together.
        if (cel == QLatin1String("float")) cel += QLatin1Char(':') + a.value("office:value").toString();
        // The check on the row's size keeps every row at 20 cells at most, even across several
        // repeated cells.
        for (int i = 0; i < herhaald && rijen.last().size() < 20; ++i) rijen.last() << cel;
    }
    return rijen;
}

} // namespace

// All tests share one temporary folder, map, for the whole run. Data-driven tests reuse their
// subfolders from row to row.
class TestVoortgangCsv : public QObject {
    Q_OBJECT

    QTemporaryDir map;

    // The program itself, where no window system can be reached.
    int zolvander(const QStringList& argumenten, QByteArray* fouten = nullptr,
                  const QProcessEnvironment& extraEnv = {})
    {
        QProcess p;
        // The environment starts from eigenOmgeving(map.path()), and the caller's extra variables
        // are laid over it.
        QProcessEnvironment env = eigenOmgeving(map.path());
        env.insert(extraEnv);
        // Both display variables are removed while xcb is forced, so any attempt to open a window
        // fails. An exit code of 0 therefore shows the export ran without a display.
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.insert("QT_QPA_PLATFORM", "xcb");
        p.setProcessEnvironment(env);
        p.start(Programma, argumenten);
        // A timeout gives -1 and a crash -2, so neither can pass for the expected 0 or 1.
        if (!p.waitForFinished(60000)) return -1;
        if (fouten) *fouten = p.readAllStandardError();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    }

private slots:
    void velden_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QByteArray>("veld");
        // Only a leading =, +, - or @ gets the apostrophe ("a=b-c" stays as it is). A tab in the
        // middle only forces quoting. An empty text stays empty and unquoted.
        QTest::newRow("gewoon") << "Lotte" << QByteArray("Lotte");
        QTest::newRow("leeg") << "" << QByteArray("");
        QTest::newRow("is") << "=1+1" << QByteArray("'=1+1");
        QTest::newRow("plus") << "+31" << QByteArray("'+31");
        QTest::newRow("min") << "-5" << QByteArray("'-5");
        QTest::newRow("apenstaart") << "@SOM" << QByteArray("'@SOM");
        QTest::newRow("tab") << "\tx" << QByteArray("\"'\tx\"");
        QTest::newRow("tab midden") << "a\tb" << QByteArray("\"a\tb\"");
        QTest::newRow("komma") << "Noor, de Kleine" << QByteArray("\"Noor, de Kleine\"");
        QTest::newRow("cr") << "\rx" << QByteArray("\"'\rx\"");
        QTest::newRow("midden") << "a=b-c" << QByteArray("a=b-c");
        QTest::newRow("puntkomma") << "a;b" << QByteArray("\"a;b\"");
        QTest::newRow("aanhalingsteken") << "zeg \"ja\"" << QByteArray("\"zeg \"\"ja\"\"\"");
        QTest::newRow("regel") << "a\nb" << QByteArray("\"a\nb\"");
        // Non-ASCII text is expected as its raw UTF-8 bytes, unescaped.
        QTest::newRow("utf8") << "Zoë 😀" << QByteArray("Zo\xC3\xAB \xF0\x9F\x98\x80");
    }
    void velden()
    {
        QFETCH(QString, tekst);
        QFETCH(QByteArray, veld);
        QCOMPARE(CsvVeld(tekst), veld);
    }

    void bytesVanEenFixture()
    {
        const QString dir = map.filePath("alles");
        QVERIFY(QDir().mkpath(dir));
        vulFixture(dir + "/voortgang.sqlite");
        const QString uit = map.filePath("alles.csv");
        QString fouten;
        // The library entry point is called directly; 0 means success and the message must stay
        // empty.
        QCOMPARE(VoortgangNaarCsv(dir + "/voortgang.sqlite", uit, QString(), &fouten), 0);
        QCOMPARE(fouten, QString());
        // The expected order is by time: Sam on 13 December first, then Noor, Formule and Tim.
        QCOMPARE(leesBytes(uit), Kop + Sam + Noor + Formule + Tim);
    }

    void hetProgrammaZonderScherm_data()
    {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QByteArray>("inhoud");
        QTest::newRow("alles") << QStringList() << Kop + Sam + Noor + Formule + Tim;
        // The --naam filter matches the stored name, not its apostrophe-guarded field. "@sAM" also
        // selects "@Sam", so the match ignores case.
        QTest::newRow("een kind") << QStringList{"--naam", "=HYPERLINK(1)"} << Kop + Formule;
        QTest::newRow("andere hoofdletters") << QStringList{"--naam", "@sAM"} << Kop + Sam;
    }
    void hetProgrammaZonderScherm()
    {
        QFETCH(QStringList, extra);
        QFETCH(QByteArray, inhoud);
        const QString dir = map.filePath("programma");
        // The fixture is built only for the first data row. The same output path is written on
        // every row and compared byte for byte, so an existing CSV must be replaced, not appended
        // to.
        if (!QFileInfo::exists(dir + "/voortgang.sqlite")) {
            QVERIFY(QDir().mkpath(dir));
            vulFixture(dir + "/voortgang.sqlite");
        }
        const QString uit = map.filePath("programma.csv");
        QByteArray fouten;
        QCOMPARE(zolvander(QStringList{"--voortgang-csv", uit, "--scores", dir} + extra, &fouten), 0);
        QCOMPARE(fouten, QByteArray());
        QCOMPARE(leesBytes(uit), inhoud);
    }

    // Nobody by that name: said on standard error, no file written.
    void onbekendKind()
    {
        const QString dir = map.filePath("onbekend");
        QVERIFY(QDir().mkpath(dir));
        vulFixture(dir + "/voortgang.sqlite");
        // Both the filled folder and an empty folder must refuse with exit 1. The output path is
        // the same in both passes, so the first pass must leave no file behind.
        for (const QString& leeg : {dir, map.filePath("onbekend-leeg")}) {
            QVERIFY(QDir().mkpath(leeg));
            const QString uit = map.filePath("onbekend.csv");
            QByteArray fouten;
            QCOMPARE(zolvander({"--voortgang-csv", uit, "--scores", leeg, "--naam", "Niemand"}, &fouten), 1);
            QVERIFY2(fouten.contains("geen antwoorden van een kind met de naam Niemand"), fouten.constData());
            QVERIFY(!QFileInfo::exists(uit));
        }
    }

    // The export never writes over a file the game reads, by any name for it:
    // refused with exit 1 and the file unchanged.
    void nietOverDeBronnen_data()
    {
        QTest::addColumn<QString>("doel");   // relative to the folder, or "conf" for the settings file
        QTest::newRow("de databank") << "voortgang.sqlite";
        // The link names end in .csv, so a check on the file extension alone would let them
        // through.
        QTest::newRow("een link naar de databank") << "link.csv";
        QTest::newRow("een harde link naar de databank") << "hard.csv";
        QTest::newRow("het logboek") << "voortgang.sqlite-wal";
        QTest::newRow("het gedeelde geheugen") << "voortgang.sqlite-shm";
        // SQLite makes it later beside the database: it would take the CSV's place.
        QTest::newRow("een logboek dat er nog niet is") << "voortgang.sqlite-journal";
        QTest::newRow("de scores") << "scores1.dat";
        QTest::newRow("een link naar de scores") << "scores-link.csv";
        QTest::newRow("het instellingenbestand") << "conf";
    }
    void nietOverDeBronnen()
    {
        QFETCH(QString, doel);
        QTemporaryDir eigen;
        const QString dir = eigen.filePath("map");
        QVERIFY(QDir().mkpath(dir));
        const QString db = dir + "/voortgang.sqlite";
        vulFixture(db);
        // The log is there while a connection is open.
        Voortgangsbestand lezer(db);
        QVERIFY(lezer.open());
        QVERIFY(QFileInfo::exists(db + "-wal"));
        QVERIFY(schrijfBytes(dir + "/scores1.dat", QByteArray("tien beste scores\r\n")));
        QVERIFY(QFile::link(db, dir + "/link.csv"));
        QVERIFY(QFile::link(dir + "/scores1.dat", dir + "/scores-link.csv"));
        // POSIX link makes a hard link to the same inode, so resolving symbolic links alone does
        // not reveal it.
        QVERIFY(::link(QFile::encodeName(db).constData(), QFile::encodeName(dir + "/hard.csv").constData()) == 0);
        const QString conf = eigen.filePath("config/talmiro/zolvander.conf");
        QVERIFY(schrijfBytes(conf, "[oefenen]\nniveau=2\n"));
        QProcessEnvironment env;
        // The program looks for config/talmiro/zolvander.conf under this XDG_CONFIG_HOME.
        env.insert("XDG_CONFIG_HOME", eigen.filePath("config"));
        const QString pad = doel == "conf" ? conf : dir + "/" + doel;
        const QByteArray voor = leesBytes(pad);

        QByteArray fouten;
        QCOMPARE(zolvander({"--voortgang-csv", pad, "--scores", dir}, &fouten, env), 1);
        QVERIFY2(fouten.contains("wordt niet overschreven"), fouten.constData());
        QCOMPARE(leesBytes(pad), voor);
        // The refused export leaves all four answers in the database.
        QCOMPARE(rijenIn(db).size(), 4);
        // The library call refuses as well, the database named through a link.
        QString melding;
        // The fifth argument names the other files to protect. The database itself is reached
        // through link.csv.
        QCOMPARE(VoortgangNaarCsv(dir + "/link.csv", pad, QString(), &melding, {dir + "/scores1.dat", conf}), 1);
        QVERIFY(melding.contains("wordt niet overschreven"));
        QCOMPARE(leesBytes(pad), voor);
        // Beside them, a new file is fine.
        QCOMPARE(zolvander({"--voortgang-csv", dir + "/nieuw.csv", "--scores", dir}, &fouten, env), 0);
    }

    // With a PIN set the export asks for it: from a script only with
    // --pincode-stdin (the first line of standard input), and without a
    // terminal and without that option not at all.
    void pincode_data()
    {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QByteArray>("invoer");
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("melding");
        // QProcess gives the program a pipe, not a terminal. Without the option the export is
        // refused, and the message names --pincode-stdin.
        QTest::newRow("zonder terminal") << QStringList{} << QByteArray("4821\n") << 1 << QByteArray("--pincode-stdin");
        QTest::newRow("juist op standaardinvoer") << QStringList{"--pincode-stdin"} << QByteArray("4821\n") << 0 << QByteArray();
        QTest::newRow("fout op standaardinvoer") << QStringList{"--pincode-stdin"} << QByteArray("1234\n") << 1
                                                 << QByteArray("niet juist");
        // Empty standard input counts as a wrong PIN.
        QTest::newRow("niets op standaardinvoer") << QStringList{"--pincode-stdin"} << QByteArray() << 1
                                                  << QByteArray("niet juist");
    }
    void pincode()
    {
        QFETCH(QStringList, extra);
        QFETCH(QByteArray, invoer);
        QFETCH(int, code);
        QFETCH(QByteArray, melding);
        QTemporaryDir eigen;
        const QString dir = eigen.filePath("map");
        QVERIFY(QDir().mkpath(dir));
        vulFixture(dir + "/voortgang.sqlite");
        QVERIFY(schrijfBytes(eigen.filePath("config/talmiro/zolvander.conf"),
                             "[voortgang]\npincode=" + hashPin("4821", 1000).toLatin1() + "\n"));
        QProcess p;
        QProcessEnvironment env = eigenOmgeving(map.path());
        env.insert("XDG_CONFIG_HOME", eigen.filePath("config"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        const QString uit = eigen.filePath("uit.csv");
        p.start(Programma, QStringList{"--voortgang-csv", uit, "--scores", dir} + extra);
        QVERIFY(p.waitForStarted());
        p.write(invoer);
        // Closing the write channel gives end of file, so reading the first line ends even when
        // nothing was written.
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(60000));
        const QByteArray fouten = p.readAllStandardError();
        QCOMPARE(p.exitCode(), code);
        QVERIFY2(fouten.contains(melding), fouten.constData());
        // The PIN itself must never appear in the error output.
        QVERIFY(!fouten.contains("4821"));
        QCOMPARE(QFileInfo::exists(uit), code == 0);
        // The header plus four rows give five CR LF pairs. Tim's lone CR is not one of them.
        if (code == 0) QVERIFY(leesBytes(uit).count("\r\n") > 4);
    }

    // LibreOffice Calc as a Dutch teacher opens the file: its import dialog
    // has tab, comma and semicolon ticked, '"' around texts and the Dutch
    // locale. Every decimal stays one number in the tenth column.
    void inCalc()
    {
        const QString soffice = QStandardPaths::findExecutable("soffice");
        if (soffice.isEmpty()) QSKIP("LibreOffice (soffice) is not installed");
        const QString dir = map.filePath("calc");
        QVERIFY(QDir().mkpath(dir));
        vulFixture(dir + "/voortgang.sqlite");
        QString fouten;
        QCOMPARE(VoortgangNaarCsv(dir + "/voortgang.sqlite", dir + "/voortgang.csv", QString(), &fouten), 0);
        QProcess calc;
        calc.setProcessChannelMode(QProcess::MergedChannels);
        // A separate profile in the test folder keeps a user's own Calc settings out. In the
        // filter options, 9/44/59 are the character codes of tab, comma and semicolon, and 34 is
        // the double quote.
        calc.start(soffice, {"--headless", "--norestore", "-env:UserInstallation=" + QUrl::fromLocalFile(dir + "/profiel").toString(),
                             "--infilter=CSV:9/44/59,34,76,1,,1043", "--convert-to", "fods", "--outdir", dir + "/uit",
                             dir + "/voortgang.csv"});
        QVERIFY(calc.waitForFinished(300000));
        const QByteArray fods = leesBytes(dir + "/uit/voortgang.fods");
        // On failure the message shows Calc's merged output.
        QVERIFY2(fods.startsWith("<?xml"), calc.readAll().constData());
        const QVector<QStringList> rijen = cellenVan(fods);
        QVERIFY(rijen.size() >= 5);
        QCOMPARE(rijen[0].value(9), QString("string"));   // the header
        // In the Dutch locale the quoted "0,50" and "4,25" are read as 0.5 and 4.25. The quotes
        // stop the comma, also ticked as a separator, from splitting them.
        const QStringList seconden{"float:0.5", "float:4.25", "float:12.5", "float:3"};
        for (int r = 1; r <= 4; ++r) {
            QCOMPARE(rijen[r].value(9), seconden[r - 1]);
            // Nothing split off into an eleventh column.
            QVERIFY2(rijen[r].value(10).isEmpty(), qPrintable(rijen[r].join(' ')));
        }
    }

    void nogNietsBewaard()
    {
        const QString dir = map.filePath("leeg");
        QVERIFY(QDir().mkpath(dir));
        const QString uit = map.filePath("leeg.csv");
        QCOMPARE(zolvander({"--voortgang-csv", uit, "--scores", dir}), 0);
        QCOMPARE(leesBytes(uit), Kop);
        // The export of an empty folder gives only the header and creates no database.
        QVERIFY(!QFileInfo::exists(dir + "/voortgang.sqlite"));   // reading never creates it
    }

    void beschadigd()
    {
        const QString dir = map.filePath("kapot");
        // 1400 bytes of text that are no SQLite database: the export must fail with exit 1, report
        // the damage and write no CSV.
        QVERIFY(schrijfBytes(dir + "/voortgang.sqlite", QByteArray("geen database ").repeated(100)));
        const QString uit = map.filePath("kapot.csv");
        QByteArray fouten;
        QCOMPARE(zolvander({"--voortgang-csv", uit, "--scores", dir}, &fouten), 1);
        QVERIFY2(fouten.contains("is beschadigd"), fouten.constData());
        QVERIFY(!QFileInfo::exists(uit));
    }
};

QTEST_MAIN(TestVoortgangCsv)
#include "test_voortgangcsv.moc"
