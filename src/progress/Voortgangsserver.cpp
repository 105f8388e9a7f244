#include "progress/Voortgangsbestand.h"

#include "progress/Antwoordkolommen.h"
#include "progress/pguri.h"

#include <QSqlDriver>

#include <condition_variable>
#include <mutex>
#include <thread>

#include <dlfcn.h>
#include <sys/socket.h>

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

// The server's type of each column of Antwoordkolommen::Lijst(), in its order:
// the parameters of the function the game's role adds answers through.
const char* const Functietypen[] = {"text", "bigint", "text", "text", "text", "integer", "integer", "integer",
                                    "integer", "text", "text", "text", "integer", "double precision", "integer",
                                    "text", "text"};

// The bound per name and minute, apart from the numbered steps above: it is
// made again at every set-up (CREATE OR REPLACE), so a school gets a changed
// bound by running --voortgang-inrichten. The function runs with its owner's
// rights (SECURITY DEFINER) and only on the schema it was made in; the game's
// role may call it and nothing else, so it cannot add a row past the bound,
// and a second copy of an id still changes nothing (nor counts).
QString tempoFunctie(const QString& schema)
{
    QStringList parameters, waarden;
    const QStringList kolommen = Antwoordkolommen::Lijst().split(QStringLiteral(", "));
    for (qsizetype i = 0; i < kolommen.size(); ++i) {
        parameters << QStringLiteral("p_%1 %2").arg(kolommen.at(i), QLatin1String(Functietypen[i]));
        waarden << QStringLiteral("p_") + kolommen.at(i);
    }
    return QStringLiteral(
               "CREATE OR REPLACE FUNCTION %1(%2) RETURNS boolean LANGUAGE plpgsql SECURITY DEFINER"
               " SET search_path = pg_catalog, %3, pg_temp AS $zolvander$\n"
               "DECLARE\n"
               "  v_minuut timestamptz := date_trunc('minute', clock_timestamp());\n"
               "  v_aantal integer;\n"
               "BEGIN\n"
               "  INSERT INTO antwoord (%4) VALUES (%5) ON CONFLICT DO NOTHING;\n"
               "  IF NOT FOUND THEN RETURN false; END IF;\n"
               "  INSERT INTO antwoord_tempo AS t (naam, minuut, aantal) VALUES (lower(p_naam), v_minuut, 1)\n"
               "    ON CONFLICT (naam, minuut) DO UPDATE SET aantal = t.aantal + 1 RETURNING t.aantal INTO v_aantal;\n"
               "  IF v_aantal > %6 THEN\n"
               "    RAISE EXCEPTION 'meer dan %6 antwoorden in een minuut voor een naam' USING ERRCODE = '%7';\n"
               "  END IF;\n"
               "  IF v_aantal = 1 THEN DELETE FROM antwoord_tempo WHERE minuut < v_minuut - interval '2 minutes'; END IF;\n"
               "  RETURN true;\n"
               "END\n"
               "$zolvander$")
        .arg(QLatin1String(Voortgangsbestand::FunctieAntwoord), parameters.join(QStringLiteral(", ")), schema,
             Antwoordkolommen::Lijst(), waarden.join(QStringLiteral(", ")))
        .arg(Voortgangsbestand::TempoPerMinuut)
        .arg(QLatin1String(Voortgangsbestand::SqlstateTeVeel));
}

