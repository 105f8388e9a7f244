/*
 * Reads the school's INI settings files into one Settings value. readSettings runs readFile over
 * each system file from least to most important, then over the user's file. readFile looks each
 * key up in the fixed table from knownKeys, whose take functions check and store the value. System
 * files may lock keys through the vergrendeld/ group, and those locks keep the user's file from
 * changing them. Every rejected entry becomes a warning line, with its value made printable or
 * hidden when it may be a PIN hash.
 */
#include "shell/settings.h"

#include "platform/pincode.h"
#include "progress/pguri.h"
#include "toolkit/scale.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// The same relative path is joined to every XDG configuration folder, the system's and the user's.
const QString FileName = QStringLiteral("talmiro/zolvander.conf");
// QSettings returns a key in the [vergrendeld] group as "vergrendeld/oefenen/niveau", so cutting
// off this prefix leaves the key being locked.
const QString LockGroup = QStringLiteral("vergrendeld/");

// Only the exact lowercase words are accepted; "True", "1" or "yes" give nullopt, which readFile
// reports as an invalid value.
std::optional<bool> parseBool(const QString& value)
{
    if (value == QLatin1String("true")) return true;
    if (value == QLatin1String("false")) return false;
    return std::nullopt;
}

// The text must read as an int that is in `allowed`: for the series length "20" gives 20, while
// "25" or "twenty" give nullopt.
std::optional<int> parseChoice(const QString& value, std::initializer_list<int> allowed)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    if (ok && std::find(allowed.begin(), allowed.end(), number) != allowed.end()) return number;
    return std::nullopt;
}

// Takes a value into the settings; false when the value is not one the key allows.
using Take = std::function<bool(const QString& value, Settings& settings)>;

// name is the key as QSettings reports it, group and key joined by a slash.
struct Key {
    QString name;
    Take take;
};

const std::vector<Key>& knownKeys()
{
    // Built once, on the first call, and shared by every lookup after that.
    static const std::vector<Key> keys{
        {QStringLiteral("oefenen/niveau"),
         [](const QString& v, Settings& s) { return bool(s.level = parseChoice(v, {1, 2})); }},
        {QStringLiteral("oefenen/reeks"),
         [](const QString& v, Settings& s) { return bool(s.seriesLength = parseChoice(v, {10, 20, 30})); }},
        {QStringLiteral("oefenen/geluiden"),
         [](const QString& v, Settings& s) { return (s.sounds = parseBool(v)).has_value(); }},
        {QStringLiteral("oefenen/muziek"),
         [](const QString& v, Settings& s) { return (s.music = parseBool(v)).has_value(); }},
        {QStringLiteral("oefenen/modus"),
         [](const QString& v, Settings& s) { return (s.mode = ModusUit(v)).has_value(); }},
        {QStringLiteral("oefenen/schaal"),
         [](const QString& v, Settings& s) { return (s.scale = parseScale(v)).has_value(); }},
        {QStringLiteral("oefenen/voorlezen"),
         [](const QString& v, Settings& s) { return (s.readAloud = parseBool(v)).has_value(); }},
        {QStringLiteral("oefenen/spreeksnelheid"),
         [](const QString& v, Settings& s) {
             // Accepts -1 to 1 inclusive, so "0.5" is kept and "1.5" is refused.
             bool ok = false;
             const double rate = v.toDouble(&ok);
             // The comparison also turns nan away.
             if (!ok || !(rate >= -1 && rate <= 1)) return false;
             s.speechRate = rate;
             return true;
         }},
        {QStringLiteral("opslag/scores"),
         [](const QString& v, Settings& s) {
             // Relative to what? The game may be started from any folder.
             if (v.isEmpty() || !QDir::isAbsolutePath(v)) return false;
             // Normalised, so "/srv//scores/" is stored as "/srv/scores".
             s.scoresFolder = QDir::cleanPath(v);
             return true;
         }},
        {QStringLiteral("opslag/voortgang"),
         [](const QString& v, Settings& s) {
             // A postgresql URI must parse, and it is stored without its password; readFile warns
             // separately when one was given.
             if (isPgUri(v)) {
                 if (!parsePgUri(v).valid) return false;
                 s.progressStore = withoutPassword(v);
                 return true;
             }
             // A file path must be absolute and must not be an existing folder; a file that does
             // not exist yet passes.
             if (v.isEmpty() || !QDir::isAbsolutePath(v) || QFileInfo(v).isDir()) return false;
             s.progressStore = v;
             return true;
         }},
        {QStringLiteral("voortgang/pincode"),
         [](const QString& v, Settings& s) {
             // Only a stored hash in the form pincode.h recognises is accepted; a plain PIN is
             // refused.
             if (!isPinHash(v)) return false;
             s.progressPin = v;
             return true;
         }},
        {QStringLiteral("school/links"),
         [](const QString& v, Settings& s) { return (s.links = parseBool(v)).has_value(); }},
        {QStringLiteral("school/klaslijst"),
         [](const QString& v, Settings& s) {
             if (v.isEmpty() || !QDir::isAbsolutePath(v)) return false;
             s.classList = QDir::cleanPath(v);
             return true;
         }},
        {QStringLiteral("school/naam-uit-lijst"),
         [](const QString& v, Settings& s) { return (s.nameFromList = parseBool(v)).has_value(); }},
    };
    return keys;
}

