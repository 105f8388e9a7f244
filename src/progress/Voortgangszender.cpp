#include "progress/Voortgangszender.h"

#include "platform/threads.h"

#include "progress/Antwoordkolommen.h"
#include "practice/Antwoordrecord.h"
#include "progress/Voortgangsbestand.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>
#include <QWaitCondition>


// Shared with the thread, so it outlives a thread that is left to end with
// the program.
struct Voortgangszender::Staat {
    QString lokaal, server;
    QMutex slot;
    QMutex schrijfslot;
    QWaitCondition wekker, klaar;
    bool gevraagd = false;
    bool stoppen = false;
    bool leeg = false;     // the last round found nothing left to send
    quint64 rondes = 0;
    bool gemeld = false;

    bool gestopt()
    {
        QMutexLocker l(&slot);
        return stoppen;
    }
};

namespace {

void meld(Voortgangszender::Staat& st, const Voortgangsbestand& waar)
{
    if (st.gemeld) return;
    st.gemeld = true;
    qWarning("Zolvander: %s De antwoorden wachten in %s en gaan naar de server zodra dat kan.",
             qUtf8Printable(waar.melding()), qUtf8Printable(Voortgangsbestand(st.lokaal).plaats()));
}

// What became of one row sent.
enum class Uitslag { Verzonden, Opzij, Wacht };

// The server refuses the row itself (a check, a value out of range, a
// missing value): sending it again would fail again. A second copy of an id
// is no refusal: ON CONFLICT DO NOTHING passes it over.
bool inhoudGeweigerd(const QSqlError& fout)
{
    const QString code = fout.nativeErrorCode();
    return code.startsWith(QLatin1String("22")) || (code.startsWith(QLatin1String("23")) && code != QLatin1String("23505"));
}

// The server's bound on answers per name and minute: the row waits for a later round.
bool teVeel(const QSqlError& fout)
{
    return fout.nativeErrorCode() == QLatin1String(Voortgangsbestand::SqlstateTeVeel);
}

// The statement for one row: through the server's function when this role
// may call it (the bound per name), else the older INSERT. Without a
// conflict target: with one, the server would ask for SELECT on id, and the
// game's role may only add. The only other unique column is the server's own
// numbering.
QString invoegSql(const Voortgangsbestand& server)
{
    if (server.viaFunctie())
        return QStringLiteral("SELECT %1(%2)").arg(QLatin1String(Voortgangsbestand::FunctieAntwoord),
                                                   Antwoordkolommen::Plaatsen(Antwoordkolommen::Aantal()));
    // A server not yet brought up to date gets the answers without their mode.
    const bool modus = server.heeftModus();
    return QStringLiteral("INSERT INTO antwoord (%1) VALUES (%2) ON CONFLICT DO NOTHING")
        .arg(Antwoordkolommen::Lijst(modus), Antwoordkolommen::Plaatsen(Antwoordkolommen::Aantal(modus)));
}

qsizetype aantalWaarden(const Voortgangsbestand& server)
{
    return Antwoordkolommen::Aantal(server.viaFunctie() || server.heeftModus());
}

void bind(QSqlQuery& q, const QVariantList& rij, qsizetype aantal)
{
    for (qsizetype i = 0; i < aantal; ++i) q.bindValue(int(i), i < rij.size() ? rij.at(i) : QVariant());
}

// One block in one transaction. When the server refuses a row for its
// content, or a name has reached its bound, the block goes again row by
// row, each on its own: the rows after it are not held up. `uitslag` says
// per row what became of it; false when the connection or the rights failed
// (the rows not yet tried wait).
bool stuur(Voortgangsbestand& server, const QVector<QVariantList>& rijen, QVector<Uitslag>* uitslag,
           QVector<QString>* reden)
{
    QSqlDatabase db = server.database();
    const QString sql = invoegSql(server);
    const qsizetype aantal = aantalWaarden(server);
    uitslag->fill(Uitslag::Wacht, rijen.size());
    reden->fill(QString(), rijen.size());
    QSqlError fout;
    {
        QSqlQuery q(db);
        bool gelukt = db.transaction() && q.prepare(sql);
        for (qsizetype r = 0; gelukt && r < rijen.size(); ++r) {
            bind(q, rijen.at(r), aantal);
            gelukt = q.exec();
        }
        if (gelukt && db.commit()) {
            uitslag->fill(Uitslag::Verzonden);
            return true;
        }
        fout = q.lastError().isValid() ? q.lastError() : db.lastError();
        q.finish();
        db.rollback();
    }
    if (!inhoudGeweigerd(fout) && !teVeel(fout)) {
        server.mislukt(fout);
        return false;
    }
    QSqlQuery q(db);
    if (!q.prepare(sql)) {
        server.mislukt(q.lastError());
        return false;
    }
    for (qsizetype r = 0; r < rijen.size(); ++r) {
        bind(q, rijen.at(r), aantal);
        if (q.exec()) {
            (*uitslag)[r] = Uitslag::Verzonden;
            continue;
        }
        const QSqlError rijfout = q.lastError();
        if (inhoudGeweigerd(rijfout)) {
            (*uitslag)[r] = Uitslag::Opzij;
            (*reden)[r] = rijfout.nativeErrorCode() + QLatin1Char(' ') + rijfout.databaseText().simplified();
        } else if (!teVeel(rijfout)) {
            server.mislukt(rijfout);
            return false;
        }
    }
    return true;
}

// Names a row set aside, once: when it is set aside.
void meldOpzij(const Voortgangszender::Staat& st, const QVariantList& rij, const QString& reden)
{
    const Antwoordrecord a = [&rij] {
        Antwoordrecord r;
        r.id = rij.value(0).toString();
        r.tijdstip = QDateTime::fromString(rij.value(2).toString(), Qt::ISODateWithMs);
        r.naam = rij.value(3).toString();
        return r;
    }();
    qWarning("Zolvander: de server weigert het antwoord van %s van %s (id %s): %s. Het blijft opzij in %s; de "
             "antwoorden erna gaan wel naar de server.",
             qUtf8Printable(a.naam), qUtf8Printable(a.tijdstip.toString(Qt::ISODate)), qUtf8Printable(a.id),
             qUtf8Printable(reden), qUtf8Printable(Voortgangsbestand(st.lokaal).plaats()));
}

// One round: everything waiting, in blocks. True when nothing is left.
bool ronde(Voortgangszender::Staat& st, Voortgangsbestand& lokaal, Voortgangsbestand& server)
{
    if (!lokaal.isOpen()) {
        QMutexLocker schrijven(&st.schrijfslot);
        // Nothing recorded yet, so nothing to send.
        if (!lokaal.open()) return lokaal.toestand() == Voortgangsbestand::Toestand::Ontbreekt;
        // A lost mark only means sending again: no wait for the disk here,
        // so the game's own writes never queue behind one.
        QSqlQuery q(lokaal.database());
        q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    }
    // A statement still open on a connection would keep it from closing.
    const auto lokaalMislukt = [&](const QSqlError& fout) {
        lokaal.mislukt(fout);
        return false;
    };
    while (!st.gestopt()) {
        QVector<QVariantList> rijen;
        QVector<qint64> nummers;
        bool gelezen = true;
        {
            QSqlQuery lees(lokaal.database());
            lees.setForwardOnly(true);
            if (!lees.prepare(QStringLiteral("SELECT nr, %1 FROM antwoord WHERE verzonden = %3 ORDER BY nr LIMIT %2")
                                  .arg(Antwoordkolommen::Lijst(lokaal.heeftModus()))
                                  .arg(Voortgangszender::Blok)
                                  .arg(Voortgangsbestand::Wacht))
                || !lees.exec())
                gelezen = lokaalMislukt(lees.lastError());
            while (gelezen && lees.next()) {
                nummers << lees.value(0).toLongLong();
                QVariantList rij;
                for (int i = 1; i <= Antwoordkolommen::Aantal(lokaal.heeftModus()); ++i) rij << lees.value(i);
                rijen << rij;
            }
        }
        if (!gelezen) {
            lokaal.sluit();
            return false;
        }
        if (rijen.isEmpty()) return true;

        if (!server.isOpen() && !server.open()) {
            meld(st, server);
            return false;
        }
        QVector<Uitslag> uitslag;
        QVector<QString> reden;
        const bool verbonden = stuur(server, rijen, &uitslag, &reden);
        // What the server has, or set aside, is marked, also when the
        // connection broke after it.
        bool gemerkt = true;
        bool wacht = false;
        {
            QMutexLocker schrijven(&st.schrijfslot);
            QSqlDatabase db = lokaal.database();
            QSqlQuery merk(db);
            gemerkt = db.transaction() && merk.prepare(QStringLiteral("UPDATE antwoord SET verzonden = ? WHERE nr = ?"));
            for (qsizetype r = 0; gemerkt && r < rijen.size(); ++r) {
                if (uitslag.at(r) == Uitslag::Wacht) {
                    wacht = true;
                    continue;
                }
                merk.addBindValue(uitslag.at(r) == Uitslag::Verzonden ? Voortgangsbestand::Verzonden
                                                                      : Voortgangsbestand::Opzij);
                merk.addBindValue(nummers.at(r));
                gemerkt = merk.exec();
            }
            if (gemerkt) gemerkt = db.commit();
            if (!gemerkt) {
                lokaalMislukt(merk.lastError().isValid() ? merk.lastError() : db.lastError());
                merk.finish();
                db.rollback();
            }
        }
        // Named once, when marked: a row not marked is tried again and named then.
        if (gemerkt)
            for (qsizetype r = 0; r < rijen.size(); ++r)
                if (uitslag.at(r) == Uitslag::Opzij) meldOpzij(st, rijen.at(r), reden.at(r));
        if (!verbonden) {
            // Opened afresh next time: the connection may be what broke.
            server.sluit();
            meld(st, server);
            return false;
        }
        if (!gemerkt) {
            // Sent but not marked: sent again next time, which is harmless.
            lokaal.sluit();
            return false;
        }
        // A name at the server's bound: the rest of it waits for a later round.
        if (wacht) return false;
    }
    return false;
}

void draai(std::shared_ptr<Voortgangszender::Staat> st)
{
    // Connections belong to the thread that opens them: both live here.
    Voortgangsbestand lokaal(st->lokaal, Voortgangsbestand::Wijze::Bestaand);
    Voortgangsbestand server(st->server, Voortgangsbestand::Wijze::Aanmaken);
    for (;;) {
        {
            QMutexLocker l(&st->slot);
            while (!st->gevraagd && !st->stoppen) st->wekker.wait(&st->slot);
            if (st->stoppen) break;
            st->gevraagd = false;
        }
        bool leeg = false;
        try {
            leeg = ronde(*st, lokaal, server);
            // A later failure is told again.
            if (leeg) st->gemeld = false;
        } catch (...) {
            leeg = false;
        }
        QMutexLocker l(&st->slot);
        st->leeg = leeg && !st->gevraagd;
        ++st->rondes;
        st->klaar.wakeAll();
    }
}

} // namespace

