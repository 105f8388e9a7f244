// The school's settings file: values from the system's and the user's file,
// the user's winning unless the system locks the key; bad values and unknown
// keys are skipped with one line naming file, key and value, nothing in it
// unprintable; a file larger than a school's is not read.
#include "shell/settings.h"

#include "platform/pincode.h"
#include "progress/Voortgangsbestand.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>


namespace {

// The settings as one line, only what is set, for comparing a whole result.
QString beschrijf(const Settings& s)
{
    // Parts are added in a fixed order and only when set, so each data row's expected string must
    // list its keys in this same order; for example level 2 with scale 1.5 gives "niveau=2
    // schaal=1.5", and nothing set gives an empty string.
    QStringList delen;
    if (s.level) delen << QStringLiteral("niveau=%1").arg(*s.level);
    if (s.seriesLength) delen << QStringLiteral("reeks=%1").arg(*s.seriesLength);
    // Booleans are written as the words true and false, the spelling the settings files use, so
    // expected strings read like the file lines.
    if (s.sounds) delen << QStringLiteral("geluiden=%1").arg(*s.sounds ? "true" : "false");
    if (s.music) delen << QStringLiteral("muziek=%1").arg(*s.music ? "true" : "false");
    if (s.mode) delen << QStringLiteral("modus=%1").arg(Opslagnaam(*s.mode));
    // A scale of auto is expected here as 0, as the row with schaal=auto shows.
    if (s.scale) delen << QStringLiteral("schaal=%1").arg(*s.scale);
    if (s.readAloud) delen << QStringLiteral("voorlezen=%1").arg(*s.readAloud ? "true" : "false");
    if (s.speechRate) delen << QStringLiteral("spreeksnelheid=%1").arg(*s.speechRate);
    // Folders appear as stored; the row with scores=/srv/klas/ expects the trailing slash gone.
    if (!s.scoresFolder.isEmpty()) delen << QStringLiteral("scores=") + s.scoresFolder;
    if (!s.progressStore.isEmpty()) delen << QStringLiteral("voortgang=") + s.progressStore;
    if (s.links) delen << QStringLiteral("links=%1").arg(*s.links ? "true" : "false");
    // The locked keys are copied and sorted so the result does not depend on the container's
    // iteration order.
    QStringList vast(s.locked.begin(), s.locked.end());
    vast.sort();
    if (!vast.isEmpty()) delen << QStringLiteral("vast=") + vast.join(QLatin1Char(','));
    return delen.join(QLatin1Char(' '));
}

// What a terminal would not show as itself: C0 and C1 controls, DEL, and
// bytes that are no UTF-8.
QString onleesbaar(const QByteArray& uitvoer)
{
    // Three checks whose findings are joined into one string; only whether it is empty matters to
    // the callers, so one character may be reported twice.
    QStringList gevonden;
    for (char c : uitvoer) {
        const uchar b = uchar(c);
        // Raw C0 bytes and DEL are reported in hex, an ESC byte as 1b; newline is let through
        // because output is read line by line, but tab is still reported.
        if ((b < 0x20 && b != '\n') || b == 0x7f) gevonden << QString::number(b, 16);
    }
    const QString tekst = QString::fromUtf8(uitvoer);
    // fromUtf8 replaces each bad sequence with U+FFFD, so encoding it again gives different bytes;
    // this adds one note however many bad bytes there are.
    if (tekst.toUtf8() != uitvoer) gevonden << QStringLiteral("no UTF-8");
    for (const QChar c : tekst)
        if (c.category() == QChar::Other_Control && c != QLatin1Char('\n')) gevonden << QString::number(c.unicode(), 16);
    return gevonden.join(QLatin1Char(' '));
}

bool schrijfBytes(const QString& pad, const QByteArray& bytes)
{
    // QFile does not create parent folders such as the system or user subfolder; the result of
    // mkpath is ignored because a failure shows up as open failing.
    QDir().mkpath(QFileInfo(pad).absolutePath());
    QFile f(pad);
    // True only when the file opens and every byte is written, so a short write also fails the
    // caller's QVERIFY.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Bytes of every value from a fixed seed, with line ends and '=' among them
// so that many become keys and values.
QByteArray willekeurig(quint32 zaad, int lengte)
{
    // A fixed seed gives the same bytes on every run, so a failing row can be reproduced.
    QRandomGenerator bron(zaad);
    QByteArray bytes;
    for (int i = 0; i < lengte; ++i) {
        // Values 0 to 299: 280 to 299 become a newline and 256 to 279 an '=', the rest a raw byte;
        // with byte 10 the newline chance is 21/300, about 573 lines in 8192 bytes.
        const quint32 r = bron.bounded(300u);
        bytes += r >= 280 ? '\n' : r >= 256 ? '=' : char(r);
    }
    return bytes;
}

bool schrijf(const QString& pad, const QString& tekst)
{
    // The text is written as UTF-8.
    return schrijfBytes(pad, tekst.toUtf8());
}

// Known keys, each with a value of random bytes on one line.
QByteArray willekeurigeWaarden(quint32 zaad, int regels)
{
    // Unlike the fully random bytes, every line here starts with a known key, so the parser must
    // judge the random value itself.
    QRandomGenerator bron(zaad);
    QByteArray bytes = "[oefenen]\n";
    for (int r = 0; r < regels; ++r) {
        // Even rows get niveau= and odd rows reeks=; with two rows the file is the group line, one
        // niveau line and one reeks line.
        bytes += r % 2 ? "reeks=" : "niveau=";
        for (int i = 0; i < 40; ++i) {
            const char c = char(bron.bounded(256u));
            // CR and LF become x so each value stays on its own line; NUL, '=', ';' and '[' are
            // left in.
            bytes += c == '\n' || c == '\r' ? 'x' : c;
        }
        bytes += '\n';
    }
    return bytes;
}

} // namespace

// root lives as long as the test object and is used only by xdgFolders; the other tests make their
// own temporary folders per row.
class TestSettings : public QObject {
    Q_OBJECT