// A linear search of the table. nullptr makes readFile report an unknown key, and it also refuses
// a lock on an unknown key.
const Key* findKey(const QString& name)
{
    for (const Key& key : knownKeys())
        if (key.name == name) return &key;
    return nullptr;
}

// INI values with a comma come back as a list; the file meant one text.
QString textOf(const QVariant& value)
{
    // An unquoted comma makes QSettings split a value into a list, which is joined back with
    // commas; only a single text is trimmed.
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(QLatin1Char(','));
    return value.toString().trimmed();
}

// A value that may be a PIN's hash (under a mistyped key too, pinkode=):
// never printed, since a short PIN is found from it offline.
bool mayBePinHash(const QString& key, const QString& value)
{
    // Deliberately broad: any key with "pin" or "code" in it, a value with "pbkdf2" or with two or
    // more '$', or a recognised hash. Values under voortgang/pincode are therefore never shown.
    return key.contains(QLatin1String("pin"), Qt::CaseInsensitive) || key.contains(QLatin1String("code"), Qt::CaseInsensitive)
           || value.contains(QLatin1String("pbkdf2"), Qt::CaseInsensitive) || value.count(QLatin1Char('$')) >= 2
           || isPinHash(value);
}

void warn(Settings& settings, const QString& file, const QString& key, const QString& value, const QString& why)
{
    // A value that is shown goes through redactedForMessage first and printable after it.
    const QString shown = mayBePinHash(key, value) ? QStringLiteral("(niet getoond)") : printable(redactedForMessage(value));
    settings.warnings << QStringLiteral("zolvander: %1: %2=%3 genegeerd: %4").arg(printable(file), printable(key), shown, why);
}