Voortgangszender::Voortgangszender(const QString& lokaal, const QString& server)
    : staat(std::make_shared<Staat>())
{
    staat->lokaal = lokaal;
    staat->server = server;
    draad = QThread::create(draai, staat);
    draad->setObjectName(QStringLiteral("voortgangszender"));
    // Not a low priority: it holds the write lock now and then.
    draad->start();
}

Voortgangszender::~Voortgangszender()
{
    {
        QMutexLocker l(&staat->slot);
        staat->stoppen = true;
        staat->wekker.wakeAll();
    }
    // A send still waiting for the network leaves its answers queued for the next start.
    releaseThread(draad, Stopwachttijd);
}

QMutex& Voortgangszender::Schrijfslot()
{
    return staat->schrijfslot;
}

void Voortgangszender::Verzend()
{
    QMutexLocker l(&staat->slot);
    staat->gevraagd = true;
    staat->leeg = false;
    staat->wekker.wakeAll();
}

bool Voortgangszender::WachtTotVerzonden(int ms)
{
    const QDeadlineTimer einde(ms);
    QMutexLocker l(&staat->slot);
    while (!einde.hasExpired()) {
        staat->gevraagd = true;
        staat->leeg = false;
        staat->wekker.wakeAll();
        const quint64 ronde = staat->rondes;
        while (staat->rondes == ronde && !einde.hasExpired()) staat->klaar.wait(&staat->slot, einde);
        if (staat->rondes != ronde && staat->leeg) return true;
        // A round that failed: try again shortly.
        staat->klaar.wait(&staat->slot, QDeadlineTimer(100));
    }
    return false;
}
