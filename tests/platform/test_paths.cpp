// Where the game looks for its files and keeps its scores: beside the program
// or in ../share/zolvander, the shared table when it can be saved, else the
// player's own folder, or the folder named with --scores.
#include "platform/qtplatform.h"
#include "platform/startoptions.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

bool maakSpelmappen(const QString& map)
{
    QDir d;
    return d.mkpath(map + "/Beeld") && d.mkpath(map + "/Geluid") && d.mkpath(map + "/Data");
}

} // namespace

class TestPaths : public QObject {
    Q_OBJECT

    QTemporaryDir root;
    QString bin, share, user, scores;

private slots:
    void initTestCase()
    {
        QVERIFY(root.isValid());
        // Before any standard path is asked for: the player's folder under the fixture.
        qputenv("XDG_DATA_HOME", QFile::encodeName(root.filePath("xdg")));
        nameProgram();
    }

    void init()
    {
        const QString basis = root.filePath(QString::fromLatin1(QTest::currentTestFunction()) + "_"
                                            + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
        QDir(basis).removeRecursively();
        bin = basis + "/prefix/bin";
        share = QDir::cleanPath(bin + "/" ZOLVANDER_INSTALLED_DATA);
        user = basis + "/speler";
        scores = basis + "/netwerkmap";
        QVERIFY(QDir().mkpath(bin));
    }

    void layout_data()
    {
        QTest::addColumn<QStringList>("spelmappen");   // "bin", "share", "bin-deels"
        QTest::addColumn<bool>("binBeschrijfbaar");
        QTest::addColumn<bool>("scoremap");
        QTest::addColumn<QString>("verwachteGegevens");  // "bin" or "share"
        QTest::addColumn<QString>("verwachteScores");    // "bin", "user" or "scores"

        QTest::newRow("build folder") << QStringList{"bin"} << true << false << "bin" << "bin";
        QTest::newRow("build folder read-only") << QStringList{"bin"} << false << false << "bin" << "user";
        QTest::newRow("installed") << QStringList{"share"} << false << false << "share" << "user";
        QTest::newRow("installed, share writable")
            << QStringList{"share"} << true << false << "share" << "user";
        QTest::newRow("beside wins over installed")
            << QStringList{"bin", "share"} << true << false << "bin" << "bin";
        QTest::newRow("beside incomplete") << QStringList{"bin-deels", "share"} << true << false << "share"
                                           << "user";
        QTest::newRow("nothing anywhere") << QStringList{} << false << false << "bin" << "user";
        QTest::newRow("scores folder, build") << QStringList{"bin"} << true << true << "bin" << "scores";
        QTest::newRow("scores folder, installed")
            << QStringList{"share"} << false << true << "share" << "scores";
    }
    void layout()
    {
        QFETCH(QStringList, spelmappen);
        QFETCH(bool, binBeschrijfbaar);
        QFETCH(bool, scoremap);
        QFETCH(QString, verwachteGegevens);
        QFETCH(QString, verwachteScores);

        if (spelmappen.contains("bin")) QVERIFY(maakSpelmappen(bin));
        if (spelmappen.contains("share")) QVERIFY(maakSpelmappen(share));
        if (spelmappen.contains("bin-deels")) {
            QVERIFY(QDir().mkpath(bin + "/Beeld"));
            QVERIFY(QDir().mkpath(bin + "/Geluid"));
        }
        QStringList gevraagd;
        const auto kanBewaren = [&](const QString& file) {
            gevraagd << file;
            return binBeschrijfbaar;
        };

        const FileLayout l = findFileLayout(bin, scoremap ? scores : QString(), user, kanBewaren);

        QCOMPARE(l.dataFolder, verwachteGegevens == "bin" ? bin : share);
        const QString verwacht = verwachteScores == "bin" ? bin + "/Data/scores1.dat"
            : verwachteScores == "user"                   ? user + "/scores1.dat"
                                                          : scores + "/scores1.dat";
        QCOMPARE(l.scoreFile, verwacht);
        // Only the table beside the program is ever tried for writing.
        for (const QString& file : gevraagd) QCOMPARE(file, bin + "/Data/scores1.dat");
    }

    void kanBewaren_data()
    {
        QTest::addColumn<QString>("map");
        QTest::addColumn<bool>("verwacht");
        QTest::newRow("writable folder") << "schrijf" << true;
        QTest::newRow("missing folder") << "ontbreekt" << false;
        QTest::newRow("proc") << "/proc" << false;   // no new files there, not even for root
    }
    void kanBewaren()
    {
        QFETCH(QString, map);
        QFETCH(bool, verwacht);
        const QString folder = map.startsWith('/') ? map : user + "/" + map;
        if (map == "schrijf") QVERIFY(QDir().mkpath(folder));

        QCOMPARE(canSaveAs(folder + "/scores1.dat"), verwacht);
        // The trial leaves nothing behind.
        if (verwacht) QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                               QStringList());
    }

    // The real services: the player's folder is the standard one of this program.
    void appPaths()
    {
        QVERIFY(maakSpelmappen(share));
        const AppPaths installed(bin, QString());
        QCOMPARE(installed.dataFolder(), share);
        QCOMPARE(installed.scoreFile(), root.filePath("xdg") + "/talmiro/zolvander/scores1.dat");
        QCOMPARE(installed.scoreFile(),
                 QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/scores1.dat");

        QVERIFY(maakSpelmappen(bin));
        const AppPaths build(bin, QString());
        QCOMPARE(build.dataFolder(), bin);
        QCOMPARE(build.scoreFile(), bin + "/Data/scores1.dat");

        const AppPaths gedeeld(bin, scores);
        QCOMPARE(gedeeld.scoreFile(), scores + "/scores1.dat");
    }

    // Reads come from the installed table until the score file exists.
    void leesbron()
    {
        QVERIFY(maakSpelmappen(share));
        const AppPaths paths(bin, QString());
        QVERIFY(QFile::exists(paths.scoreFile()) == false);
        QCOMPARE(paths.scoreFileToRead(), share + "/Data/scores1.dat");

        QVERIFY(QDir().mkpath(QFileInfo(paths.scoreFile()).absolutePath()));
        QFile f(paths.scoreFile());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QCOMPARE(paths.scoreFileToRead(), paths.scoreFile());
        QVERIFY(f.remove());
    }
};

QTEST_MAIN(TestPaths)
#include "test_paths.moc"