// Applies one file's values; `locked` keys are skipped, `locks` collects the
// file's own locks when it may set them.
void readFile(const QString& path, Settings& settings, const QSet<QString>& locked, QSet<QString>* locks)
{
    const QFileInfo info(path);
    // A missing path, an empty path or a folder is skipped without a warning.
    if (path.isEmpty() || !info.isFile()) return;
    // Qt reads the whole file into memory before the first key.
    if (info.size() > MaxSettingsSize) {
        // With MaxSettingsSize at 64 * 1024 bytes, the message names 64 KiB.
        settings.warnings << QStringLiteral("zolvander: %1: dit instellingenbestand is groter dan %2 KiB en wordt "
                                            "niet gelezen")
                                 .arg(printable(path))
                                 .arg(MaxSettingsSize / 1024);
        return;
    }
    QSettings file(path, QSettings::IniFormat);
    if (file.status() != QSettings::NoError) {
        settings.warnings << QStringLiteral("zolvander: %1: dit instellingenbestand kan niet gelezen worden").arg(printable(path));
        return;
    }
    // Lock entries are read only when `locks` is given, which is for system files. In the user's
    // file a vergrendeld/ key reaches findKey and is reported as unknown.
    for (const QString& key : file.allKeys()) {
        // Qt warns about an empty key on its own line; it is unknown anyway.
        const QString value = key.isEmpty() ? QString() : textOf(file.value(key));
        if (locks && key.startsWith(LockGroup)) {
            const QString target = key.mid(LockGroup.size());
            const std::optional<bool> on = parseBool(value);
            if (!findKey(target)) warn(settings, path, key, value, QStringLiteral("onbekende sleutel"));
            else if (!on) warn(settings, path, key, value, QStringLiteral("verwacht true of false"));
            else if (*on) locks->insert(target);
            continue;
        }
        const Key* known = findKey(key);
        if (!known) {
            warn(settings, path, key, value, QStringLiteral("onbekende sleutel"));
            continue;
        }
        // A locked key is skipped without a warning and keeps the value from the system files.
        if (locked.contains(key)) continue;
        // The value is parsed into a copy because a failing take still overwrites its field with
        // nullopt. With niveau=2 in a system file and niveau=5 in the user's file, the copy is
        // dropped and 2 stays.
        Settings attempt = settings;
        if (!known->take(value, attempt)) {
            warn(settings, path, key, value, QStringLiteral("ongeldige waarde"));
            continue;
        }
        settings = attempt;
        // The warning about a password comes only after the value is accepted, and it names the
        // key but not the value.
        if (isPgUri(value) && parsePgUri(value).hadPassword)
            settings.warnings << QStringLiteral("zolvander: %1: het wachtwoord in %2 wordt genegeerd: een wachtwoord "
                                                "hoort in het wachtwoordbestand van PostgreSQL (~/.pgpass of "
                                                "PGPASSFILE), niet in dit bestand")
                                     .arg(printable(path), key);
    }
}

} // namespace

std::optional<double> parseScale(const QString& text)
{
    // 0 is how Settings.scale records "auto".
    if (text == QLatin1String("auto")) return 0.0;
    bool ok = false;
    const double factor = text.toDouble(&ok);
    // Beyond these the game no longer fits a school screen or cannot be read;
    // Qt reads "nan" and "inf" as numbers, which no comparison keeps out.
    if (!ok || !std::isfinite(factor) || factor < MinScale || factor > MaxScale) return std::nullopt;
    return factor;
}

QString printable(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    // The text is walked by code point, so a character outside the BMP is checked as one
    // character.
    for (const char32_t c : text.toUcs4()) {
        switch (QChar::category(c)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Other_PrivateUse:
        case QChar::Other_NotAssigned:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            shown += c < 0x100 ? QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'))
                               : QStringLiteral("\\u{%1}").arg(uint(c), 4, 16, QLatin1Char('0'));
            break;
        default:
            shown += QString::fromUcs4(&c, 1);
        }
    }
    return shown;
}

Settings readSettings(const QStringList& systemFiles, const QString& userFile)
{
    Settings settings;
    QSet<QString> locks;
    // The least important first, so that a more important file overwrites it.
    for (auto file = systemFiles.crbegin(); file != systemFiles.crend(); ++file)
        readFile(*file, settings, {}, &locks);
    // The user's file is read last, so it wins wherever it is not locked, and it cannot add locks.
    readFile(userFile, settings, locks, nullptr);
    settings.locked = locks;
    return settings;
}

QStringList systemSettingsFiles()
{
    QStringList files;
    // On the XDG rules the user's folder comes first, followed by the system folders in order of
    // importance.
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    // The first is the user's own.
    if (!folders.isEmpty()) folders.removeFirst();
    for (const QString& folder : folders) files << folder + QLatin1Char('/') + FileName;
    return files;
}

QString userSettingsFile()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Empty when Qt finds no writable folder; readFile then returns at once and only the system
    // files count.
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + FileName;
}
