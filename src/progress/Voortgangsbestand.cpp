#include "progress/Voortgangsbestand.h"

#include "platform/platform.h"
#include "progress/pguri.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

// What both kinds of store share: the place, the connection's name, and
// choosing the back-end. The SQLite file is in Voortgangslokaal.cpp, the
// PostgreSQL server in Voortgangsserver.cpp.

namespace {

QAtomicInt volgnummer;

} // namespace

Voortgangsbestand::Voortgangsbestand(const QString& pad, Wijze wijze)
    : pad_(pad), wijze(wijze), verbinding(QStringLiteral("voortgang-%1").arg(volgnummer.fetchAndAddRelaxed(1))),
      server(isPgUri(pad))
{
}

Voortgangsbestand::~Voortgangsbestand()
{
    sluit();
}

QString Voortgangsbestand::padBij(const QString& scorebestand)
{
    // No score file (an account without a home): no place for records either,
    // never the current folder.
    if (scorebestand.isEmpty()) return {};
    return QFileInfo(scorebestand).absolutePath() + QLatin1Char('/') + Layout::ProgressFile;
}

QString Voortgangsbestand::padVoor(const QString& scorebestand, const QString& ingesteld)
{
    if (ingesteld.isEmpty() || isPgUri(ingesteld)) return padBij(scorebestand);
    return ingesteld;
}

QString Voortgangsbestand::bronVoor(const QString& scorebestand, const QString& ingesteld)
{
    return isPgUri(ingesteld) ? ingesteld : padVoor(scorebestand, ingesteld);
}

QString Voortgangsbestand::plaats() const
{
    if (!server) return QDir::toNativeSeparators(pad_);
    PgAddress adres = parsePgUri(pad_);
    if (inrichter) adres.user.clear();   // not who richtIn() signs in as
    return adres.display();
}

QSqlDatabase Voortgangsbestand::database() const
{
    return QSqlDatabase::database(verbinding, false);
}

void Voortgangsbestand::sluit()
{
    if (QSqlDatabase::contains(verbinding)) {
        {
            QSqlDatabase db = QSqlDatabase::database(verbinding, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(verbinding);
    }
    if (toestand_ == Toestand::Open) toestand_ = Toestand::Anders;
}

void Voortgangsbestand::mislukt(const QSqlError& fout)
{
    toestand_ = server ? soortServer(fout) : soort(fout);
    // libpq's texts run over several lines.
    fout_ = server ? fout.text().simplified() : fout.text();
}

bool Voortgangsbestand::open()
{
    if (toestand_ == Toestand::Open) return true;
    sluit();
    fout_.clear();
    alleenLezen_ = false;
    if (!(server ? openServer(false) : openBestand())) return false;
    if (kijkModusNa()) return true;
    sluit();
    return false;
}

bool Voortgangsbestand::kijkModusNa()
{
    // The game's role on a server may only add, so it cannot try a SELECT;
    // the catalogue shows it the columns it may write.
    const Leesgrens grens(*this);
    QSqlQuery q(database());
    q.setForwardOnly(true);
    const bool gelukt =
        server ? q.exec(QStringLiteral("SELECT count(*) FROM information_schema.columns WHERE table_name = 'antwoord'"
                                       " AND column_name = 'modus' AND table_schema = ANY (current_schemas(false))"))
                     && q.next()
               : q.exec(QStringLiteral("SELECT count(*) FROM pragma_table_info('antwoord') WHERE name = 'modus'"))
                     && q.next();
    if (!gelukt) {
        mislukt(q.lastError());
        return false;
    }
    heeftModus_ = q.value(0).toInt() > 0;
    viaFunctie_ = false;
    if (!server || wijze != Wijze::Aanmaken) return true;
    // The game's role on a server set up by this version may only call the
    // function; an older server still takes the INSERT.
    q.finish();
    if (!q.prepare(QStringLiteral("SELECT coalesce(has_function_privilege(to_regprocedure(?), 'EXECUTE'), false)"))) {
        mislukt(q.lastError());
        return false;
    }
    q.addBindValue(functieHandtekening());
    if (!q.exec() || !q.next()) {
        mislukt(q.lastError());
        return false;
    }
    viaFunctie_ = q.value(0).toBool();
    return true;
}

QString Voortgangsbestand::melding() const
{
    return server ? meldingServer() : meldingBestand();
}

bool Voortgangsbestand::voerUit(QSqlDatabase& db, const QString& sql, QSqlError* fout)
{
    QSqlQuery q(db);
    if (q.exec(sql)) return true;
    *fout = q.lastError();
    return false;
}
