#include "progress/Schoolgeschiedenis.h"

#include "platform/threads.h"

#include "progress/Schoolmoeilijkheden.h"
#include "progress/Voortgangsbestand.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>
#include <QWaitCondition>

#include <algorithm>
#include <set>
#include <tuple>

// Shared with the thread, so it outlives a thread left to end with the program.
struct Schoolgeschiedenis::Staat {
    QString server;
    QMutex slot;
    QWaitCondition wekker, klaar;
    QStringList gevraagd;                          // case-folded names to read, in turn
    QHash<QString, QVector<Eerder>> gelezen;       // the server's answers per case-folded name
    QElapsedTimer sindsMislukt;                    // since the last read that failed
    quint64 mislukt = 0;                           // reads that failed so far
    std::optional<QVector<Opmaat::Schoolopgave>> moeilijkheden;   // read once a run
    bool stoppen = false;
};

namespace {

void draai(std::shared_ptr<Schoolgeschiedenis::Staat> st)
{
    // The connection belongs to this thread.
    Voortgangsbestand server(st->server, Voortgangsbestand::Wijze::Aanmaken);
    // Signed in, the difficulties read and the history's function run once
    // (for no child) while the child types a name: a fresh server process
    // takes tens of milliseconds over its first call of each, which the
    // child's own read then does not wait for.
    if (server.open()) {
        if (auto moeilijkheden = Schoolmoeilijkheden::Lees(server.database(), nullptr)) {
            QMutexLocker l(&st->slot);
            st->moeilijkheden = std::move(moeilijkheden);
        }
        Schoolgeschiedenis::LeesServer(server, QString());
    }
    for (;;) {
        QString kind;
        {
            QMutexLocker l(&st->slot);
            while (st->gevraagd.isEmpty() && !st->stoppen) st->wekker.wait(&st->slot);
            if (st->stoppen) break;
            kind = st->gevraagd.constFirst();
        }
        std::optional<QVector<Eerder>> antwoorden;
        std::optional<QVector<Opmaat::Schoolopgave>> moeilijkheden;
        bool nodig = false;
        {
            QMutexLocker l(&st->slot);
            nodig = !st->moeilijkheden;
        }
        if (server.isOpen() || server.open()) {
            // A server set up before them has none: the catalogue serves.
            if (nodig) moeilijkheden = Schoolmoeilijkheden::Lees(server.database(), nullptr).value_or(QVector<Opmaat::Schoolopgave>{});
            antwoorden = Schoolgeschiedenis::LeesServer(server, kind);
        }
        // Opened afresh next time: the connection may be what broke.
        if (!antwoorden) server.sluit();
        QMutexLocker l(&st->slot);
        st->gevraagd.removeAll(kind);
        if (antwoorden && moeilijkheden) st->moeilijkheden = moeilijkheden;
        if (antwoorden) {
            st->gelezen.insert(kind, *antwoorden);
        } else {
            st->sindsMislukt.start();
            ++st->mislukt;
        }
        st->klaar.wakeAll();
    }
}

// One answer as both stores give it: the same answer read from the server and
// from the local file has all these alike, two answers never do (the moment
// is in milliseconds).
auto sleutel(const Eerder& e)
{
    return std::make_tuple(e.tijdstip.toMSecsSinceEpoch(), e.soort, e.niveau, e.oefening, e.reeks, e.goed, e.seconden,
                           e.modus == Modus::OpMaat);
}

} // namespace

Schoolgeschiedenis::Schoolgeschiedenis(const QString& lokaalPad, const QString& server)
    : lokaal(lokaalPad), staat(std::make_shared<Staat>())
{
    staat->server = server;
    draad = QThread::create(draai, staat);
    draad->setObjectName(QStringLiteral("schoolgeschiedenis"));
    draad->start();
}

Schoolgeschiedenis::~Schoolgeschiedenis()
{
    {
        QMutexLocker l(&staat->slot);
        staat->stoppen = true;
        staat->wekker.wakeAll();
    }
    releaseThread(draad, Stopwachttijd);
}

