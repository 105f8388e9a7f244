// Where the game looks for its files and keeps its scores: beside the program
// or in ../share/zolvander, the shared table when its folder accepts saves,
// else the player's own folder, or the folder named with --scores; the
// command line's scores folder wins over the settings file's, and a folder
// that cannot be used gives way to the player's own with a message.
#include "platform/qtplatform.h"
#include "scores/Bestandsindeling.h"
#include "shell/startoptions.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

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
        // "bin", "share": the three folders; "bin-deels", "share-deels": Beeld and Geluid only
        QTest::addColumn<QStringList>("spelmappen");
        QTest::addColumn<bool>("binBeschrijfbaar");
        QTest::addColumn<bool>("scoremap");
        QTest::addColumn<bool>("thuis");                 // the account has a home folder
        QTest::addColumn<QString>("verwachteGegevens");  // "bin" or "share"
        QTest::addColumn<QString>("verwachteScores");    // "bin", "user", "scores" or "" (none)

        QTest::newRow("build folder") << QStringList{"bin"} << true << false << true << "bin" << "bin";
        QTest::newRow("build folder read-only") << QStringList{"bin"} << false << false << true << "bin" << "user";
        QTest::newRow("installed") << QStringList{"share"} << false << false << true << "share" << "user";
        QTest::newRow("installed, share writable")
            << QStringList{"share"} << true << false << true << "share" << "user";
        QTest::newRow("beside wins over installed")
            << QStringList{"bin", "share"} << true << false << true << "bin" << "bin";
        // A build folder missing a folder is still a build folder.
        QTest::newRow("beside incomplete")
            << QStringList{"bin-deels", "share"} << false << false << true << "bin" << "user";
        // An installed program missing a folder keeps the other two.
        QTest::newRow("installed incomplete")
            << QStringList{"share-deels"} << false << false << true << "share" << "user";
        QTest::newRow("nothing anywhere") << QStringList{} << false << false << true << "bin" << "user";
        QTest::newRow("scores folder, build") << QStringList{"bin"} << true << true << true << "bin" << "scores";
        QTest::newRow("scores folder, installed")
            << QStringList{"share"} << false << true << true << "share" << "scores";
        QTest::newRow("no home, installed") << QStringList{"share"} << false << false << false << "share" << "";
        QTest::newRow("no home, build folder") << QStringList{"bin"} << true << false << false << "bin" << "bin";
    }
    void layout()
    {
        QFETCH(QStringList, spelmappen);
        QFETCH(bool, binBeschrijfbaar);
        QFETCH(bool, scoremap);
        QFETCH(bool, thuis);
        QFETCH(QString, verwachteGegevens);
        QFETCH(QString, verwachteScores);

        if (spelmappen.contains("bin")) QVERIFY(maakSpelmappen(bin));
        if (spelmappen.contains("share")) QVERIFY(maakSpelmappen(share));
        for (const QString& deels : {QStringLiteral("bin-deels"), QStringLiteral("share-deels")}) {
            if (!spelmappen.contains(deels)) continue;
            const QString map = deels == "bin-deels" ? bin : share;
            QVERIFY(QDir().mkpath(map + "/Beeld"));
            QVERIFY(QDir().mkpath(map + "/Geluid"));
        }
        QStringList gevraagd;
        const auto kanBewaren = [&](const QString& folder) {
            gevraagd << folder;
            return binBeschrijfbaar;
        };

        const FileLayout l = findFileLayout(bin, scoremap ? scores : QString(), thuis ? user : QString(), kanBewaren);

        QCOMPARE(l.dataFolder, verwachteGegevens == "bin" ? bin : share);
        const QString verwacht = verwachteScores == "bin" ? bin + "/Data/scores1.dat"
            : verwachteScores == "user"                   ? user + "/scores1.dat"
            : verwachteScores == "scores"                 ? scores + "/scores1.dat"
                                                          : QString();
        QCOMPARE(l.scoreFile, verwacht);
        // Only the folder beside the program is ever judged.
        for (const QString& folder : gevraagd) QCOMPARE(folder, bin + "/Data");
    }

    // Judged by permissions alone: nothing is written to find out.
    void mapNeemtBewaren_data()
    {
        QTest::addColumn<QString>("map");
        QTest::addColumn<bool>("verwacht");
        QTest::newRow("writable folder") << "schrijf" << true;
        QTest::newRow("missing folder") << "ontbreekt" << false;
        QTest::newRow("a file") << "bestand" << false;
        QTest::newRow("read-only folder") << "alleenlezen" << false;   // also for root
        QTest::newRow("sticky folder") << "plakkerig" << false;        // like /tmp
        QTest::newRow("proc") << "/proc" << false;   // no new files there, not even for root
    }
    void mapNeemtBewaren()
    {
        QFETCH(QString, map);
        QFETCH(bool, verwacht);
        const QString folder = map.startsWith('/') ? map : user + "/" + map;
        if (map == "bestand") {
            QVERIFY(QDir().mkpath(user));
            QFile f(folder);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (map != "ontbreekt" && !map.startsWith('/')) {
            QVERIFY(QDir().mkpath(folder));
        }
        if (map == "alleenlezen") QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
        if (map == "plakkerig") QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 01777), 0);

        QCOMPARE(folderAcceptsSaves(folder), verwacht);
        if (map == "schrijf")
            QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    // A folder that cannot take a new file at the moment of the start (here
    // out of inodes) still keeps the scores of the run: where they go is
    // not decided by a trial write. Needs root for the small file system.
    void volleMapBijDeStart()
    {
        if (::geteuid() != 0) QSKIP("mounting a small file system needs root");
        QVERIFY(maakSpelmappen(bin));
        const QByteArray data = QFile::encodeName(bin + "/Data");
        if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=64k,nr_inodes=2,mode=0755", "tmpfs", QString::fromLocal8Bit(data)}) != 0)
            QSKIP("no tmpfs mount here");
        const auto ontkoppel = qScopeGuard([&] { QProcess::execute("umount", {QString::fromLocal8Bit(data)}); });
        for (int i = 0;; ++i) {
            QFile vul(bin + QStringLiteral("/Data/vul%1").arg(i));
            if (!vul.open(QIODevice::WriteOnly)) break;
            QVERIFY(i < 10);
        }
        const AppPaths paths(bin, QString());
        QCOMPARE(paths.scoreFile(), bin + "/Data/scores1.dat");
    }

    void geenThuismap()
    {
        const QByteArray home = qgetenv("HOME"), xdg = qgetenv("XDG_DATA_HOME");
        const auto terug = qScopeGuard([&] {
            qputenv("HOME", home);
            qputenv("XDG_DATA_HOME", xdg);
        });
        qunsetenv("HOME");
        qunsetenv("XDG_DATA_HOME");
        QCOMPARE(playerFolder(), QString());
        QVERIFY(maakSpelmappen(share));
        QCOMPARE(AppPaths(bin, QString()).scoreFile(), QString());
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

    // The guide for adults: the build's copy beside the program wins over the
    // installed one; none at all is an empty path, never a missing file.
    void gids()
    {
        QCOMPARE(findGuide(bin), QString());
        const QString geinstalleerd = QDir::cleanPath(bin + "/" ZOLVANDER_INSTALLED_DOC "/" ZOLVANDER_GUIDE);
        QVERIFY(geinstalleerd.endsWith("/prefix/share/doc/zolvander/" ZOLVANDER_GUIDE));
        QVERIFY(QDir().mkpath(QFileInfo(geinstalleerd).path()));
        QVERIFY(QFile(geinstalleerd).open(QIODevice::WriteOnly));
        QCOMPARE(findGuide(bin), geinstalleerd);
        QVERIFY(QDir().mkpath(bin + "/doc"));
        QVERIFY(QFile(bin + "/doc/" ZOLVANDER_GUIDE).open(QIODevice::WriteOnly));
        QCOMPARE(findGuide(bin), bin + "/doc/" ZOLVANDER_GUIDE);
        // The build lays its copy out beside its own program.
        QVERIFY(!findGuide(ZOLVANDER_BUILD_DIR).isEmpty());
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

    void scoremap_data()
    {
        QTest::addColumn<QString>("opdrachtregel");
        QTest::addColumn<QString>("instelling");
        QTest::addColumn<QString>("map");        // chosen
        QTest::addColumn<QString>("probleem");   // a piece of the message; empty: none

        const QString goed = root.filePath("klas");
        const QString ander = root.filePath("ander");
        const QString eigen = root.filePath("eigen");
        QTest::newRow("none") << "" << "" << "" << "";
        QTest::newRow("from the settings") << "" << goed << goed << "";
        QTest::newRow("the command line wins") << ander << goed << ander << "";
        QTest::newRow("the command line wins, even when unusable")
            << root.filePath("weg") << goed << eigen << "deze map bestaat niet";
        QTest::newRow("missing") << "" << root.filePath("weg") << eigen << root.filePath("weg");
        QTest::newRow("a file") << "" << root.filePath("bestand") << eigen << "dit is geen map";
        QTest::newRow("sticky") << root.filePath("plakkerig") << "" << eigen
                                << "niet elke speler kan er de scores in bewaren";
        QTest::newRow("read only") << root.filePath("dicht") << "" << eigen << "chmod 2775";
    }
    void scoremap()
    {
        QFETCH(QString, opdrachtregel);
        QFETCH(QString, instelling);
        QFETCH(QString, map);
        QFETCH(QString, probleem);
        for (const char* m : {"klas", "ander", "plakkerig", "dicht"}) QVERIFY(QDir().mkpath(root.filePath(m)));
        QFile bestand(root.filePath("bestand"));
        QVERIFY(bestand.open(QIODevice::WriteOnly) && bestand.write("x") == 1);
        bestand.close();
        QCOMPARE(::chmod(QFile::encodeName(root.filePath("plakkerig")).constData(), 01777), 0);
        QCOMPARE(::chmod(QFile::encodeName(root.filePath("dicht")).constData(), 0555), 0);

        const ScoresChoice keuze = chooseScoresFolder(opdrachtregel, instelling, root.filePath("eigen"));

        QCOMPARE(keuze.folder, map);
        if (probleem.isEmpty()) {
            QCOMPARE(keuze.problem, QString());
        } else {
            QVERIFY2(keuze.problem.contains(probleem), qPrintable(keuze.problem));
            // Names where the scores go now and the fix.
            QVERIFY(keuze.problem.contains(root.filePath("eigen")));
            QVERIFY(keuze.problem.contains("set-group-ID"));
        }
    }
};

QTEST_MAIN(TestPaths)
#include "test_bestandsindeling.moc"
