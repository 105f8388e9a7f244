// The school's settings file: values from the system's and the user's file,
// the user's winning unless the system locks the key; bad values and unknown
// keys are skipped with one line naming file, key and value; the command
// line's scores folder wins over the file's, and a folder that cannot be used
// gives way to the player's own with a message.
#include "platform/settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// The settings as one line, only what is set, for comparing a whole result.
QString beschrijf(const Settings& s)
{
    // Each set field adds one key=value piece in a fixed order; an unset field adds nothing, so
    // empty settings give the empty string that the "no files" row expects.
    QStringList delen;
    if (s.level) delen << QStringLiteral("niveau=%1").arg(*s.level);
    if (s.seriesLength) delen << QStringLiteral("reeks=%1").arg(*s.seriesLength);
    // Booleans are written as true or false, matching the spelling used in the files.
    if (s.sounds) delen << QStringLiteral("geluiden=%1").arg(*s.sounds ? "true" : "false");
    if (s.music) delen << QStringLiteral("muziek=%1").arg(*s.music ? "true" : "false");
    // A scale of 0 here stands for the file's "auto": the "other good values" row reads
    // schaal=auto and expects schaal=0, while schaal=0 written in the file is rejected.
    if (s.scale) delen << QStringLiteral("schaal=%1").arg(*s.scale);
    // The folder is compared as readSettings stores it: the "every good value" row writes
    // /srv/klas/ and expects /srv/klas.
    if (!s.scoresFolder.isEmpty()) delen << QStringLiteral("scores=") + s.scoresFolder;
    if (!s.progressStore.isEmpty()) delen << QStringLiteral("voortgang=") + s.progressStore;
    if (s.links) delen << QStringLiteral("links=%1").arg(*s.links ? "true" : "false");
    return delen.join(QLatin1Char(' '));
}

bool schrijf(const QString& pad, const QString& tekst)
{
    // Creates the missing parent folders first, such as systeem/talmiro under the temporary
    // folder, because QFile does not create them.
    QDir().mkpath(QFileInfo(pad).absolutePath());
    QFile f(pad);
    // Succeeds only if the file opens and every UTF-8 byte is written.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(tekst.toUtf8()) == tekst.toUtf8().size();
}

} // namespace

// root lives as long as the test object, so the paths that scoremap_data builds in it still exist
// when scoremap runs.
class TestSettings : public QObject {
    Q_OBJECT

