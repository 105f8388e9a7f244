/*
 * Serves the progress window's reads of the children's answers. It lists the children, a child's
 * spellings, answers or bare numbers, per-item answer times and class rows. It can also wipe a
 * child, merge two spellings, and report answers the server set aside. Each public entry reaches
 * the file through Open, directly or via Spellingen or Kinderen. Failures go through mislukt,
 * which records the error in bestand and, when the server is unreachable or busy, restarts the 5 s
 * back-off that Open honours. Names match regardless of case through sleutel: Spellingen finds the
 * recorded variants, which are then bound one by one into `naam IN (...)` placeholders.
 */
#include "progress/Voortgangsopslag.h"

#include "platform/qtplatform.h"
#include "progress/Antwoordkolommen.h"

#include <QCollator>
#include <QDir>
#include <QHash>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <optional>
#include <limits>

namespace {

// One child whatever the case of the letters: "Lars" and "lars" fold together.
QString sleutel(const QString& naam)
{
    return naam.toCaseFolded();
}

} // namespace

// Nothing is opened here; Open connects on first use.
Voortgangsopslag::Voortgangsopslag(const QString& pad) : bestand(pad, Voortgangsbestand::Wijze::Bestaand) {}

// True once the file is open. False during the back-off or when opening fails; bestand then holds
// the state.
bool Voortgangsopslag::Open()
{
    // Every part of the window reads in turn: a server that could not be
    // reached, or whose table was locked or slow, is not waited for again by
    // each of them.
    if (!bestand.isOpen() && teWachten() && sindsMislukt.isValid() && !sindsMislukt.hasExpired(5000)) return false;
    // Connecting or opening the file: a stop signal ends the window meanwhile.
    const EndSignals::Blocking blokkerend;
    if (bestand.open()) return true;
    // Only an unreachable file or a busy server starts the back-off. A missing or unreadable local
    // file is tried again at the next call. Example: unreachable at t=0, so a call at t=2 s
    // returns false without trying, and a call at t=6 s tries again.
    if (teWachten()) sindsMislukt.start();
    return false;
}

// A busy local file does not count: only a busy server is waited out.
bool Voortgangsopslag::teWachten() const
{
    return bestand.toestand() == Voortgangsbestand::Toestand::Onbereikbaar
           || (bestand.isServer() && bestand.toestand() == Voortgangsbestand::Toestand::Bezet);
}

void Voortgangsopslag::mislukt(const QSqlError& fout)
{
    // Recorded first, so that teWachten sees the state this error leads to.
    bestand.mislukt(fout);
    if (teWachten()) sindsMislukt.start();
}

QVector<Kindnaam> Voortgangsopslag::Kinderen()
{
    QVector<Kindnaam> kinderen;
    if (!Open()) return kinderen;
    // Lives until the method returns, so it covers the query and every fetch.
    const Voortgangsbestand::Leesgrens grens(bestand);
    QSqlQuery q(bestand.database());
    q.setForwardOnly(true);
    // The last answer's own text holds its local date. Prepared like every
    // statement here, for the server's sake.
    if (!q.prepare(QStringLiteral("SELECT a.naam, (SELECT tijdstip FROM antwoord b WHERE b.naam = a.naam"
                                  " ORDER BY b.utc_ms DESC LIMIT 1), max(a.utc_ms) FROM antwoord a GROUP BY a.naam"))
        || !q.exec()) {
        mislukt(q.lastError());
        return {};
    }
    // Names that differ only in case are one child, shown as last written.
    QHash<QString, qsizetype> plaats;
    QVector<qint64> laatst;
    while (q.next()) {
        const QString naam = q.value(0).toString();
        // An unparsable text gives an invalid QDate, not a failure.
        const QDate dag = QDateTime::fromString(q.value(1).toString(), Qt::ISODateWithMs).date();
        const qint64 ms = q.value(2).toLongLong();
        const auto p = plaats.constFind(sleutel(naam));
        if (p == plaats.cend()) {
            plaats.insert(sleutel(naam), kinderen.size());
            kinderen.push_back({naam, dag, ms});
            laatst.push_back(ms);
        } else if (ms > laatst[*p]) {
            kinderen[*p] = {naam, dag, ms};
            laatst[*p] = ms;
        }
    }
    // As a Dutch reader looks names up, whatever the system's locale.
    QCollator volgorde{QLocale(QLocale::Dutch, QLocale::Belgium)};
    volgorde.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(kinderen.begin(), kinderen.end(), [&volgorde](const Kindnaam& a, const Kindnaam& b) {
        // When exactly one of the two has no name, a sorts first only if b is the unnamed one, so
        // unnamed entries go last.
        if (IsZonderNaam(a.naam) != IsZonderNaam(b.naam)) return IsZonderNaam(b.naam);
        return volgorde.compare(a.naam, b.naam) < 0;
    });
    return kinderen;
}

