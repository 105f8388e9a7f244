#include "progress/Voortgangsbestand.h"

#include "progress/pguri.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

// A school's PostgreSQL server: its schema, the roles' rights, its errors.

namespace {

// The server's schema: the same columns, nr numbering arrivals. Each step may
// run again without harm.
const char* const Servermigraties[] = {
    // 0 -> 1
    "CREATE TABLE IF NOT EXISTS antwoord ("
    " nr BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,"
    " id TEXT NOT NULL UNIQUE,"
    " utc_ms BIGINT NOT NULL,"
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
    " seconden DOUBLE PRECISION NOT NULL,"
    " punten INTEGER NOT NULL,"
    " uitwerking TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS antwoord_kind ON antwoord(naam, utc_ms, goed);"
    "CREATE INDEX IF NOT EXISTS antwoord_tijd ON antwoord(utc_ms);",
    // 1 -> 2: the game's role cannot fill the server with huge texts. Each
    // bound is above what the game can write (a name of the score file, an
    // answer box's 32767 characters); rows from before are left alone.
    "ALTER TABLE antwoord DROP CONSTRAINT IF EXISTS antwoord_lengte;"
    "ALTER TABLE antwoord ADD CONSTRAINT antwoord_lengte CHECK ("
    " char_length(id) <= 64 AND char_length(tijdstip) <= 40 AND char_length(naam) <= 255"
    " AND char_length(account) <= 256 AND char_length(vraag) <= 200 AND char_length(uitkomst) <= 40"
    " AND char_length(antwoord) <= 32767 AND char_length(uitwerking) <= 4000) NOT VALID;",
    // 2 -> 3: the practice mode; NULL is "vrij", as from an older game.
    "ALTER TABLE antwoord ADD COLUMN IF NOT EXISTS modus TEXT;"
    "ALTER TABLE antwoord DROP CONSTRAINT IF EXISTS antwoord_modus;"
    "ALTER TABLE antwoord ADD CONSTRAINT antwoord_modus CHECK (char_length(modus) <= 16) NOT VALID;",
};
static_assert(std::size(Servermigraties) == Voortgangsbestand::Serverschemaversie);

// What the game's role may read, apart from the table it may only add to:
// one child's answers as numbers (no texts, no other child's rows) for the
// "op maat" mode on any computer of the school. Made or replaced at every
// set-up, each statement on its own; the function runs with its owner's
// rights, so the role needs no SELECT on the table. Names match as the game
// matches them, case aside (lower(), through the index made for it).
const char* const Geschiedenisstappen[] = {
    "CREATE INDEX IF NOT EXISTS antwoord_kind_gevouwen ON antwoord (lower(naam), utc_ms)",
    "CREATE OR REPLACE FUNCTION zolvander_geschiedenis(kind TEXT)"
    " RETURNS TABLE (utc_ms BIGINT, niveau INTEGER, soort INTEGER, goed INTEGER, seconden DOUBLE PRECISION,"
    " op_maat INTEGER, reeks INTEGER, oefening INTEGER)"
    " LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$"
    " SELECT a.utc_ms, a.niveau, a.soort, a.goed, a.seconden, CASE WHEN a.modus = 'op-maat' THEN 1 ELSE 0 END,"
    " a.reeks, a.oefening FROM public.antwoord a"
    " WHERE lower(a.naam) = lower(kind) AND char_length(kind) BETWEEN 1 AND 255 ORDER BY a.utc_ms, a.nr $f$",
    "REVOKE ALL ON FUNCTION zolvander_geschiedenis(TEXT) FROM PUBLIC",
};

// Short waits: the game's sending runs off the screen's thread, but an adult
// at the window should not wait long either. libpq's least connect timeout is 2 s.
const QList<std::pair<QString, QString>> Serverstandaard{
    {QStringLiteral("connect_timeout"), QStringLiteral("2")},
    {QStringLiteral("options"), QStringLiteral("-c statement_timeout=10000 -c client_min_messages=warning")},
    {QStringLiteral("application_name"), QStringLiteral("zolvander")},
    // A connection whose network went away fails in seconds, not minutes.
    {QStringLiteral("tcp_user_timeout"), QStringLiteral("5000")},
};

// The window reads within 3 s or says why: a second for a lock, two and a
// half for a statement.
const QList<std::pair<QString, QString>> Vensterstandaard = [] {
    QList<std::pair<QString, QString>> standaard = Serverstandaard;
    for (auto& [sleutel, waarde] : standaard)
        if (sleutel == QLatin1String("options"))
            waarde = QStringLiteral("-c statement_timeout=2500 -c lock_timeout=1000 -c client_min_messages=warning");
    return standaard;
}();

} // namespace

