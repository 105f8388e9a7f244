#include "progress/Voortgangsbestand.h"

#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

// The local SQLite file: its place on disk, its schema and SQLite's errors.

namespace {

// Each step brings the schema from its index to the next version. Later steps
// only add, so an older game can still write into a newer file.
const char* const Migraties[] = {
    // 0 -> 1
    "CREATE TABLE antwoord ("
    " nr INTEGER PRIMARY KEY,"
    " id TEXT NOT NULL UNIQUE,"
    " utc_ms INTEGER NOT NULL,"
    " tijdstip TEXT NOT NULL,"
    " naam TEXT NOT NULL,"
    " account TEXT NOT NULL,"
    " niveau INTEGER NOT NULL,"
    " reeks INTEGER NOT NULL,"
    " oefening INTEGER NOT NULL,"
    " soort INTEGER NOT NULL,"
    " vraag TEXT NOT NULL,"
    " uitkomst TEXT NOT NULL,"
    " antwoord TEXT NOT NULL,"
    " goed INTEGER NOT NULL,"
    " seconden REAL NOT NULL,"
    " punten INTEGER NOT NULL,"
    " uitwerking TEXT NOT NULL);"
    // One child's answers in time order, and the class view's counts, from the index alone.
    "CREATE INDEX antwoord_kind ON antwoord(naam, utc_ms, goed);"
    "CREATE INDEX antwoord_tijd ON antwoord(utc_ms);",
    // 1 -> 2: with a server, each answer waits here (0) until the server has
    // it (1); NULL: kept here only. An older game writes NULL.
    "ALTER TABLE antwoord ADD COLUMN verzonden INTEGER;"
    "CREATE INDEX antwoord_wacht ON antwoord(nr) WHERE verzonden = 0;",
    // 2 -> 3: the practice mode, "vrij" or "op-maat"; NULL (rows from before,
    // an older game) is "vrij".
    "ALTER TABLE antwoord ADD COLUMN modus TEXT;",
};
static_assert(std::size(Migraties) == Voortgangsbestand::Schemaversie);

} // namespace

Voortgangsbestand::Toestand Voortgangsbestand::soort(const QSqlError& fout)
{
    bool getal = false;
    const int code = fout.nativeErrorCode().toInt(&getal) & 0xff;
    if (!getal) return Toestand::Anders;
    switch (code) {
    case 5:   // SQLITE_BUSY
    case 6:   // SQLITE_LOCKED
        return Toestand::Bezet;
    case 8:   // SQLITE_READONLY
        return Toestand::Alleenlezen;
    case 13:  // SQLITE_FULL
        return Toestand::Vol;
    case 11:  // SQLITE_CORRUPT
    case 26:  // SQLITE_NOTADB
        return Toestand::Beschadigd;
    default:
        return Toestand::Anders;
    }
}

bool Voortgangsbestand::plaatsVeilig()
{
    // Looked at with lstat() only: nothing is opened, so a pipe or device
    // cannot block, and a link is seen as a link.
    const QByteArray pad = QFile::encodeName(QFileInfo(pad_).absoluteFilePath());
    // A folder on the way that is a link made by another account: that
    // account chooses where the answers go and who may change them.
    const uid_t ik = ::geteuid();
    for (qsizetype eind = pad.indexOf('/', 1); eind > 0; eind = pad.indexOf('/', eind + 1)) {
        struct stat st;
        const QByteArray map = pad.left(eind);
        if (::lstat(map.constData(), &st) == 0 && S_ISLNK(st.st_mode) && st.st_uid != ik && st.st_uid != 0) {
            toestand_ = Toestand::Link;
            fout_ = QStringLiteral("de map %1 is een symbolische koppeling van een andere gebruiker")
                        .arg(QFile::decodeName(map));
            return false;
        }
    }
    QStringList delen{QString()};
    for (const char* bij : Bijbestanden) delen << QLatin1String(bij);
    for (const QString& bij : std::as_const(delen)) {
        struct stat st;
        const QByteArray deel = pad + QFile::encodeName(bij);
        if (::lstat(deel.constData(), &st) != 0) continue;   // not there: SQLite makes it
        if (S_ISLNK(st.st_mode)) {
            toestand_ = Toestand::Link;
            fout_ = QStringLiteral("symbolische koppeling: ") + QFile::decodeName(deel);
            return false;
        }
        if (bij.isEmpty() && S_ISDIR(st.st_mode)) {
            toestand_ = Toestand::Map;
            fout_ = QStringLiteral("dit is een map");
            return false;
        }
        if (!S_ISREG(st.st_mode)) {
            toestand_ = Toestand::Vreemd;
            fout_ = QStringLiteral("geen gewoon bestand: ") + QFile::decodeName(deel);
            return false;
        }
    }
    return true;
}