    QTemporaryDir root;

private slots:
    void bestanden_data()
    {
        // The system files are passed in this order, so this one is read as the most important.
        QTest::addColumn<QString>("systeem");   // the most important system file; empty: none
        QTest::addColumn<QString>("systeem2");  // a less important one (later in XDG_CONFIG_DIRS)
        QTest::addColumn<QString>("gebruiker");
        QTest::addColumn<QString>("verwacht");
        // Each warning must contain its piece, at the same index.
        QTest::addColumn<QStringList>("meldingen");   // pieces, one line each, in this order

        QTest::newRow("no files") << "" << "" << "" << "" << QStringList{};
        QTest::newRow("every good value")
            << "" << ""
            << "[oefenen]\nniveau=2\nreeks=30\ngeluiden=false\nmuziek=false\nschaal=1.5\n"
               "[opslag]\nscores=/srv/klas/\nvoortgang=/srv/klas/voortgang.db\n[school]\nlinks=false\n"
            << "niveau=2 reeks=30 geluiden=false muziek=false schaal=1.5 scores=/srv/klas "
               "voortgang=/srv/klas/voortgang.db links=false"
            << QStringList{};
        QTest::newRow("other good values")
            << "" << ""
            << "[oefenen]\nniveau=1\nreeks=10\ngeluiden=true\nmuziek=true\nschaal=auto\n"
               "[opslag]\nvoortgang=postgresql://zolvander@db.school.lan/klas?sslmode=verify-full\n"
               "[school]\nlinks=true\n"
            << "niveau=1 reeks=10 geluiden=true muziek=true schaal=0 "
               "voortgang=postgresql://zolvander@db.school.lan/klas?sslmode=verify-full links=true"
            << QStringList{};
        // Every value is rejected, so nothing is set. The warnings come sorted by full key
        // (geluiden before muziek before niveau), not in the order the keys are written in the
        // file.
        QTest::newRow("bad values skipped, good ones kept")
            << "" << ""
            << "[oefenen]\nniveau=3\nreeks=15\ngeluiden=ja\nmuziek=1\nschaal=groot\n"
               "[opslag]\nscores=klas\nvoortgang=postgresql://\n[school]\nlinks=nee\n"
            << ""
            << QStringList{"oefenen/geluiden=ja", "oefenen/muziek=1", "oefenen/niveau=3", "oefenen/reeks=15",
                           "oefenen/schaal=groot", "opslag/scores=klas", "opslag/voortgang=postgresql://",
                           "school/links=nee"};
        // The socket folder's form, and a password that is dropped, never shown.
        QTest::newRow("a server address with a password")
            << "" << ""
            << "[opslag]\nvoortgang=postgresql://spel:geheim1@%2Ftmp%2Fpg:5433/klas?password=geheim2&sslmode=disable\n"
            << "voortgang=postgresql://spel@%2Ftmp%2Fpg:5433/klas?sslmode=disable"
            << QStringList{"het wachtwoord in opslag/voortgang wordt genegeerd"};
        // The port "poort" is not a number, so the address is rejected; the warning shows it with
        // the user kept and the password removed.
        QTest::newRow("a bad server address shown without its password")
            << "" << "" << "[opslag]\nvoortgang=postgresql://spel:geheim1@db:poort/klas\n" << ""
            << QStringList{"opslag/voortgang=postgresql://spel@db:poort/klas genegeerd: ongeldige waarde"};
        QTest::newRow("scale out of range") << "" << "" << "[oefenen]\nschaal=0\n" << ""
                                            << QStringList{"oefenen/schaal=0 genegeerd: ongeldige waarde"};
        // A key outside any group appears as ": los=1". Sorted by full key, it falls between
        // kleur/blauw and oefenen/tempo.
        QTest::newRow("unknown keys")
            << "" << "" << "los=1\n[oefenen]\nniveau=2\ntempo=snel\n[kleur]\nblauw=true\n"
            << "niveau=2" << QStringList{"kleur/blauw=true", ": los=1", "oefenen/tempo=snel genegeerd: onbekende sleutel"};
        QTest::newRow("the user's value wins")
            << "[oefenen]\nniveau=2\nreeks=30\n" << "" << "[oefenen]\nniveau=1\n"
            << "niveau=1 reeks=30" << QStringList{};
        // The user's 25 is rejected, so the system's 20 stays, and the warning names the user's
        // file rather than the system's.
        QTest::newRow("a bad user value keeps the system's")
            << "[oefenen]\nreeks=20\n" << "" << "[oefenen]\nreeks=25\n"
            << "reeks=20" << QStringList{"/gebruiker/talmiro/zolvander.conf: oefenen/reeks=25"};
        // Only muziek is locked, so the system's false stays for muziek, while the user's true
        // wins for geluiden.
        QTest::newRow("a locked key keeps the system's value")
            << "[oefenen]\nmuziek=false\ngeluiden=false\n[vergrendeld]\noefenen/muziek=true\n" << ""
            << "[oefenen]\nmuziek=true\ngeluiden=true\n"
            << "geluiden=true muziek=false" << QStringList{};
        // The lock also discards the user's value, so nothing is set and the game's default
        // applies.
        QTest::newRow("locked without a system value: the game's own")
            << "[vergrendeld]\nschool/links=true\n" << "" << "[school]\nlinks=true\n"
            << "" << QStringList{};
        QTest::newRow("a lock set to false locks nothing")
            << "[oefenen]\nniveau=1\n[vergrendeld]\noefenen/niveau=false\n" << "" << "[oefenen]\nniveau=2\n"
            << "niveau=2" << QStringList{};
        QTest::newRow("bad locks")
            << "[vergrendeld]\noefenen/tempo=true\noefenen/reeks=misschien\n" << "" << "[oefenen]\nreeks=20\n"
            << "reeks=20"
            << QStringList{"vergrendeld/oefenen/reeks=misschien genegeerd: verwacht true of false",
                           "vergrendeld/oefenen/tempo=true genegeerd: onbekende sleutel"};
        // A vergrendeld group in the user's file is treated as an unknown key and locks nothing.
        QTest::newRow("the user cannot lock")
            << "[oefenen]\nniveau=2\n" << "" << "[vergrendeld]\noefenen/niveau=true\n"
            << "niveau=2" << QStringList{"vergrendeld/oefenen/niveau=true genegeerd: onbekende sleutel"};
        // niveau=2 from the first system file beats the second's 1, and the second file's lock on
        // reeks still keeps its 30 over the user's 10.
        QTest::newRow("the first system folder wins over the later")
            << "[oefenen]\nniveau=2\n" << "[oefenen]\nniveau=1\nreeks=30\n[vergrendeld]\noefenen/reeks=true\n"
            << "[oefenen]\nreeks=10\n"
            << "niveau=2 reeks=30" << QStringList{};
        // A semicolon ends the value even without a space before it, as in reeks=20;x.
        QTest::newRow("comments after a value") << "" << "" << "[oefenen]\nniveau=2   ; tot 1000\nreeks=20;x\n"
                                                << "niveau=2 reeks=20" << QStringList{};
        // The comma stays part of the folder instead of splitting the value.
        QTest::newRow("a comma in a folder") << "" << "" << "[opslag]\nscores=/srv/klas 5a,5b\n"
                                             << "scores=/srv/klas 5a,5b" << QStringList{};
    }
    void bestanden()
    {
        QFETCH(QString, systeem);
        QFETCH(QString, systeem2);
        QFETCH(QString, gebruiker);
        QFETCH(QString, verwacht);
        QFETCH(QStringList, meldingen);

        QTemporaryDir map;
        QStringList systeembestanden;
        // The order of this list decides which system file wins, so systeem must come before
        // systeem2.
        for (const auto& [naam, tekst] : {std::pair{"systeem", systeem}, std::pair{"systeem2", systeem2}}) {
            const QString pad = map.filePath(QString(naam) + "/talmiro/zolvander.conf");
            if (!tekst.isEmpty()) QVERIFY(schrijf(pad, tekst));
            // The path is listed even when no file was written, which checks that a missing file
            // is skipped without a warning.
            systeembestanden << pad;   // a missing one is simply skipped
        }
        const QString gebruikersbestand = map.filePath("gebruiker/talmiro/zolvander.conf");
        if (!gebruiker.isEmpty()) QVERIFY(schrijf(gebruikersbestand, gebruiker));

        const Settings s = readSettings(systeembestanden, gebruikersbestand);

        QCOMPARE(beschrijf(s), verwacht);
        // The counts must match exactly, so each problem gives exactly one line.
        QCOMPARE(s.warnings.size(), meldingen.size());
        for (int i = 0; i < meldingen.size(); ++i) {
            const QString& regel = s.warnings.at(i);
            QVERIFY2(regel.contains(meldingen.at(i)), qPrintable(regel));
            // Each line must begin with the program name and then the file's full path under the
            // temporary folder.
            QVERIFY2(regel.startsWith("zolvander: " + map.path()) && regel.contains("zolvander.conf: "),
                     qPrintable(regel));
            QVERIFY(!regel.contains('\n'));
            // No warning may contain the password text used in the data rows.
            QVERIFY(!regel.contains("geheim"));
        }
    }

