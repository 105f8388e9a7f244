#include "progress/Voortgangsopslag.h"

#include "progress/VoortgangCsv.h"

#include <QCollator>
#include <QHash>
#include <QIODevice>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <limits>

namespace {

const QString Kolommen = QStringLiteral(
    "id, tijdstip, naam, account, niveau, reeks, oefening, soort, vraag, uitkomst, antwoord, goed,"
    " seconden, punten, uitwerking");

Antwoordrecord leesRecord(const QSqlQuery& q)
{
    Antwoordrecord a;
    a.id = q.value(0).toString();
    a.tijdstip = QDateTime::fromString(q.value(1).toString(), Qt::ISODateWithMs);
    a.naam = q.value(2).toString();
    a.account = q.value(3).toString();
    a.niveau = q.value(4).toInt();
    a.reeks = q.value(5).toInt();
    a.oefening = q.value(6).toInt();
    a.soort = q.value(7).toInt();
    a.vraag = q.value(8).toString();
    a.uitkomst = q.value(9).toString();
    a.antwoord = q.value(10).toString();
    a.goed = q.value(11).toInt() != 0;
    a.seconden = q.value(12).toDouble();
    a.punten = q.value(13).toInt();
    a.uitwerking = q.value(14).toString();
    return a;
}

} // namespace

Voortgangsopslag::Voortgangsopslag(const QString& pad) : bestand(pad, Voortgangsbestand::Wijze::Bestaand) {}

bool Voortgangsopslag::Open()
{
    // Every part of the window reads in turn: a server that could not be
    // reached is not waited for again by each of them.
    if (!bestand.isOpen() && bestand.toestand() == Voortgangsbestand::Toestand::Onbereikbaar
        && onbereikbaar.isValid() && !onbereikbaar.hasExpired(5000))
        return false;
    if (bestand.open()) return true;
    if (bestand.toestand() == Voortgangsbestand::Toestand::Onbereikbaar) onbereikbaar.start();
    return false;
}

QVector<Kindnaam> Voortgangsopslag::Kinderen()
{
    QVector<Kindnaam> kinderen;
    if (!Open()) return kinderen;
    QSqlQuery q(bestand.database());
    q.setForwardOnly(true);
    // The last answer's own text holds its local date. Prepared like every
    // statement here, for the server's sake.
    if (!q.prepare(QStringLiteral("SELECT a.naam, (SELECT tijdstip FROM antwoord b WHERE b.naam = a.naam"
                                  " ORDER BY b.utc_ms DESC LIMIT 1) FROM antwoord a GROUP BY a.naam"))
        || !q.exec()) {
        bestand.mislukt(q.lastError());
        return {};
    }
    while (q.next())
        kinderen.push_back({q.value(0).toString(),
                            QDateTime::fromString(q.value(1).toString(), Qt::ISODateWithMs).date()});
    QCollator volgorde;
    volgorde.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(kinderen.begin(), kinderen.end(),
              [&volgorde](const Kindnaam& a, const Kindnaam& b) { return volgorde.compare(a.naam, b.naam) < 0; });
    return kinderen;
}

QVector<Antwoordrecord> Voortgangsopslag::Antwoorden(const QString& naam, const QDateTime& vanaf)
{
    QVector<Antwoordrecord> antwoorden;
    if (!Open()) return antwoorden;
    QSqlQuery q(bestand.database());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT %1 FROM antwoord WHERE naam = ? AND utc_ms >= ? ORDER BY utc_ms, nr")
                  .arg(Kolommen));
    q.addBindValue(naam);
    q.addBindValue(vanaf.isValid() ? vanaf.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min());
    if (!q.exec()) {
        bestand.mislukt(q.lastError());
        return {};
    }
    while (q.next()) antwoorden.push_back(leesRecord(q));
    return antwoorden;
}