QStringList Voortgangsopslag::Spellingen(const QString& naam)
{
    // Filtering in C++ keeps the match exactly what sleutel folds, whatever the database's own
    // case rules are.
    if (!Open()) return {};
    const Voortgangsbestand::Leesgrens grens(bestand);
    QSqlQuery q(bestand.database());
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT DISTINCT naam FROM antwoord")) || !q.exec()) {
        mislukt(q.lastError());
        return {};
    }
    QStringList namen;
    while (q.next())
        if (sleutel(q.value(0).toString()) == sleutel(naam)) namen << q.value(0).toString();
    return namen;
}

QVector<Antwoordrecord> Voortgangsopslag::Antwoorden(const QString& naam, const QDateTime& vanaf)
{
    QVector<Antwoordrecord> antwoorden;
    // Empty both for an unknown name and for a failed read.
    const QStringList namen = Spellingen(naam);
    if (namen.isEmpty()) return antwoorden;
    // Always true, so lees never stops early for this caller.
    const auto bewaar = [&antwoorden](const Antwoordrecord& a) {
        antwoorden.push_back(a);
        return true;
    };
    if (!lees(&namen, vanaf, bewaar)) return {};
    return antwoorden;
}

bool Voortgangsopslag::LeesGetallen(const QStringList& spellingen, const Filter& filter,
                                    const std::function<void(const Reeksstap&, int, bool)>& per)
{
    // Nothing to read is success, and the file is not even opened.
    if (spellingen.isEmpty()) return true;
    if (!Open()) return false;
    // The modus column is selected only when the file has one. Otherwise every step gets
    // Modus::Vrij, and column 7 is read only in that case.
    const bool modus = bestand.heeftModus();
    const Voortgangsbestand::Leesgrens grens(bestand);
    // Bind order must follow the conditions: names first, then vanaf, then niveau.
    QStringList voorwaarden{QStringLiteral("naam IN (%1)").arg(Antwoordkolommen::Plaatsen(spellingen.size()))};
    if (filter.vanaf.isValid()) voorwaarden << QStringLiteral("utc_ms >= ?");
    // A niveau of 0 means every level.
    if (filter.niveau) voorwaarden << QStringLiteral("niveau = ?");
    QSqlQuery q(bestand.database());
    q.setForwardOnly(true);
    // nr breaks ties, so answers with equal utc_ms come back in row-number order.
    q.prepare(QStringLiteral("SELECT utc_ms, seconden, niveau, reeks, oefening, soort, goed%1 FROM antwoord"
                             " WHERE %2 ORDER BY utc_ms, nr")
                  .arg(modus ? QStringLiteral(", modus") : QString(),
                       voorwaarden.join(QStringLiteral(" AND "))));
    for (const QString& n : spellingen) q.addBindValue(n);
    if (filter.vanaf.isValid()) q.addBindValue(filter.vanaf.toMSecsSinceEpoch());
    if (filter.niveau) q.addBindValue(filter.niveau);
    if (!q.exec()) {
        mislukt(q.lastError());
        return false;
    }
    while (q.next()) {
        const Reeksstap stap{q.value(0).toLongLong(), q.value(1).toDouble(), q.value(2).toInt(), q.value(3).toInt(),
                             q.value(4).toInt(),
                             modus ? ModusUit(q.value(7).toString()).value_or(Modus::Vrij) : Modus::Vrij};
        per(stap, q.value(5).toInt(), q.value(6).toInt() != 0);
    }
    // Catches an error met while fetching, after a successful exec.
    if (q.lastError().isValid()) {
        mislukt(q.lastError());
        return false;
    }
    return true;
}

Opmaat::Tijdslimieten Voortgangsopslag::Limieten()
{
    QVector<Opmaat::Juistetijden> pool;
    // Whatever rows arrive are passed on. On a failure the pool holds what was read before it.
    LeesJuisteTijden([&](int soort, int niveau, int aantal, double p90) { pool.push_back({soort, niveau, aantal, p90}); });
    return Opmaat::tijdslimieten(std::span(pool.constData(), std::size_t(pool.size())));
}