    QTemporaryDir root;

private slots:
    void bestanden_data()
    {
        QTest::addColumn<QString>("systeem");   // the most important system file; empty: none
        QTest::addColumn<QString>("systeem2");  // a less important one (later in XDG_CONFIG_DIRS)
        QTest::addColumn<QString>("gebruiker");
        QTest::addColumn<QString>("verwacht");
        QTest::addColumn<QStringList>("meldingen");   // pieces, one line each, in this order

        // No file is written at all, so the result is empty and there are no warnings.
        QTest::newRow("no files") << "" << "" << "" << "" << QStringList{};
        QTest::newRow("every good value")
            << "" << ""
            << "[oefenen]\nniveau=2\nreeks=30\ngeluiden=false\nmuziek=false\nschaal=1.5\n"
               "[opslag]\nscores=/srv/klas/\nvoortgang=/srv/klas/voortgang.db\n[school]\nlinks=false\n"
            << "niveau=2 reeks=30 geluiden=false muziek=false schaal=1.5 scores=/srv/klas "
               "voortgang=/srv/klas/voortgang.db links=false"
            << QStringList{};
        // Reading auto as 0 while 0 itself is refused in another row shows auto is a word of its
        // own, not a number.
        QTest::newRow("other good values")
            << "" << ""
            << "[oefenen]\nniveau=1\nreeks=10\ngeluiden=true\nmuziek=true\nschaal=auto\n"
               "[opslag]\nvoortgang=postgresql://zolvander@db.school.lan/klas?sslmode=verify-full\n"
               "[school]\nlinks=true\n"
            << "niveau=1 reeks=10 geluiden=true muziek=true schaal=0 "
               "voortgang=postgresql://zolvander@db.school.lan/klas?sslmode=verify-full links=true"
            << QStringList{};
        // Level 3 and length 15 are refused though 1, 2, 10 and 30 pass elsewhere; the expected
        // warnings run in group and key order, not in the order of the file.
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
        // The port is not a number, so the address is refused, and the password part is cut from
        // the address shown in the warning.
        QTest::newRow("a bad server address shown without its password")
            << "" << "" << "[opslag]\nvoortgang=postgresql://spel:geheim1@db:poort/klas\n" << ""
            << QStringList{"opslag/voortgang=postgresql://spel@db:poort/klas genegeerd: ongeldige waarde"};
        // A scale of 0 written as a number is out of range, although auto is stored as 0.
        QTest::newRow("scale out of range") << "" << "" << "[oefenen]\nschaal=0\n" << ""
                                            << QStringList{"oefenen/schaal=0 genegeerd: ongeldige waarde"};
        // Qt reads these as numbers; none compares as out of range.
        for (const char* geen : {"nan", "-nan", "NaN", "inf", "-inf", "+inf", "infinity", "1e999"})
            QTest::newRow(qPrintable(QString("scale ") + geen))
                << "" << "" << QString("[oefenen]\nschaal=%1\n").arg(geen) << ""
                << QStringList{QString("oefenen/schaal=%1 genegeerd: ongeldige waarde").arg(geen)};
        // The lock holds even though the system value is refused, so the user's 2 is not taken and
        // no scale is set at all.
        QTest::newRow("a locked scale that is not a number keeps the game's own")
            << "[oefenen]\nschaal=nan\n[vergrendeld]\noefenen/schaal=true\n" << "" << "[oefenen]\nschaal=2\n"
            << "vast=oefenen/schaal" << QStringList{"oefenen/schaal=nan genegeerd: ongeldige waarde"};
        // A key before any group is shown with an empty group, right after the file name's colon;
        // the warnings again follow key order.
        QTest::newRow("unknown keys")
            << "" << "" << "los=1\n[oefenen]\nniveau=2\ntempo=snel\n[kleur]\nblauw=true\n"
            << "niveau=2" << QStringList{"kleur/blauw=true", ": los=1", "oefenen/tempo=snel genegeerd: onbekende sleutel"};
        QTest::newRow("mode op maat") << "" << "" << "[oefenen]\nmodus=op-maat\n" << "modus=op-maat" << QStringList{};
        QTest::newRow("mode free") << "" << "" << "[oefenen]\nmodus=vrij\n" << "modus=vrij" << QStringList{};
        // Written exactly: another spelling is no mode.
        QTest::newRow("bad modes")
            << "[oefenen]\nmodus=Op-Maat\n" << "" << "[oefenen]\nmodus=op maat\n" << ""
            << QStringList{"oefenen/modus=Op-Maat genegeerd: ongeldige waarde",
                           "oefenen/modus=op maat genegeerd: ongeldige waarde"};
        // The lock makes the system's vrij win over the user's valid op-maat.
        QTest::newRow("a locked mode keeps the system's")
            << "[oefenen]\nmodus=vrij\n[vergrendeld]\noefenen/modus=true\n" << "" << "[oefenen]\nmodus=op-maat\n"
            << "modus=vrij vast=oefenen/modus" << QStringList{};
        // Values merge per key: the user overrides the level, and the system's length stays
        // because the user did not set one.
        QTest::newRow("the user's value wins")
            << "[oefenen]\nniveau=2\nreeks=30\n" << "" << "[oefenen]\nniveau=1\n"
            << "niveau=1 reeks=30" << QStringList{};
        // The warning names the user's file by its path, so the fragment checks where the refused
        // value came from.
        QTest::newRow("a bad user value keeps the system's")
            << "[oefenen]\nreeks=20\n" << "" << "[oefenen]\nreeks=25\n"
            << "reeks=20" << QStringList{"/gebruiker/talmiro/zolvander.conf: oefenen/reeks=25"};
        // Only the locked key keeps the system's value; the unlocked geluiden still takes the
        // user's true.
        QTest::newRow("a locked key keeps the system's value")
            << "[oefenen]\nmuziek=false\ngeluiden=false\n[vergrendeld]\noefenen/muziek=true\n" << ""
            << "[oefenen]\nmuziek=true\ngeluiden=true\n"
            << "geluiden=true muziek=false vast=oefenen/muziek" << QStringList{};
        QTest::newRow("reading aloud")
            << "" << "" << "[oefenen]\nvoorlezen=true\nspreeksnelheid=-0.35\n"
            << "voorlezen=true spreeksnelheid=-0.35" << QStringList{};
        // Warnings come from both files; for the same key the system file's comes first, and -1.5
        // is out of range while -1 and 1 pass in the rows below.
        QTest::newRow("reading aloud, bad values")
            << "[oefenen]\nspreeksnelheid=nan\n" << "" << "[oefenen]\nvoorlezen=ja\nspreeksnelheid=-1.5\n"
            << "" << QStringList{"oefenen/spreeksnelheid=nan", "oefenen/spreeksnelheid=-1.5", "oefenen/voorlezen=ja"};
        // Locking reading aloud does not lock the rate, so the user's -1 is taken.
        QTest::newRow("reading aloud locked off by the school")
            << "[oefenen]\nvoorlezen=false\nspreeksnelheid=1\n[vergrendeld]\noefenen/voorlezen=true\n" << ""
            << "[oefenen]\nvoorlezen=true\nspreeksnelheid=-1\n"
            << "voorlezen=false spreeksnelheid=-1 vast=oefenen/voorlezen" << QStringList{};
        QTest::newRow("the rate locked by the school")
            << "[oefenen]\nspreeksnelheid=0.5\n[vergrendeld]\noefenen/spreeksnelheid=true\n" << ""
            << "[oefenen]\nvoorlezen=true\nspreeksnelheid=-1\n"
            << "voorlezen=true spreeksnelheid=0.5 vast=oefenen/spreeksnelheid" << QStringList{};
        // A lock without a system value still keeps the user's value out, leaving the game's
        // default.
        QTest::newRow("locked without a system value: the game's own")
            << "[vergrendeld]\nschool/links=true\n" << "" << "[school]\nlinks=true\n"
            << "vast=school/links" << QStringList{};
        // Only true locks a key; with false the user's 2 beats the system's 1.
        QTest::newRow("a lock set to false locks nothing")
            << "[oefenen]\nniveau=1\n[vergrendeld]\noefenen/niveau=false\n" << "" << "[oefenen]\nniveau=2\n"
            << "niveau=2" << QStringList{};
        // A lock's value must be true or false, and the key must be known; both faults are warned
        // in key order.
        QTest::newRow("bad locks")
            << "[vergrendeld]\noefenen/tempo=true\noefenen/reeks=misschien\n" << "" << "[oefenen]\nreeks=20\n"
            << "reeks=20"
            << QStringList{"vergrendeld/oefenen/reeks=misschien genegeerd: verwacht true of false",
                           "vergrendeld/oefenen/tempo=true genegeerd: onbekende sleutel"};
        // A lock group in the user's file is not read as locks but reported as an unknown key.
        QTest::newRow("the user cannot lock")
            << "[oefenen]\nniveau=2\n" << "" << "[vergrendeld]\noefenen/niveau=true\n"
            << "niveau=2" << QStringList{"vergrendeld/oefenen/niveau=true genegeerd: onbekende sleutel"};
        // The earlier system file gives the level, yet the later one's lock and value for the
        // length still apply over the user's 10.
        QTest::newRow("the first system folder wins over the later")
            << "[oefenen]\nniveau=2\n" << "[oefenen]\nniveau=1\nreeks=30\n[vergrendeld]\noefenen/reeks=true\n"
            << "[oefenen]\nreeks=10\n"
            << "niveau=2 reeks=30 vast=oefenen/reeks" << QStringList{};
        // Text from ';' on is dropped together with the spaces before it.
        QTest::newRow("comments after a value") << "" << "" << "[oefenen]\nniveau=2   ; tot 1000\nreeks=20;x\n"
                                                << "niveau=2 reeks=20" << QStringList{};
        // The comma stays part of the folder instead of splitting the value into a list.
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
        // The more important system file is listed first; the order of this list is what the row
        // about the first system folder depends on.
        for (const auto& [naam, tekst] : {std::pair{"systeem", systeem}, std::pair{"systeem2", systeem2}}) {
            const QString pad = map.filePath(QString(naam) + "/talmiro/zolvander.conf");
            if (!tekst.isEmpty()) QVERIFY(schrijf(pad, tekst));
            // A path is listed even when nothing was written to it, which tests that a missing
            // file is passed over.
            systeembestanden << pad;   // a missing one is simply skipped
        }
        const QString gebruikersbestand = map.filePath("gebruiker/talmiro/zolvander.conf");
        if (!gebruiker.isEmpty()) QVERIFY(schrijf(gebruikersbestand, gebruiker));

        const Settings s = readSettings(systeembestanden, gebruikersbestand);

        QCOMPARE(beschrijf(s), verwacht);
        // An exact count, so an extra warning fails as much as a missing one.
        QCOMPARE(s.warnings.size(), meldingen.size());
        for (int i = 0; i < meldingen.size(); ++i) {
            const QString& regel = s.warnings.at(i);
            // Pieces are matched by index, so the order of the expected pieces is part of the
            // check.
            QVERIFY2(regel.contains(meldingen.at(i)), qPrintable(regel));
            // Each line must start with the program's prefix and the file's full path, stay on one
            // line and hold no part of the test passwords.
            QVERIFY2(regel.startsWith("zolvander: " + map.path()) && regel.contains("zolvander.conf: "),
                     qPrintable(regel));
            QVERIFY(!regel.contains('\n'));
            QVERIFY(!regel.contains("geheim"));
        }
    }