// What the game's role may read, apart from the table it may only add to:
// one child's answers as numbers (no texts, no other child's rows) for the
// "op maat" mode on any computer of the school. Made or replaced at every
// set-up, each statement on its own; the function runs with its owner's
// rights, so the role needs no SELECT on the table. Names match as the game
// matches them, case aside (lower(), through the index made for it).
const char* const Geschiedenisstappen[] = {
    // Holding every column the history gives, in its order: a child's answers
    // are read from a few index pages without visiting the table's, where a
    // school year scatters them over as many pages as there are answers.
    "CREATE INDEX IF NOT EXISTS antwoord_geschiedenis ON antwoord (lower(naam), utc_ms, nr)"
    " INCLUDE (naam, niveau, soort, goed, seconden, modus, reeks, oefening)",
    "DROP INDEX IF EXISTS antwoord_kind_gevouwen",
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

namespace {

// The socket of a QPSQL connection, through libpq's PQsocket. libpq is
// already loaded with Qt's driver; it is looked up, never loaded or linked
// here, so the game still runs without it. -1 when unknown.
int serversocket(const QSqlDatabase& db)
{
    if (!db.isOpen() || !db.driver()) return -1;
    const QVariant handvat = db.driver()->handle();
    // Qt names libpq's type by its struct.
    if (qstrcmp(handvat.typeName(), "pg_conn*") != 0 && qstrcmp(handvat.typeName(), "PGconn*") != 0) return -1;
    void* verbinding = *static_cast<void* const*>(handvat.constData());
    static const auto pqSocket = []() -> int (*)(const void*) {
        void* libpq = ::dlopen("libpq.so.5", RTLD_NOW | RTLD_NOLOAD);
        return libpq ? reinterpret_cast<int (*)(const void*)>(::dlsym(libpq, "PQsocket")) : nullptr;
    }();
    return verbinding && pqSocket ? pqSocket(verbinding) : -1;
}

} // namespace

struct Voortgangsbestand::Leesgrens::Wacht {
    std::mutex slot;
    std::condition_variable klaar;
    bool gedaan = false;
};

Voortgangsbestand::Leesgrens::Leesgrens(const Voortgangsbestand& bestand, int ms)
{
    if (!bestand.server || bestand.wijze != Wijze::Bestaand || bestand.inrichter) return;
    const int socket = serversocket(bestand.database());
    if (socket < 0) return;
    wacht = std::make_shared<Wacht>();
    // Detached: the read it watches never waits for it, and it ends by itself.
    std::thread([w = wacht, socket, ms] {
        std::unique_lock<std::mutex> l(w->slot);
        if (w->klaar.wait_for(l, std::chrono::milliseconds(ms), [&w] { return w->gedaan; })) return;
        // Still under the lock: the read cannot end and its socket be
        // closed or reused meanwhile.
        ::shutdown(socket, SHUT_RDWR);
    }).detach();
}

Voortgangsbestand::Leesgrens::~Leesgrens()
{
    if (!wacht) return;
    std::lock_guard<std::mutex> l(wacht->slot);
    wacht->gedaan = true;
    wacht->klaar.notify_all();
}

QString Voortgangsbestand::functieHandtekening()
{
    QStringList typen;
    for (const char* t : Functietypen) typen << QLatin1String(t);
    return QStringLiteral("%1(%2)").arg(QLatin1String(FunctieAntwoord), typen.join(QLatin1Char(',')));
}

bool Voortgangsbestand::richtTempoIn(QSqlDatabase& db, QSqlError* fout, QStringList* rollen)
{
    QSqlQuery schema(db);
    if (!schema.exec(QStringLiteral("SELECT current_schema()")) || !schema.next()) {
        *fout = schema.lastError();
        return false;
    }
    const QString naam = db.driver()->escapeIdentifier(schema.value(0).toString(), QSqlDriver::TableName);
    schema.finish();
    const QString functie = functieHandtekening();
    if (!voerUit(db, QStringLiteral("CREATE TABLE IF NOT EXISTS antwoord_tempo (naam TEXT NOT NULL, minuut TIMESTAMPTZ"
                                    " NOT NULL, aantal INTEGER NOT NULL, PRIMARY KEY (naam, minuut))"), fout)
        || !voerUit(db, tempoFunctie(naam), fout)
        || !voerUit(db, QStringLiteral("REVOKE ALL ON FUNCTION %1 FROM PUBLIC").arg(functie), fout))
        return false;
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = ?"))) {
        *fout = q.lastError();
        return false;
    }
    q.addBindValue(QString::fromLatin1(RolSpel));
    if (!q.exec() || !q.next()) {
        *fout = q.lastError();
        return false;
    }
    if (q.value(0).toInt() == 0) return true;
    q.finish();
    // Only the function: a plain INSERT granted before would pass the bound by.
    if (!voerUit(db, QStringLiteral("GRANT EXECUTE ON FUNCTION %1 TO %2").arg(functie, QLatin1String(RolSpel)), fout)
        || !voerUit(db, QStringLiteral("REVOKE INSERT ON antwoord FROM %1").arg(QLatin1String(RolSpel)), fout))
        return false;
    if (rollen) *rollen << QStringLiteral("%1 (EXECUTE %2)").arg(QLatin1String(RolSpel), QLatin1String(FunctieAntwoord));
    return true;
}

Voortgangsbestand::Toestand Voortgangsbestand::soortServer(const QSqlError& fout)
{
    const QString code = fout.nativeErrorCode();
    if (code == QLatin1String("42P01") || code == QLatin1String("3F000")) return Toestand::NietIngericht;
    if (code == QLatin1String("42501") || code.startsWith(QLatin1String("28"))) return Toestand::Geweigerd;
    // Waited for a lock or for too long: the window's short bounds.
    if (code == QLatin1String("55P03") || code == QLatin1String("57014")) return Toestand::Bezet;
    // A name past the bound per minute: later.
    if (code == QLatin1String(SqlstateTeVeel)) return Toestand::Bezet;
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
        const Leesgrens grens(*this);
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
    // The game's role only adds answers, through the function with its
    // bound (richtTempoIn); the window's only reads. Wiping
    // from the window needs DELETE, which a school grants itself if it wants.
    const std::pair<const char*, const char*> rechten[] = {{RolVoortgang, "SELECT"}};
    if (gelukt) gelukt = richtTempoIn(db, &fout, rollen);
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