bool Voortgangsopslag::LeesJuisteTijden(const std::function<void(int, int, int, double)>& per)
{
    // A missing file is success with nothing handed over.
    if (!Open()) return bestand.toestand() == Voortgangsbestand::Toestand::Ontbreekt;
    // The rank in SQL (window functions: SQLite 3.25, PostgreSQL): 24 rows
    // come back instead of every right answer. Only the latest answers, by
    // their number (the primary key, so a range read): sorting a whole
    // school year's 150,000 right answers took 0.3 s of CPU at every start,
    // and the latest tell best how long today's sums take today's children.
    QSqlQuery q(bestand.database());
    q.setForwardOnly(true);
    // The nr condition is a range of numbers, not a count, so gaps left by deleted rows leave
    // fewer answers in it. r = (9n+9)/10 in integer division is ceil(0.9n). For n=11 it is 108/10
    // = 10, the 10th shortest time; for n=1 it is 1.
    q.prepare(QStringLiteral(
        "SELECT soort, niveau, n, seconden FROM ("
        " SELECT soort, niveau, seconden,"
        "  ROW_NUMBER() OVER (PARTITION BY soort, niveau ORDER BY seconden) AS r,"
        "  COUNT(*) OVER (PARTITION BY soort, niveau) AS n"
        " FROM antwoord WHERE nr > (SELECT COALESCE(MAX(nr), 0) FROM antwoord) - ?"
        "  AND goed = 1 AND seconden > 0 AND seconden <= 600) AS juist"
        " WHERE r = (9 * n + 9) / 10 ORDER BY niveau, soort"));
    q.addBindValue(LaatsteVoorTijden);
    if (!q.exec()) {
        mislukt(q.lastError());
        return false;
    }
    while (q.next()) per(q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toDouble());
    if (q.lastError().isValid()) {
        mislukt(q.lastError());
        return false;
    }
    return true;
}

bool Voortgangsopslag::LeesAntwoorden(const std::function<bool(const Antwoordrecord&)>& per, const QString& naam)
{
    // Nothing recorded yet: no answers, which is no error.
    if (!Open()) return bestand.toestand() == Voortgangsbestand::Toestand::Ontbreekt;
    // A null name means everyone. An empty but non-null string still goes through Spellingen.
    if (naam.isNull()) return lees(nullptr, {}, per);
    const QStringList namen = Spellingen(naam);
    // isOpen tells an unknown name (true) from a read that left the file unopened (false).
    if (namen.isEmpty()) return bestand.isOpen();
    return lees(&namen, {}, per);
}

// Does not call Open: callers must have opened the file first.
bool Voortgangsopslag::lees(const QStringList* namen, const QDateTime& vanaf,
                            const std::function<bool(const Antwoordrecord&)>& per)
{
    const Voortgangsbestand::Leesgrens grens(bestand);
    QStringList voorwaarden;
    if (namen) voorwaarden << QStringLiteral("naam IN (%1)").arg(Antwoordkolommen::Plaatsen(namen->size()));
    if (vanaf.isValid()) voorwaarden << QStringLiteral("utc_ms >= ?");
    const QString waar =
        voorwaarden.isEmpty() ? QString() : QStringLiteral(" WHERE ") + voorwaarden.join(QStringLiteral(" AND "));
    QSqlQuery q(bestand.database());
    q.setForwardOnly(true);
    const bool modus = bestand.heeftModus();
    // The same modus flag picks the columns here and their positions in Lees below, so the two
    // stay aligned.
    q.prepare(QStringLiteral("SELECT %1 FROM antwoord%2 ORDER BY utc_ms, nr").arg(Antwoordkolommen::Lijst(modus), waar));
    if (namen)
        for (const QString& n : *namen) q.addBindValue(n);
    if (vanaf.isValid()) q.addBindValue(vanaf.toMSecsSinceEpoch());
    if (!q.exec()) {
        mislukt(q.lastError());
        return false;
    }
    while (q.next())
        if (!per(Antwoordkolommen::Lees(q, 0, modus))) return false;
    if (q.lastError().isValid()) {
        mislukt(q.lastError());
        return false;
    }
    return true;
}