    // No part of a password is ever shown or kept, whatever its characters
    // and wherever it stands: after the user, as password= in the query, or
    // in a database name libpq expands. PWX and QQQ mark its two halves.
    void wachtwoordNooitGetoond_data()
    {
        QTest::addColumn<QString>("adres");
        // Each password holds a URL delimiter or a percent escape (%2F for '/', %40 for '@'), any
        // of which can end a simple split early and leave the rest in view.
        const QStringList wachtwoorden{"PWX/QQQ", "PWX?QQQ", "PWX@QQQ", "PWX%QQQ", "PWX%2FQQQ", "PWX:QQQ",
                                       "PWX#QQQ", "PWX&QQQ", "PWX/QQQ@x?y", "PWX%40QQQ"};
        for (const QString& w : wachtwoorden) {
            QTest::newRow(qPrintable("na de gebruiker " + w)) << QString("postgresql://spel:%1@db.school/zolvander").arg(w);
            QTest::newRow(qPrintable("met poort " + w)) << QString("postgresql://spel:%1@db.school:5432/zolvander?sslmode=require").arg(w);
            QTest::newRow(qPrintable("in de vraag " + w))
                << QString("postgresql://spel@db.school/zolvander?password=%1&sslmode=require").arg(w);
            // Percent-decoded, the database name becomes a key=value string with its own password
            // entry, which libpq would expand.
            QTest::newRow(qPrintable("in de databanknaam " + w))
                << QString("postgresql://db.school/dbname%3Dzolvander%20password%3D%1").arg(w);
            // An empty user name before the colon, so the password is the only thing in front of
            // '@'.
            QTest::newRow(qPrintable("zonder gebruiker " + w)) << QString("postgresql://:%1@db.school/zolvander").arg(w);
        }
    }
    void wachtwoordNooitGetoond()
    {
        QFETCH(QString, adres);
        QTemporaryDir map;
        const QString gebruikersbestand = map.filePath("gebruiker/talmiro/zolvander.conf");
        QVERIFY(schrijf(gebruikersbestand, "[opslag]\nvoortgang=" + adres + "\n"));
        // No system files; the address is read from the user's file only.
        const Settings s = readSettings({}, gebruikersbestand);
        QStringList getoond = s.warnings;
        // Besides the warnings, the stored address and the place derived from it by
        // Voortgangsbestand are checked as well.
        getoond << s.progressStore << Voortgangsbestand(s.progressStore).plaats();
        // Something is said: taken without its password, or refused.
        QVERIFY(!s.warnings.isEmpty());
        // Both halves are searched for apart, so a password cut at a delimiter with its tail still
        // showing is caught too.
        for (const QString& regel : std::as_const(getoond))
            QVERIFY2(!regel.contains("PWX") && !regel.contains("QQQ"), qPrintable(regel));
    }

