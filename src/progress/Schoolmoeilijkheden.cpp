/*
 * Rebuilds and reads the shared table of item difficulties on a school's PostgreSQL server.
 * Ververs makes the table when it is missing and lets the game's role read it when that role
 * exists. It then counts the answers per child and item on the server, estimates the difficulties
 * with Opmaat::schatMoeilijkheden, and replaces every row inside one transaction. Lees reads the
 * rows back as they stand. Both functions give their error text through `fout` with its whitespace
 * collapsed.
 */
#include "progress/Schoolmoeilijkheden.h"

#include "progress/Voortgangsbestand.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <vector>

namespace Schoolmoeilijkheden {

bool Ververs(QSqlDatabase db, int* opgaven, long long* antwoorden, QString* fout)
{
    // Every failure path returns through this: it records the error text, rolls back and yields
    // false, so each step can end with `return mislukt(...)`.
    const auto mislukt = [fout, &db](const QSqlError& e) {
        if (fout) *fout = e.text().simplified();
        db.rollback();
        return false;
    };
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS opgave_moeilijkheid ("
                               " soort INTEGER NOT NULL, niveau INTEGER NOT NULL, antwoorden BIGINT NOT NULL,"
                               " moeilijkheid DOUBLE PRECISION NOT NULL, bijgewerkt TIMESTAMPTZ NOT NULL DEFAULT now(),"
                               " PRIMARY KEY (soort, niveau))")))
        return mislukt(q.lastError());
    // PostgreSQL refuses a GRANT to a role that does not exist, so the role is counted first; a
    // server without the game's role is still filled.
    if (!q.exec(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = '%1'").arg(QLatin1String(Voortgangsbestand::RolSpel)))
        || !q.next())
        return mislukt(q.lastError());
    if (q.value(0).toInt() > 0
        && !q.exec(QStringLiteral("GRANT SELECT ON opgave_moeilijkheid TO %1").arg(QLatin1String(Voortgangsbestand::RolSpel))))
        return mislukt(q.lastError());

    // Counted on the server: one row per child and item, not per answer.
    // A child is its name, case aside, as everywhere.
    if (!q.exec(QStringLiteral("SELECT lower(naam), soort, niveau, count(*), sum(CASE WHEN goed <> 0 THEN 1 ELSE 0 END)"
                               " FROM antwoord WHERE soort BETWEEN 1 AND %1 AND niveau IN (1, 2)"
                               " GROUP BY 1, 2, 3").arg(Opmaat::AantalSoorten)))
        return mislukt(q.lastError());
    // `tellingen` keeps one count per child and item for the estimate, while `perOpgave` adds up
    // only the raw answers per item.
    std::vector<Opmaat::Telling> tellingen;
    QHash<QString, int> kinderen;
    std::array<long long, Opmaat::AantalOpgaven> perOpgave{};
    while (q.next()) {
        // Not QHash::emplace: it would renumber a child met before.
        auto k = kinderen.constFind(q.value(0).toString());
        // Children are numbered densely in the order they first appear. For example, rows for
        // "anna", "bob", "anna" give 0, 1, 0.
        if (k == kinderen.cend()) k = kinderen.insert(q.value(0).toString(), int(kinderen.size()));
        const int i = Opmaat::index({q.value(1).toInt(), q.value(2).toInt()});
        // Rows whose kind and level Opmaat::index does not accept are left out of both the counts
        // and the estimate.
        if (i < 0) continue;
        tellingen.push_back({k.value(), i, q.value(3).toInt(), q.value(4).toInt()});
        perOpgave[i] += q.value(3).toLongLong();
    }
    // Releases the result set before the same query object is reused for the transaction below.
    q.finish();
    const auto beta = Opmaat::schatMoeilijkheden(tellingen, int(kinderen.size()));

    // The DELETE and the INSERTs share one transaction, so a reader sees either the old table or
    // the new one, whole.
    if (!db.transaction()) return mislukt(db.lastError());
    if (!q.exec(QStringLiteral("DELETE FROM opgave_moeilijkheid"))) return mislukt(q.lastError());
    if (!q.prepare(QStringLiteral("INSERT INTO opgave_moeilijkheid (soort, niveau, antwoorden, moeilijkheid) VALUES (?, ?, ?, ?)")))
        return mislukt(q.lastError());
    int genoeg = 0;
    long long samen = 0;
    for (int i = 0; i < Opmaat::AantalOpgaven; ++i) {
        samen += perOpgave[i];
        // Items without any answers get no row, so Lees can return fewer rows than there are
        // items.
        if (perOpgave[i] == 0) continue;
        // `genoeg` counts only the items that reach the threshold, while `samen` adds up every
        // answer, including those of items below it.
        genoeg += perOpgave[i] >= Opmaat::MinSchoolantwoorden;
        const Opgave o = Opmaat::opgave(i);
        q.bindValue(0, o.soort);
        q.bindValue(1, o.niveau);
        q.bindValue(2, perOpgave[i]);
        q.bindValue(3, beta[i]);
        if (!q.exec()) return mislukt(q.lastError());
    }
    if (!db.commit()) return mislukt(db.lastError());
    if (opgaven) *opgaven = genoeg;
    if (antwoorden) *antwoorden = samen;
    return true;
}

std::optional<QVector<Opmaat::Schoolopgave>> Lees(QSqlDatabase db, QString* fout)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT soort, niveau, antwoorden, moeilijkheid FROM opgave_moeilijkheid")) || !q.exec()) {
        if (fout) *fout = q.lastError().text().simplified();
        return std::nullopt;
    }
    QVector<Opmaat::Schoolopgave> uit;
    while (q.next())
        uit.push_back({{q.value(0).toInt(), q.value(1).toInt()}, q.value(2).toLongLong(), q.value(3).toDouble()});
    return uit;
}

} // namespace Schoolmoeilijkheden