void Schoolgeschiedenis::Vooraf(const QString& naam)
{
    const QString kind = naam.toCaseFolded();
    QMutexLocker l(&staat->slot);
    if (staat->gelezen.contains(kind) || staat->gevraagd.contains(kind)) return;
    staat->gevraagd << kind;
    staat->wekker.wakeAll();
}

QVector<Eerder> Schoolgeschiedenis::Antwoorden(const QString& naam, int soort)
{
    const QString kind = naam.toCaseFolded();
    std::optional<QVector<Eerder>> vanDeServer;
    {
        // Read once per child and run: the answers given here since are in
        // the local file, and a child plays on one computer at a time.
        QMutexLocker l(&staat->slot);
        if (!staat->gelezen.contains(kind) && !staat->gevraagd.contains(kind)) {
            staat->gevraagd << kind;
            staat->wekker.wakeAll();
        }
        // A server that just failed is not waited for again; it is tried
        // again behind the scenes.
        const bool wachten = !staat->sindsMislukt.isValid() || staat->sindsMislukt.hasExpired(Rustpauze);
        const QDeadlineTimer einde(wachten ? Wachttijd : 0);
        const quint64 mislukt = staat->mislukt;
        while (!staat->gelezen.contains(kind) && staat->mislukt == mislukt && !einde.hasExpired())
            staat->klaar.wait(&staat->slot, einde);
        const auto gevonden = staat->gelezen.constFind(kind);
        if (gevonden != staat->gelezen.cend()) vanDeServer = *gevonden;
    }
    vanServer = vanDeServer.has_value();
    QVector<Eerder> uit = vanDeServer ? Samen(*vanDeServer, lokaal.Antwoorden(naam)) : lokaal.Antwoorden(naam);
    if (soort != 0) uit.removeIf([soort](const Eerder& e) { return e.soort != soort; });
    return uit;
}

QVector<Opmaat::Schoolopgave> Schoolgeschiedenis::Schoolmoeilijkheden()
{
    QMutexLocker l(&staat->slot);
    return staat->moeilijkheden.value_or(QVector<Opmaat::Schoolopgave>{});
}

std::optional<QVector<Eerder>> Schoolgeschiedenis::LeesServer(Voortgangsbestand& server, const QString& naam)
{
    QSqlQuery q(server.database());
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT utc_ms, niveau, soort, goed, seconden, op_maat, reeks, oefening"
                                  " FROM zolvander_geschiedenis(?)"))) {
        server.mislukt(q.lastError());
        return std::nullopt;
    }
    q.addBindValue(naam);
    if (!q.exec()) {
        server.mislukt(q.lastError());
        return std::nullopt;
    }
    QVector<Eerder> uit;
    while (q.next())
        uit.push_back({QDateTime::fromMSecsSinceEpoch(q.value(0).toLongLong(), Qt::UTC), q.value(1).toInt(),
                       q.value(2).toInt(), q.value(3).toInt() != 0, q.value(4).toDouble(), q.value(6).toInt(),
                       q.value(7).toInt(), q.value(5).toInt() != 0 ? Modus::OpMaat : Modus::Vrij});
    return uit;
}

QVector<Eerder> Schoolgeschiedenis::Samen(const QVector<Eerder>& server, const QVector<Eerder>& hier)
{
    std::set<decltype(sleutel(Eerder{}))> bekend;
    for (const Eerder& e : server) bekend.insert(sleutel(e));
    QVector<Eerder> uit = server;
    for (const Eerder& e : hier)
        if (!bekend.contains(sleutel(e))) uit.push_back(e);
    // The server's own order where moments are alike, as one computer's file keeps them.
    std::stable_sort(uit.begin(), uit.end(), [](const Eerder& a, const Eerder& b) { return a.tijdstip < b.tijdstip; });
    return uit;
}