bool Voortgangsbestand::inhoudVertrouwd()
{
    // The game's own: the table antwoord and indexes on it, the window's note
    // of joined spellings (samenvoeging), and SQLite's own (sqlite_sequence,
    // sqlite_stat1, automatic indexes).
    QSqlQuery q(database());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"
                               " AND NOT (type = 'table' AND name IN ('antwoord', 'samenvoeging'))"
                               " AND NOT (type = 'index' AND tbl_name = 'antwoord') LIMIT 1"))) {
        mislukt(q.lastError());
        return false;
    }
    if (!q.next()) return true;
    toestand_ = Toestand::Onvertrouwd;
    fout_ = QStringLiteral("%1 %2, die het spel niet maakte").arg(q.value(0).toString(), q.value(1).toString());
    return false;
}

bool Voortgangsbestand::openBestand()
{
    // A link could send the writes anywhere the game may write; a folder
    // would only give odd errors; a pipe would hold the game up. All are
    // refused before SQLite sees them.
    if (pad_.isEmpty()) {
        toestand_ = Toestand::Anders;
        fout_ = QStringLiteral("er is geen map om de voortgang in te bewaren");
        return false;
    }
    const QFileInfo info(pad_);
    if (!plaatsVeilig()) return false;
    if (!info.exists() && wijze == Wijze::Bestaand) {
        toestand_ = Toestand::Ontbreekt;
        fout_ = QStringLiteral("het bestand bestaat nog niet");
        return false;
    }
    if (!info.exists() && !maakAan()) return false;
    const QFileInfo map(info.absolutePath());
    if (!map.isDir()) {
        toestand_ = Toestand::Anders;
        fout_ = QStringLiteral("de map bestaat niet");
        return false;
    }
    if (wijze == Wijze::Aanmaken) {
        // Leftovers of a copy that died while making the file, also once it exists.
        removeStaleTemporaries(pad_, 5 * 60);
        // SQLite would open a file it may not write read-only and then make
        // side files of its own that lock out the file's owner: refused first.
        for (const char* bijbestand : {"", "-wal", "-shm", "-journal"}) {
            const QFileInfo deel(pad_ + QLatin1String(bijbestand));
            if (deel.exists() && !deel.isWritable()) {
                toestand_ = Toestand::Alleenlezen;
                fout_ = QStringLiteral("geen schrijfrecht op ") + deel.filePath();
                return false;
            }
        }
        if (!map.isWritable()) {
            toestand_ = Toestand::Alleenlezen;
            fout_ = QStringLiteral("geen schrijfrecht in de map ") + map.filePath();
            return false;
        }
    }
    // WAL needs its side files beside the database; a window may still read
    // what it cannot change.
    alleenLezen_ = wijze == Wijze::Bestaand && (!info.isWritable() || !map.isWritable());

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), verbinding);
    if (!db.isValid()) {
        toestand_ = Toestand::Anders;
        fout_ = QStringLiteral("het stuurprogramma QSQLITE ontbreekt (Debian: libqt6sql6-sqlite)");
        return false;
    }
    db.setDatabaseName(pad_);
    // A short wait: the game never keeps a child waiting on another program.
    db.setConnectOptions(alleenLezen_ ? QStringLiteral("QSQLITE_BUSY_TIMEOUT=100;QSQLITE_OPEN_READONLY")
                                      : QStringLiteral("QSQLITE_BUSY_TIMEOUT=100"));
    if (!db.open()) {
        mislukt(db.lastError());
        return false;
    }
    QSqlError fout;
    // Checked before anything is written, so no foreign trigger ever runs;
    // a schema that calls functions is not trusted either way.
    if (!voerUit(db, QStringLiteral("PRAGMA trusted_schema=OFF"), &fout)) {
        mislukt(fout);
        return false;
    }
    if (!inhoudVertrouwd()) return false;
    if (!alleenLezen_) {
        // Every answer reaches the disk before its message box: full syncs of the log.
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL"))) {
            mislukt(q.lastError());
            return false;
        }
        q.finish();
        if (!voerUit(db, QStringLiteral("PRAGMA synchronous=FULL"), &fout) || !migreer()) {
            if (fout.isValid()) mislukt(fout);
            return false;
        }
    } else {
        // Reading shows whether the file is a database at all.
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !q.next()) {
            mislukt(q.lastError());
            // A log that cannot be opened beside it is still the folder's fault.
            if (toestand_ == Toestand::Anders) toestand_ = Toestand::Alleenlezen;
            return false;
        }
    }
    toestand_ = Toestand::Open;
    return true;
}

bool Voortgangsbestand::maakAan()
{
    // Made whole under another name and put in place in one step, so no
    // empty file is ever left; its permissions (0666 less the umask) and
    // group (a set-group-ID folder's) pass to the side files SQLite makes
    // beside it later, so every account of a class may write all three.
    bool gevuld = true;
    QString fout;
    const auto vul = [this, &gevuld](const QString& tijdelijk, QString* waarom) {
        {
            Voortgangsbestand nieuw(tijdelijk, Wijze::Aanmaken);
            gevuld = nieuw.open();
            if (!gevuld) {
                toestand_ = nieuw.toestand_;
                fout_ = *waarom = nieuw.fout_;
            }
        }
        for (const char* bijbestand : {"-wal", "-shm", "-journal"}) QFile::remove(tijdelijk + QLatin1String(bijbestand));
        return gevuld;
    };
    // Leftovers of a copy that died while making it; a making takes moments.
    removeStaleTemporaries(pad_, 5 * 60);
    if (createFileOnce(pad_, vul, &fout)) return true;
    if (gevuld) {
        // The file or its folder could not be made: the system's reason.
        bool vol = false;
        const QString reden = whyNoNewFile(QFileInfo(pad_).absolutePath(), &vol);
        toestand_ = vol ? Toestand::Vol : Toestand::Anders;
        fout_ = reden.isEmpty() ? fout : reden;
    }
    return false;
}