QVector<Klasrij> Voortgangsopslag::Klas(const QDateTime& nu, const Filter& filter, const std::function<bool()>& doorgaan)
{
    QVector<Klasrij> rijen;
    const QVector<Kindnaam> kinderen = Kinderen();
    // No file, or Kinderen failed: no rows.
    if (!bestand.isOpen()) return rijen;
    // Every spelling of each child's name at once, not a search per child.
    std::optional<Voortgangsbestand::Leesgrens> grens(std::in_place, bestand);
    QSqlQuery namen(bestand.database());
    namen.setForwardOnly(true);
    if (!namen.prepare(QStringLiteral("SELECT DISTINCT naam FROM antwoord")) || !namen.exec()) {
        mislukt(namen.lastError());
        return {};
    }
    QHash<QString, QStringList> spellingen;
    while (namen.next()) spellingen[sleutel(namen.value(0).toString())] << namen.value(0).toString();
    // Releases the result set before the bound ends.
    namen.finish();
    grens.reset();   // each child's read has a bound of its own
    // A class's school year is a few hundred thousand answers: each child's
    // through the index on its name, only the numbers a row needs.
    const Opmaat::Tijdslimieten limieten = Limieten();
    for (const Kindnaam& k : kinderen) {
        // Checked before each child. A stop discards the rows built so far.
        if (doorgaan && !doorgaan()) return {};
        Klasrij rij;
        rij.naam = k.naam;
        rij.laatsteDag = k.laatsteDag;
        Klasteller teller(limieten);
        // Every answer: the model learns from them all; the counts take the view's.
        const qint64 vanaf = filter.vanaf.isValid() ? filter.vanaf.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
        // A name with no spellings gives an empty list, which LeesGetallen accepts without
        // reading: that child gets a row of zeros.
        const bool gelezen = LeesGetallen(spellingen.value(sleutel(k.naam)), {},
                                          [&](const Reeksstap& stap, int soort, bool goed) {
                                              const bool inBeeld = stap.utcMs >= vanaf
                                                                   && (filter.niveau == 0 || stap.niveau == filter.niveau);
                                              teller.Tel(rij, stap, soort, goed, inBeeld);
                                          });
        // One failed child drops the whole class.
        if (!gelezen) return {};
        teller.Sluit(rij, nu, filter.niveau);
        rijen.push_back(rij);
    }
    return rijen;
}

int Voortgangsopslag::WisKind(const QString& naam)
{
    const QStringList namen = Spellingen(naam);
    // Spellingen comes first because it opens the file that these checks test.
    if (!bestand.isOpen() || bestand.alleenLezen()) return -1;
    // No such child: nothing wiped, and this is not an error.
    if (namen.isEmpty()) return 0;
    const Voortgangsbestand::Leesgrens grens(bestand);
    QSqlDatabase db = bestand.database();
    QSqlQuery q(db);
    // Freed pages are overwritten, so the wiped answers are gone from the file
    // too. (A server frees its rows at its own vacuum.)
    if (!bestand.isServer() && !q.exec(QStringLiteral("PRAGMA secure_delete=ON"))) {
        mislukt(q.lastError());
        return -1;
    }
    QSqlQuery wis(db);
    if (!wis.prepare(
            QStringLiteral("DELETE FROM antwoord WHERE naam IN (%1)").arg(Antwoordkolommen::Plaatsen(namen.size())))) {
        mislukt(wis.lastError());
        return -1;
    }
    for (const QString& n : namen) wis.addBindValue(n);
    if (!wis.exec()) {
        mislukt(wis.lastError());
        return -1;
    }
    const int gewist = wis.numRowsAffected();
    if (bestand.isServer()) return gewist;
    // ...and from the write-ahead log, which still holds the old pages.
    QSqlQuery log(db);
    // TRUNCATE also empties the write-ahead log file after copying its pages back.
    log.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    return gewist;
}