    // A mistyped key for the PIN, or any value that looks like its hash:
    // the line names the key, never the value.
    void pincodeNooitGetoond_data()
    {
        QTest::addColumn<QString>("regel");
        // The same hash is reused in every row, under different keys and in damaged forms.
        const QString hash = hashPin("4321", 1000);
        QTest::newRow("pinkode") << "[voortgang]\npinkode=" + hash;
        QTest::newRow("pincode in another group") << "[oefenen]\npincode=" + hash;
        QTest::newRow("a hash under any key") << "[school]\nlinks=" + hash;
        QTest::newRow("a damaged hash") << "[voortgang]\npincode=" + hash.left(30);
        // section('$', 1) keeps the text from after the first '$' on, dropping the hash's leading
        // field.
        QTest::newRow("a hash without its name") << "[voortgang]\npin=" + hash.section('$', 1);
    }
    void pincodeNooitGetoond()
    {
        QFETCH(QString, regel);
        QTemporaryDir map;
        const QString gebruikersbestand = map.filePath("gebruiker/talmiro/zolvander.conf");
        QVERIFY(schrijf(gebruikersbestand, regel + "\n"));
        const Settings s = readSettings({}, gebruikersbestand);
        // Exactly one warning per row: the single line is refused and reported.
        QCOMPARE(s.warnings.size(), 1);
        // The value is everything after the first '='.
        const QString waarde = regel.section('=', 1);
        // Neither the hash's last '$' field nor the value's first 12 characters may appear,
        // covering both ends of the hash.
        QVERIFY2(!s.warnings.at(0).contains(waarde.section('$', -1)) && !s.warnings.at(0).contains(waarde.left(12)),
                 qPrintable(s.warnings.at(0)));
        // The second line's key followed by =(niet getoond); for the row under school this is
        // links=(niet getoond).
        QVERIFY2(s.warnings.at(0).contains(regel.section('\n', 1).section('=', 0, 0) + "=(niet getoond)"),
                 qPrintable(s.warnings.at(0)));
    }