bool Voortgangsbestand::migreer()
{
    QSqlDatabase db = database();
    QSqlError fout;
    const auto versie = [&db, &fout](int* v) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next()) {
            fout = q.lastError();
            return false;
        }
        *v = q.value(0).toInt();
        q.finish();   // a statement left running would stop the commit
        return true;
    };
    int v = 0;
    if (!versie(&v)) {
        mislukt(fout);
        return false;
    }
    if (v >= Schemaversie) return true;
    // Another copy of the game may be doing the same: the write lock first,
    // then look again.
    if (!voerUit(db, QStringLiteral("BEGIN IMMEDIATE"), &fout)) {
        mislukt(fout);
        return false;
    }
    bool gelukt = versie(&v);
    for (; gelukt && v < Schemaversie; ++v) {
        const QStringList stappen = QString::fromLatin1(Migraties[v]).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const QString& stap : stappen)
            if (!(gelukt = voerUit(db, stap, &fout))) break;
    }
    if (gelukt) gelukt = voerUit(db, QStringLiteral("PRAGMA user_version=%1").arg(Schemaversie), &fout);
    if (gelukt) gelukt = voerUit(db, QStringLiteral("COMMIT"), &fout);
    if (!gelukt) {
        QSqlError ongedaan;
        voerUit(db, QStringLiteral("ROLLBACK"), &ongedaan);
        mislukt(fout);
    }
    return gelukt;
}

QString Voortgangsbestand::meldingBestand() const
{
    const QString p = QDir::toNativeSeparators(pad_);
    switch (toestand_) {
    case Toestand::Open:
        return alleenLezen_ ? QStringLiteral("In het voortgangsbestand %1 of in zijn map kan niet geschreven "
                                             "worden. De gegevens kunnen alleen bekeken worden; nieuwe "
                                             "antwoorden worden niet bewaard en wissen kan niet.").arg(p)
                            : QString();
    case Toestand::Ontbreekt:
        return QStringLiteral("Er zijn nog geen antwoorden bewaard: %1 bestaat nog niet.").arg(p);
    case Toestand::Map:
        return QStringLiteral("Op de plaats van het voortgangsbestand %1 staat een map. Verwijder of hernoem "
                              "die map; tot dan worden de antwoorden niet bewaard.").arg(p);
    case Toestand::Link:
        return QStringLiteral("Het voortgangsbestand %1 is een symbolische koppeling. Zo'n koppeling wordt "
                              "om veiligheidsredenen niet gevolgd; vervang ze door een gewoon bestand. Tot "
                              "dan worden de antwoorden niet bewaard.").arg(p);
    case Toestand::Alleenlezen:
        return QStringLiteral("In het voortgangsbestand %1 of in zijn map kan niet geschreven worden. "
                              "Nieuwe antwoorden worden niet bewaard.").arg(p);
    case Toestand::Bezet:
        return QStringLiteral("Het voortgangsbestand %1 is in gebruik door een ander programma. Sluit dat "
                              "programma en open dit venster opnieuw.").arg(p);
    case Toestand::Beschadigd:
        return QStringLiteral("Het voortgangsbestand %1 is beschadigd of is geen voortgangsbestand. Hernoem "
                              "het of zet het opzij; het spel begint dan een nieuw bestand.").arg(p);
    case Toestand::Vol:
        return QStringLiteral("Op de schijf van het voortgangsbestand %1 is geen plaats meer (%2).").arg(p, fout_);
    case Toestand::Vreemd:
        return QStringLiteral("Naast of op de plaats van het voortgangsbestand %1 staat iets dat geen gewoon bestand "
                              "is (%2), bijvoorbeeld een pijp. Het wordt niet geopend; verwijder het. Tot dan worden "
                              "de antwoorden niet gelezen of bewaard.").arg(p, fout_);
    case Toestand::Onvertrouwd:
        return QStringLiteral("Het voortgangsbestand %1 wordt niet gebruikt: het bevat een %2. Zoiets kan "
                              "antwoorden veranderen of wissen; zet het bestand opzij. Tot dan worden de antwoorden "
                              "apart bewaard.").arg(p, fout_);
    case Toestand::Onbereikbaar:
    case Toestand::Geweigerd:
    case Toestand::NietIngericht:
    case Toestand::Anders:
        break;
    }
    return QStringLiteral("Het voortgangsbestand %1 kan niet geopend worden (%2).").arg(p, fout_);
}