    // The example a school starts from reads without a complaint.
    void voorbeeld()
    {
        // Passing no system files makes the example the only file read.
        const Settings s = readSettings({}, ZOLVANDER_SOURCE_DIR "/packaging/zolvander.conf.example");
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join("\n")));
        QCOMPARE(beschrijf(s), QString("niveau=1 reeks=10 geluiden=true muziek=true schaal=0 links=true"));
    }

    // Qt's own search order: $XDG_CONFIG_HOME and $XDG_CONFIG_DIRS.
    void xdgFolders()
    {
        // These environment changes stay in effect for the rest of the process.
        qputenv("XDG_CONFIG_HOME", root.filePath("thuis").toUtf8());
        qputenv("XDG_CONFIG_DIRS", (root.filePath("a") + ":" + root.filePath("b")).toUtf8());
        QCOMPARE(userSettingsFile(), root.filePath("thuis/talmiro/zolvander.conf"));
        QCOMPARE(systemSettingsFiles(), (QStringList{root.filePath("a/talmiro/zolvander.conf"),
                                                     root.filePath("b/talmiro/zolvander.conf")}));
        // With XDG_CONFIG_DIRS unset, Qt's default list is expected to include /etc/xdg.
        qunsetenv("XDG_CONFIG_DIRS");
        QVERIFY(systemSettingsFiles().contains("/etc/xdg/talmiro/zolvander.conf"));
    }

    void scoremap_data()
    {
        QTest::addColumn<QString>("opdrachtregel");
        QTest::addColumn<QString>("instelling");
        QTest::addColumn<QString>("map");        // chosen
        QTest::addColumn<QString>("probleem");   // a piece of the message; empty: none

        const QString goed = root.filePath("klas");
        const QString ander = root.filePath("ander");
        // eigen is never created; it is passed as the player's own folder that every unusable
        // choice falls back to.
        const QString eigen = root.filePath("eigen");
        QTest::newRow("none") << "" << "" << "" << "";
        QTest::newRow("from the settings") << "" << goed << goed << "";
        QTest::newRow("the command line wins") << ander << goed << ander << "";
        // The command line wins even over a good settings folder: when its folder is missing, the
        // fallback is eigen, not klas.
        QTest::newRow("the command line wins, even when unusable")
            << root.filePath("weg") << goed << eigen << "deze map bestaat niet";
        // The message must name the missing folder itself.
        QTest::newRow("missing") << "" << root.filePath("weg") << eigen << root.filePath("weg");
        QTest::newRow("a file") << "" << root.filePath("bestand") << eigen << "dit is geen map";
        // Mode 01777 (sticky and writable by everyone) is rejected with its own message.
        QTest::newRow("sticky") << root.filePath("plakkerig") << "" << eigen
                                << "niet elke speler kan er de scores in bewaren";
        // Mode 0555 leaves the folder read-only; the message suggests chmod 2775.
        QTest::newRow("read only") << root.filePath("dicht") << "" << eigen << "chmod 2775";
    }
    void scoremap()
    {
        QFETCH(QString, opdrachtregel);
        QFETCH(QString, instelling);
        QFETCH(QString, map);
        QFETCH(QString, probleem);
        // Run again for every row; mkpath also succeeds when the folder already exists.
        for (const char* m : {"klas", "ander", "plakkerig", "dicht"}) QVERIFY(QDir().mkpath(root.filePath(m)));
        QVERIFY(schrijf(root.filePath("bestand"), "x"));
        // The modes are set on each run, so every row sees the same permissions.
        QCOMPARE(::chmod(QFile::encodeName(root.filePath("plakkerig")).constData(), 01777), 0);
        QCOMPARE(::chmod(QFile::encodeName(root.filePath("dicht")).constData(), 0555), 0);

        const ScoresChoice keuze = chooseScoresFolder(opdrachtregel, instelling, root.filePath("eigen"));

        QCOMPARE(keuze.folder, map);
        // No problem means a null string, not just an empty one.
        if (probleem.isEmpty()) {
            QCOMPARE(keuze.problem, QString());
        } else {
            QVERIFY2(keuze.problem.contains(probleem), qPrintable(keuze.problem));
            // Names where the scores go now and the fix.
            QVERIFY(keuze.problem.contains(root.filePath("eigen")));
            // Every problem message also mentions set-group-ID, together with the fallback folder.
            QVERIFY(keuze.problem.contains("set-group-ID"));
        }
    }
};

// The tests run without a GUI application, since no window is needed.
QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