    // Files no school writes: too large, with bytes a terminal would act on
    // instead of showing. The game reads what it can and starts; its lines
    // on standard error show every odd character as an escape.
    void vreemdeBestanden_data()
    {
        QTest::addColumn<QByteArray>("inhoud");
        QTest::addColumn<QString>("verwacht");        // null: whatever the bytes make
        // Pieces, one line each; with a null `verwacht` the first lines only.
        QTest::addColumn<QStringList>("meldingen");

        const QByteArray goed = "[oefenen]\nniveau=2\n";
        // The padding makes the file exactly MaxSettingsSize bytes: 19 bytes of settings, spaces,
        // and a final newline, so the level is still read at the limit.
        const QByteArray tot = goed + QByteArray(MaxSettingsSize - goed.size() - 1, ' ') + '\n';
        QTest::newRow("64 KiB is read") << tot << "niveau=2" << QStringList{};
        // One byte over the limit and nothing is read, leaving an empty result and a single size
        // warning.
        QTest::newRow("one byte more is not")
            << tot + ' ' << "" << QStringList{"zolvander.conf: dit instellingenbestand is groter dan 64 KiB"};
        // The control bytes come back as \x escapes in the warning, and the value with them is
        // refused as a level.
        QTest::newRow("a terminal's escape")
            << QByteArray("[oefenen]\nniveau=\x1b[2J\x1b[31m\x07" "2\n") << ""
            << QStringList{"oefenen/niveau=\\x1b[2J\\x1b[31m\\x07" "2 genegeerd"};
        QTest::newRow("a control in a key")
            << QByteArray("[oefenen]\nniv\x08\x08\x08" "eau=2\n") << ""
            << QStringList{"oefenen/niv\\x08\\x08\\x08eau=2 genegeerd: onbekende sleutel"};
        // The expected piece ends before the bytes that are no UTF-8, so only the readability
        // checks in the test cover how they are shown.
        QTest::newRow("C1 controls, a direction override and bytes that are no UTF-8")
            << QByteArray("[oefenen]\nreeks=1\xc2\x9b" "2J\xe2\x80\xae" "01\xff\xfe\n") << ""
            << QStringList{"oefenen/reeks=1\\x9b2J\\u{202e}01"};
        // The value is random, so only the start of the first warning is fixed and the result is
        // not compared.
        for (quint32 zaad : {5u, 6u, 7u, 8u})
            QTest::newRow(qPrintable(QString("random values %1").arg(zaad)))
                << willekeurigeWaarden(zaad, 2) << QString() << QStringList{"oefenen/niveau="};
        // Nothing is expected of these rows; only the per-line checks in the test apply.
        for (quint32 zaad : {1u, 2u, 3u, 4u})
            QTest::newRow(qPrintable(QString("random bytes %1").arg(zaad)))
                << willekeurig(zaad, 8192) << QString() << QStringList{};
    }
    void vreemdeBestanden()
    {
        QFETCH(QByteArray, inhoud);
        QFETCH(QString, verwacht);
        QFETCH(QStringList, meldingen);
        QTemporaryDir map;
        const QString pad = map.filePath("talmiro/zolvander.conf");
        QVERIFY(schrijfBytes(pad, inhoud));

        // The file is passed as a system file with no user file.
        const Settings s = readSettings({pad}, {});

        // A null QString skips the exact checks, while the empty "" used by other rows is
        // compared.
        if (!verwacht.isNull()) {
            QCOMPARE(beschrijf(s), verwacht);
            QCOMPARE(s.warnings.size(), meldingen.size());
        }
        for (int i = 0; i < meldingen.size(); ++i)
            QVERIFY2(s.warnings.value(i).contains(meldingen.at(i)), qPrintable(s.warnings.join('\n')));
        for (const QString& regel : s.warnings) {
            QVERIFY(!regel.contains('\n'));
            // Encoded as the local terminal would receive it, no line may hold a control character
            // or bytes that are no UTF-8.
            const QString fout = onleesbaar(regel.toLocal8Bit());
            QVERIFY2(fout.isEmpty(), qPrintable(fout + ": " + printable(regel)));
            // printable leaves the line unchanged, so nothing in it still needs an escape.
            QVERIFY2(printable(regel) == regel, qPrintable(regel));
        }
    }