QString Voortgangsopslag::OpzijMelding(const QString& lokaal)
{
    // A store of its own on the local file, apart from whichever file this window reads.
    Voortgangsopslag opslag(lokaal);
    // On a server path there is no local file, so there is no message.
    if (opslag.bestand.isServer() || !opslag.Open()) return {};
    QSqlQuery q(opslag.bestand.database());
    q.setForwardOnly(true);
    // A file from before the server has no column verzonden: nothing set aside.
    if (!q.prepare(QStringLiteral("SELECT naam, tijdstip, id, count(*) OVER () FROM antwoord WHERE verzonden = ?"
                                  " ORDER BY nr LIMIT 5")))
        return {};
    q.addBindValue(Voortgangsbestand::Opzij);
    if (!q.exec()) return {};
    QStringList namen;
    int aantal = 0;
    while (q.next()) {
        aantal = q.value(3).toInt();
        namen << QStringLiteral("%1 (%2, id %3)").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    }
    if (namen.isEmpty()) return {};
    return QStringLiteral("De server weigerde %1 antwoord(en) om hun inhoud; ze blijven apart in %2 en worden niet "
                          "opnieuw verzonden: %3%4.")
        .arg(aantal)
        .arg(QDir::toNativeSeparators(lokaal), namen.join(QStringLiteral("; ")),
             aantal > namen.size() ? QStringLiteral(" …") : QString());
}

bool Voortgangsopslag::KanSamenvoegen() const
{
    // Only a local file that is open and writable.
    return !bestand.isServer() && bestand.isOpen() && !bestand.alleenLezen();
}

int Voortgangsopslag::VoegSamen(const QString& van, const QString& naar)
{
    // Spellingen comes first so that KanSamenvoegen sees an opened file.
    const QStringList namen = Spellingen(van);
    // Refuses a blank target and a target that is the same child but for case.
    if (!KanSamenvoegen() || naar.trimmed().isEmpty() || sleutel(van) == sleutel(naar)) return -1;
    if (namen.isEmpty()) return 0;
    QSqlDatabase db = bestand.database();
    if (!db.transaction()) {
        mislukt(db.lastError());
        return -1;
    }
    // Rolls back before reporting, so no part of the merge stays.
    const auto mis = [this, &db](const QSqlQuery& q) {
        const QSqlError fout = q.lastError();
        db.rollback();
        mislukt(fout);
        return -1;
    };
    // The count before the merge, compared with the same prepared query after it.
    QSqlQuery tel(db);
    tel.prepare(QStringLiteral("SELECT count(*) FROM antwoord"));
    if (!tel.exec() || !tel.next()) return mis(tel);
    const qint64 voor = tel.value(0).toLongLong();
    // Frees the result so that later statements in the transaction run unhindered.
    tel.finish();
    // An older game leaves this table alone: it only adds answers.
    QSqlQuery maak(db);
    // SQLite DDL is transactional: a rollback also drops a table created here.
    if (!maak.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS samenvoeging (utc_ms INTEGER NOT NULL, van TEXT NOT NULL,"
                                  " naar TEXT NOT NULL, account TEXT NOT NULL, aantal INTEGER NOT NULL)")))
        return mis(maak);
    QSqlQuery zet(db);
    zet.prepare(QStringLiteral("UPDATE antwoord SET naam = ? WHERE naam IN (%1)").arg(Antwoordkolommen::Plaatsen(namen.size())));
    zet.addBindValue(naar);
    for (const QString& n : namen) zet.addBindValue(n);
    if (!zet.exec()) return mis(zet);
    const int verplaatst = zet.numRowsAffected();
    QSqlQuery noteer(db);
    noteer.prepare(QStringLiteral("INSERT INTO samenvoeging (utc_ms, van, naar, account, aantal) VALUES (?, ?, ?, ?, ?)"));
    noteer.addBindValue(QDateTime::currentMSecsSinceEpoch());
    // Every spelling moved is noted in one text, separated by commas.
    noteer.addBindValue(namen.join(QStringLiteral(", ")));
    noteer.addBindValue(naar);
    // The column is NOT NULL, so a missing account is stored as an empty string.
    noteer.addBindValue(accountName().isNull() ? QStringLiteral("") : accountName());
    noteer.addBindValue(verplaatst);
    if (!noteer.exec()) return mis(noteer);
    // Every answer still there, or nothing changes.
    if (!tel.exec() || !tel.next()) return mis(tel);
    // A changed count undoes everything. mislukt is not called, so Bestand keeps its earlier
    // state.
    if (tel.value(0).toLongLong() != voor) {
        tel.finish();
        db.rollback();
        return -1;
    }
    tel.finish();
    // A failed commit is rolled back and reported like any other step.
    if (!db.commit()) {
        const QSqlError fout = db.lastError();
        db.rollback();
        mislukt(fout);
        return -1;
    }
    return verplaatst;
}
