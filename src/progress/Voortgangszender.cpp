#include "progress/Voortgangszender.h"

#include "progress/Antwoordkolommen.h"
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

// One block in one transaction. Without a conflict target: with one, the
// server would ask for SELECT on id, and the game's role may only add. The
// only other unique column is the server's own numbering.
bool stuur(Voortgangsbestand& server, const QVector<QVariantList>& rijen)
{
    QSqlDatabase db = server.database();
    QSqlQuery q(db);
    // A server not yet brought up to date gets the answers without their mode.
    const bool modus = server.heeftModus();
    const qsizetype aantal = Antwoordkolommen::Aantal(modus);
    const QString sql = QStringLiteral("INSERT INTO antwoord (%1) VALUES (%2) ON CONFLICT DO NOTHING")
                            .arg(Antwoordkolommen::Lijst(modus), Antwoordkolommen::Plaatsen(aantal));
    bool gelukt = db.transaction() && q.prepare(sql);
    for (qsizetype r = 0; gelukt && r < rijen.size(); ++r) {
        for (qsizetype i = 0; i < aantal; ++i) q.bindValue(int(i), i < rijen.at(r).size() ? rijen.at(r).at(i) : QVariant());
        gelukt = q.exec();
    }
    if (gelukt && db.commit()) return true;
    server.mislukt(q.lastError().isValid() ? q.lastError() : db.lastError());
    q.finish();
    db.rollback();
    return false;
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
        qint64 laatste = 0;
        bool gelezen = true;
        {
            QSqlQuery lees(lokaal.database());
            lees.setForwardOnly(true);
            if (!lees.prepare(QStringLiteral("SELECT nr, %1 FROM antwoord WHERE verzonden = 0 ORDER BY nr LIMIT %2")
                                  .arg(Antwoordkolommen::Lijst(lokaal.heeftModus()))
                                  .arg(Voortgangszender::Blok))
                || !lees.exec())
                gelezen = lokaalMislukt(lees.lastError());
            while (gelezen && lees.next()) {
                laatste = lees.value(0).toLongLong();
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
        if (!stuur(server, rijen)) {
            // Opened afresh next time: the connection may be what broke.
            server.sluit();
            meld(st, server);
            return false;
        }
        // Everything up to the last one sent: a newer answer has a higher nr.
        bool gemerkt = true;
        {
            QMutexLocker schrijven(&st.schrijfslot);
            QSqlQuery merk(lokaal.database());
            if (!merk.prepare(QStringLiteral("UPDATE antwoord SET verzonden = 1 WHERE verzonden = 0 AND nr <= ?")))
                gemerkt = lokaalMislukt(merk.lastError());
            merk.addBindValue(laatste);
            if (gemerkt && !merk.exec()) gemerkt = lokaalMislukt(merk.lastError());
        }
        if (!gemerkt) {
            // Sent but not marked: sent again next time, which is harmless.
            lokaal.sluit();
            return false;
        }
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
    if (draad->wait(QDeadlineTimer(Stopwachttijd))) {
        delete draad;
        return;
    }
    // Still waiting for the network (a connect may take its timeout): the
    // thread ends with the program; its answers stay queued for the next start.
    QObject::connect(draad, &QThread::finished, draad, &QObject::deleteLater);
    if (draad->isFinished()) delete draad;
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
