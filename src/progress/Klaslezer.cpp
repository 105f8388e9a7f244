#include "progress/Klaslezer.h"

#include "platform/endsignals.h"
#include "platform/threads.h"
#include "progress/Voortgangsopslag.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

// Shared with the thread, so it outlives a thread left to end with the program.
struct Klaslezer::Staat {
    QString databank;
    QMutex slot;
    QWaitCondition wekker, klaar;
    quint64 gevraagd = 0;       // the newest request's number
    QDateTime nu;
    Filter filter;
    quint64 gelezen = 0;        // the number whose rows `rijen` holds
    QVector<Klasrij> rijen;
    QString melding;
    bool stoppen = false;
    Klaslezer* ontvanger = nullptr;   // cleared before the reader goes
};

namespace {

void draai(std::shared_ptr<Klaslezer::Staat> st)
{
    // The connection belongs to this thread.
    Voortgangsopslag opslag(st->databank);
    for (;;) {
        quint64 nummer;
        QDateTime nu;
        Filter filter;
        {
            QMutexLocker l(&st->slot);
            while (st->gevraagd == st->gelezen && !st->stoppen) st->wekker.wait(&st->slot);
            if (st->stoppen) return;
            nummer = st->gevraagd;
            nu = st->nu;
            filter = st->filter;
        }
        const auto huidig = [&st, nummer] {
            QMutexLocker l(&st->slot);
            return st->gevraagd == nummer && !st->stoppen;
        };
        QVector<Klasrij> rijen;
        {
            // Only reading, for seconds at a time: a stop signal meanwhile ends
            // the window at once rather than after the count.
            const EndSignals::Blocking blokkerend;
            rijen = opslag.Klas(nu, filter, huidig);
        }
        QMutexLocker l(&st->slot);
        if (st->stoppen) return;
        if (st->gevraagd != nummer) continue;   // replaced meanwhile
        st->rijen = std::move(rijen);
        st->melding = opslag.Bestand().melding();
        st->gelezen = nummer;
        st->klaar.wakeAll();
        // Under the lock, so the reader cannot go between the check and the call.
        if (Klaslezer* lezer = st->ontvanger)
            QMetaObject::invokeMethod(lezer, [lezer] { lezer->Afleveren(); }, Qt::QueuedConnection);
    }
}

} // namespace

Klaslezer::Klaslezer(const QString& databank, QObject* ouder) : QObject(ouder), staat(std::make_shared<Staat>())
{
    staat->databank = databank;
    staat->ontvanger = this;
    draad = QThread::create(draai, staat);
    draad->setObjectName(QStringLiteral("klaslezer"));
    draad->start();
}

Klaslezer::~Klaslezer()
{
    {
        QMutexLocker l(&staat->slot);
        staat->stoppen = true;
        staat->ontvanger = nullptr;
        staat->wekker.wakeAll();
    }
    releaseThread(draad, Stopwachttijd);
}

void Klaslezer::Lees(const QDateTime& nu, const Filter& filter)
{
    QMutexLocker l(&staat->slot);
    ++staat->gevraagd;
    staat->nu = nu;
    staat->filter = filter;
    bezig = true;
    staat->wekker.wakeAll();
}

bool Klaslezer::Wacht(int ms)
{
    if (!bezig) return true;
    {
        const QDeadlineTimer einde(ms);
        QMutexLocker l(&staat->slot);
        while (staat->gelezen != staat->gevraagd && !einde.hasExpired()) staat->klaar.wait(&staat->slot, einde);
        if (staat->gelezen != staat->gevraagd) return false;
    }
    Afleveren();
    return true;
}

void Klaslezer::Afleveren()
{
    QVector<Klasrij> rijen;
    QString melding;
    {
        QMutexLocker l(&staat->slot);
        // Only the newest request's rows, once.
        if (!bezig || staat->gelezen != staat->gevraagd) return;
        rijen = std::move(staat->rijen);
        melding = staat->melding;
        staat->rijen.clear();
        bezig = false;
    }
    emit Gelezen(rijen, melding);
}