    // The program itself with such a file, as a child's account would start it:
    // a file of 100 MB is passed by at once, and what reaches standard error
    // has nothing unprintable. --voortgang-inrichten reads the settings and
    // ends without a display.
    void programma_data()
    {
        QTest::addColumn<QByteArray>("inhoud");
        // QFile::resize pads with zero bytes, so the small settings text is followed by up to 100
        // MiB of zeros.
        QTest::addColumn<qint64>("grootte");   // the file made this large with zeros, sparse
        QTest::addColumn<QString>("melding");
        QTest::newRow("100 MB") << QByteArray("[oefenen]\nniveau=2\n") << qint64(100) * 1024 * 1024
                                << "dit instellingenbestand is groter dan 64 KiB en wordt niet gelezen";
        QTest::newRow("random values") << willekeurigeWaarden(7, 2) << qint64(0) << "oefenen/niveau=";
        QTest::newRow("not a number") << QByteArray("[oefenen]\nschaal=nan\n") << qint64(0)
                                      << "oefenen/schaal=nan genegeerd: ongeldige waarde";
    }
    void programma()
    {
        QFETCH(QByteArray, inhoud);
        QFETCH(qint64, grootte);
        QFETCH(QString, melding);
        QTemporaryDir map;
        const QString pad = map.filePath("systeem/talmiro/zolvander.conf");
        QVERIFY(schrijfBytes(pad, inhoud));
        if (grootte) QVERIFY(QFile(pad).resize(grootte));

        // An empty environment plus these entries: home and user folders point into the temporary
        // folder, so only the written system file is read, and LANG makes the output UTF-8.
        QProcessEnvironment omgeving;
        omgeving.insert("HOME", map.filePath("thuis"));
        omgeving.insert("XDG_CONFIG_HOME", map.filePath("thuis/.config"));
        omgeving.insert("XDG_CONFIG_DIRS", map.filePath("systeem"));
        omgeving.insert("LANG", "C.UTF-8");
        QProcess p;
        p.setProcessEnvironment(omgeving);
        p.start(ZOLVANDER_BUILD_DIR "/zolvander", {"--voortgang-inrichten"});
        // The child is killed if it does not finish, so a hung program fails this row without
        // outliving the test.
        QVERIFY(p.waitForStarted(30000));
        const bool klaar = p.waitForFinished(60000);
        if (!klaar) p.kill();
        QVERIFY2(klaar, "still running after 60 s");
        const QByteArray fouten = p.readAllStandardError();
        QVERIFY2(fouten.contains(melding.toUtf8()), fouten.constData());
        const QString fout = onleesbaar(fouten);
        QVERIFY2(fout.isEmpty(), qPrintable(fout));
        // The start goes on to the program's own answer.
        QVERIFY2(fouten.contains("er is geen PostgreSQL-server ingesteld"), fouten.constData());
        // With no server set, the run is expected to end with exit code 1 after the no-server
        // message.
        QCOMPARE(p.exitCode(), 1);
    }