QVector<Klasrij> Voortgangsopslag::Klas(const QDateTime& nu)
{
    QVector<Klasrij> rijen;
    const QVector<Kindnaam> kinderen = Kinderen();
    if (!bestand.isOpen()) return rijen;
    QHash<QString, qsizetype> plaats;
    for (const Kindnaam& k : kinderen) {
        plaats.insert(k.naam, rijen.size());
        rijen.push_back({k.naam, k.laatsteDag, 0, 0, Richting::Onbekend});
    }
    QSqlQuery q(bestand.database());
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT naam, count(*), sum(goed) FROM antwoord GROUP BY naam")) || !q.exec()) {
        bestand.mislukt(q.lastError());
        return {};
    }
    while (q.next()) {
        const auto p = plaats.constFind(q.value(0).toString());
        if (p == plaats.cend()) continue;
        rijen[*p].oefeningen = q.value(1).toInt();
        rijen[*p].goed = q.value(2).toInt();
    }
    // The last four weeks, for the direction.
    QHash<QString, QVector<Moment>> recent;
    QSqlQuery r(bestand.database());
    r.setForwardOnly(true);
    r.prepare(QStringLiteral("SELECT naam, utc_ms, goed FROM antwoord WHERE utc_ms > ?"));
    r.addBindValue(nu.toMSecsSinceEpoch() - 28LL * 24 * 3600 * 1000);
    if (!r.exec()) {
        bestand.mislukt(r.lastError());
        return {};
    }
    while (r.next()) recent[r.value(0).toString()].push_back({r.value(1).toLongLong(), r.value(2).toInt() != 0});
    for (Klasrij& rij : rijen) rij.richting = RichtingVan(recent.value(rij.naam), nu);
    return rijen;
}

bool Voortgangsopslag::SchrijfCsv(QIODevice& uit, const QString& naam)
{
    QByteArray blok = CsvKop();
    if (!Open()) {
        // Nothing recorded yet: the header alone.
        return bestand.toestand() == Voortgangsbestand::Toestand::Ontbreekt && uit.write(blok) == blok.size();
    }
    QSqlQuery q(bestand.database());
    q.setForwardOnly(true);
    const QString waar = naam.isNull() ? QString() : QStringLiteral(" WHERE naam = ?");
    q.prepare(QStringLiteral("SELECT %1 FROM antwoord%2 ORDER BY utc_ms, nr").arg(Kolommen, waar));
    if (!naam.isNull()) q.addBindValue(naam);
    if (!q.exec()) {
        bestand.mislukt(q.lastError());
        return false;
    }
    while (q.next()) {
        blok += CsvRegel(leesRecord(q));
        if (blok.size() > (1 << 16)) {
            if (uit.write(blok) != blok.size()) return false;
            blok.clear();
        }
    }
    if (q.lastError().isValid()) {
        bestand.mislukt(q.lastError());
        return false;
    }
    return uit.write(blok) == blok.size();
}

int Voortgangsopslag::WisKind(const QString& naam)
{
    if (!Open()) return -1;
    if (bestand.alleenLezen()) return -1;
    QSqlDatabase db = bestand.database();
    QSqlQuery q(db);
    // Freed pages are overwritten, so the wiped answers are gone from the file
    // too. (A server frees its rows at its own vacuum.)
    if (!bestand.isServer() && !q.exec(QStringLiteral("PRAGMA secure_delete=ON"))) {
        bestand.mislukt(q.lastError());
        return -1;
    }
    QSqlQuery wis(db);
    if (!wis.prepare(QStringLiteral("DELETE FROM antwoord WHERE naam = ?"))) {
        bestand.mislukt(wis.lastError());
        return -1;
    }
    wis.addBindValue(naam);
    if (!wis.exec()) {
        bestand.mislukt(wis.lastError());
        return -1;
    }
    const int gewist = wis.numRowsAffected();
    if (bestand.isServer()) return gewist;
    // ...and from the write-ahead log, which still holds the old pages.
    QSqlQuery log(db);
    log.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    return gewist;
}