Voortgangsbestand::Toestand Voortgangsbestand::soortServer(const QSqlError& fout)
{
    const QString code = fout.nativeErrorCode();
    if (code == QLatin1String("42P01") || code == QLatin1String("3F000")) return Toestand::NietIngericht;
    if (code == QLatin1String("42501") || code.startsWith(QLatin1String("28"))) return Toestand::Geweigerd;
    // Waited for a lock or for too long: the window's short bounds.
    if (code == QLatin1String("55P03") || code == QLatin1String("57014")) return Toestand::Bezet;
    // No state at all: the connection itself failed or broke off.
    if (code.isEmpty() || code.startsWith(QLatin1String("08")) || code.startsWith(QLatin1String("57P"))
        || fout.type() == QSqlError::ConnectionError)
        return Toestand::Onbereikbaar;
    return Toestand::Anders;
}

bool Voortgangsbestand::openServer(bool alsBeheerder)
{
    const PgAddress adres = parsePgUri(pad_);
    if (!adres.valid) {
        toestand_ = Toestand::Anders;
        fout_ = QStringLiteral("ongeldig adres: ") + adres.error;
        return false;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), verbinding);
    if (!db.isValid()) {
        toestand_ = Toestand::Anders;
        fout_ = QStringLiteral("het stuurprogramma QPSQL ontbreekt (Debian: libqt6sql6-psql)");
        return false;
    }
    // Everything goes to libpq as its own keywords; a password never does:
    // libpq finds it in ~/.pgpass, PGPASSFILE or a service file.
    // An adult at the window hears within seconds that a table is locked or slow.
    db.setConnectOptions(adres.connectOptions(wijze == Wijze::Bestaand && !alsBeheerder ? Vensterstandaard : Serverstandaard,
                                              alsBeheerder));
    if (!db.open()) {
        mislukt(db.lastError());
        if (toestand_ == Toestand::Anders || toestand_ == Toestand::NietIngericht) toestand_ = Toestand::Onbereikbaar;
        return false;
    }
    if (wijze == Wijze::Bestaand && !alsBeheerder) {
        // The window's role may read; whether it may also wipe decides the
        // button. A missing table shows here too.
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.prepare(QStringLiteral("SELECT has_table_privilege('antwoord', 'DELETE')")) || !q.exec() || !q.next()) {
            mislukt(q.lastError());
            return false;
        }
        alleenLezen_ = !q.value(0).toBool();
    }
    toestand_ = Toestand::Open;
    return true;
}