    // The example a school starts from reads without a complaint.
    void voorbeeld()
    {
        // The example is read as the user's file, with no system files.
        const Settings s = readSettings({}, ZOLVANDER_SOURCE_DIR "/packaging/zolvander.conf.example");
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join("\n")));
        // An exact comparison, so a key added to or dropped from the example shows up here.
        QCOMPARE(beschrijf(s), QString("niveau=1 reeks=10 geluiden=true muziek=true modus=vrij schaal=0 voorlezen=false "
                                      "spreeksnelheid=-0.2 links=true"));
    }

    // Qt's own search order: $XDG_CONFIG_HOME and $XDG_CONFIG_DIRS.
    void xdgFolders()
    {
        // The variables stay changed for the rest of the process; QtTest runs slots in declaration
        // order, so this last test affects none before it.
        qputenv("XDG_CONFIG_HOME", root.filePath("thuis").toUtf8());
        // Folders are separated by ':' and keep their order, which decides which system file wins.
        qputenv("XDG_CONFIG_DIRS", (root.filePath("a") + ":" + root.filePath("b")).toUtf8());
        QCOMPARE(userSettingsFile(), root.filePath("thuis/talmiro/zolvander.conf"));
        QCOMPARE(systemSettingsFiles(), (QStringList{root.filePath("a/talmiro/zolvander.conf"),
                                                     root.filePath("b/talmiro/zolvander.conf")}));
        qunsetenv("XDG_CONFIG_DIRS");
        // Without XDG_CONFIG_DIRS the list falls back to /etc/xdg, the XDG default.
        QVERIFY(systemSettingsFiles().contains("/etc/xdg/talmiro/zolvander.conf"));
    }
};

// The settings tests need no display, so a QCoreApplication without a GUI is enough.
QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