bool Voortgangsbestand::richtIn(QStringList* rollen)
{
    inrichter = true;
    sluit();
    fout_.clear();
    if (!server) {
        toestand_ = Toestand::Anders;
        fout_ = QStringLiteral("er is geen server ingesteld");
        return false;
    }
    if (!openServer(true)) return false;
    QSqlDatabase db = database();
    QSqlError fout;
    const auto stap = [&db, &fout](const QString& sql) { return voerUit(db, sql, &fout); };
    // Two at once wait for each other; the rest only adds what is missing.
    bool gelukt = stap(QStringLiteral("BEGIN")) && stap(QStringLiteral("SELECT pg_advisory_xact_lock(20261217)"))
                  && stap(QStringLiteral("CREATE TABLE IF NOT EXISTS zolvander_schema (versie INTEGER NOT NULL)"));
    int versie = 0;
    if (gelukt) {
        QSqlQuery q(db);
        gelukt = q.exec(QStringLiteral("SELECT coalesce(max(versie), 0) FROM zolvander_schema")) && q.next();
        if (gelukt) versie = q.value(0).toInt();
        else fout = q.lastError();
    }
    for (int v = versie; gelukt && v < Serverschemaversie; ++v) {
        const QStringList stappen = QString::fromLatin1(Servermigraties[v]).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const QString& sql : stappen)
            if (!(gelukt = stap(sql))) break;
    }
    if (gelukt && versie < Serverschemaversie) {
        QSqlQuery q(db);
        gelukt = q.prepare(QStringLiteral("INSERT INTO zolvander_schema (versie) VALUES (?)"));
        q.addBindValue(Serverschemaversie);
        if (!(gelukt = gelukt && q.exec())) fout = q.lastError();
    }
    // The game's role only adds answers; the window's only reads. Wiping
    // from the window needs DELETE, which a school grants itself if it wants.
    const std::pair<const char*, const char*> rechten[] = {{RolSpel, "INSERT"}, {RolVoortgang, "SELECT"}};
    for (const auto& [rol, recht] : rechten) {
        if (!gelukt) break;
        QSqlQuery q(db);
        gelukt = q.prepare(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = ?"));
        q.addBindValue(QString::fromLatin1(rol));
        if (!(gelukt = gelukt && q.exec() && q.next())) {
            fout = q.lastError();
            break;
        }
        if (q.value(0).toInt() == 0) continue;
        gelukt = stap(QStringLiteral("GRANT %1 ON antwoord TO %2").arg(QLatin1String(recht), QLatin1String(rol)));
        if (gelukt && rollen) *rollen << QStringLiteral("%1 (%2)").arg(QLatin1String(rol), QLatin1String(recht));
    }
    for (const char* sql : Geschiedenisstappen) {
        if (!gelukt) break;
        gelukt = stap(QString::fromLatin1(sql));
    }
    // The game's role may call the reading functions, and nothing else of them.
    const auto magUitvoeren = [&](const char* functie) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = ?"));
        q.addBindValue(QString::fromLatin1(RolSpel));
        if (!q.exec() || !q.next()) {
            fout = q.lastError();
            return false;
        }
        if (q.value(0).toInt() == 0) return true;
        if (!stap(QStringLiteral("GRANT EXECUTE ON FUNCTION %1 TO %2").arg(QLatin1String(functie), QLatin1String(RolSpel))))
            return false;
        if (rollen) *rollen << QStringLiteral("%1 (EXECUTE %2)").arg(QLatin1String(RolSpel), QLatin1String(functie));
        return true;
    };
    if (gelukt) gelukt = magUitvoeren("zolvander_geschiedenis(TEXT)");
    if (gelukt) gelukt = stap(QStringLiteral("COMMIT"));
    if (!gelukt) {
        QSqlError ongedaan;
        voerUit(db, QStringLiteral("ROLLBACK"), &ongedaan);
        mislukt(fout);
        if (toestand_ == Toestand::NietIngericht) toestand_ = Toestand::Anders;
        return false;
    }
    return true;
}

QString Voortgangsbestand::meldingServer() const
{
    const QString p = plaats();
    switch (toestand_) {
    case Toestand::Open:
        return alleenLezen_ ? QStringLiteral("De voortgang komt van de server %1. Deze gebruiker mag er alleen "
                                             "lezen; wissen kan niet.").arg(p)
                            : QString();
    case Toestand::Onbereikbaar:
        return QStringLiteral("De voortgangsdatabank op de server %1 is niet bereikbaar (%2). Probeer het later "
                              "opnieuw.").arg(p, fout_);
    case Toestand::Bezet:
        return QStringLiteral("De voortgangsdatabank op de server %1 is bezig: ze antwoordde niet binnen enkele "
                              "seconden (%2). Probeer het zo dadelijk opnieuw.").arg(p, fout_);
    case Toestand::Geweigerd:
        return QStringLiteral("De voortgangsdatabank op de server %1 laat deze gebruiker dit niet toe (%2).")
            .arg(p, fout_);
    case Toestand::NietIngericht:
        return QStringLiteral("De voortgangsdatabank op de server %1 is nog niet ingericht. De beheerder doet dat "
                              "eenmaal met: zolvander --voortgang-inrichten").arg(p);
    default:
        break;
    }
    return QStringLiteral("De voortgangsdatabank op de server %1 kan niet gebruikt worden (%2).").arg(p, fout_);
}

