// Load on one school board's progress server (tools/bench-server.sh starts a
// throwaway PostgreSQL 15 with pg_cluster.sh and runs this inside it; not
// part of ctest). It sets the server up as the IT person does, fills it with
// a school year of answers made on the server itself (generate_series), and
// then lets COMPUTERS simulated computers at once each play "op maat" series
// for children of that year: at each series start the child's history and the
// items' difficulties are read as the game reads them (timed), then each
// answer is recorded as the game records it (the local file, and the sender
// to the server). It prints the percentiles of the series-start reads, the
// server's CPU and disk (WAL and table growth) per 1,000 answers, and whether
// every answer arrived exactly once (exit 1 if not).
// The computers start spread over RAMP seconds, as classes come in (all in
// the same second, 400 password sign-ins at once exceed libpq's 2 s connect
// bound on a small server; the answers then wait and go later).
//   serverbelasting SCHOOLS CHILDREN_PER_SCHOOL ANSWERS_PER_CHILD COMPUTERS SERIES [RAMP]
#include "progress/Schoolgeschiedenis.h"
#include "progress/Schoolmoeilijkheden.h"
#include "progress/Voortgangsbestand.h"
#include "progress/Voortgangsrecorder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <QUuid>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

QString adres(const QString& rol)
{
    return QStringLiteral("postgresql://%1@%2:%3/zolvander")
        .arg(rol, QString::fromLatin1(QUrl::toPercentEncoding(qEnvironmentVariable("ZOLVANDER_PG_SOCKET"))),
             qEnvironmentVariable("ZOLVANDER_PG_PORT"));
}

QString kindnaam(int school, int kind)
{
    return QStringLiteral("Kind %1 (S%2)").arg(kind).arg(school);
}

// CPU seconds of the cluster: the postmaster with its reaped children, and its live ones.
double serverCpu()
{
    QFile pidFile(qEnvironmentVariable("ZOLVANDER_PG_SOCKET") + QStringLiteral("/data/postmaster.pid"));
    if (!pidFile.open(QIODevice::ReadOnly)) return -1;
    const QByteArray postmaster = pidFile.readLine().trimmed();
    const double tik = double(sysconf(_SC_CLK_TCK));
    double samen = 0;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray regel = stat.readAll();
        const QList<QByteArray> velden = regel.mid(regel.lastIndexOf(')') + 2).split(' ');
        if (velden.size() < 15) continue;
        // Fields from 3 on: state(3) ppid(4) ... utime(14) stime(15) cutime(16) cstime(17).
        const bool isPostmaster = pid.toLatin1() == postmaster;
        if (!isPostmaster && velden.at(1) != postmaster) continue;
        samen += (velden.at(11).toDouble() + velden.at(12).toDouble()) / tik;
        if (isPostmaster) samen += (velden.at(13).toDouble() + velden.at(14).toDouble()) / tik;
    }
    return samen;
}

struct Beheer {
    QSqlDatabase db;
    Beheer()
    {
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("beheer"));
        db.setHostName(qEnvironmentVariable("ZOLVANDER_PG_SOCKET"));
        db.setPort(qEnvironmentVariableIntValue("ZOLVANDER_PG_PORT"));
        db.setDatabaseName(QStringLiteral("zolvander"));
        db.setUserName(QStringLiteral("zolvander_beheer"));
        if (!db.open()) std::fprintf(stderr, "%s\n", qPrintable(db.lastError().text()));
    }
    QVariant waarde(const QString& sql)
    {
        QSqlQuery q(db);
        if (!q.exec(sql) || !q.next()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(q.lastError().text()));
            return {};
        }
        return q.value(0);
    }
};

double percentiel(std::vector<double> x, double p)
{
    if (x.empty()) return 0;
    std::sort(x.begin(), x.end());
    return x[std::min(x.size() - 1, std::size_t(p * double(x.size())))];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 6 && a.size() != 7) {
        std::fprintf(stderr, "gebruik: %s SCHOLEN KINDEREN_PER_SCHOOL ANTWOORDEN_PER_KIND COMPUTERS REEKSEN [SPREIDING]\n",
                     argv[0]);
        return 2;
    }
    const int spreiding = a.size() == 7 ? a.at(6).toInt() : 60;
    const int scholen = a.at(1).toInt(), kinderen = a.at(2).toInt(), perKind = a.at(3).toInt();
    const int computers = a.at(4).toInt(), reeksen = a.at(5).toInt();
    const long long totaal = 1LL * scholen * kinderen * perKind;

    qputenv("PGUSER", "zolvander_beheer");
    {
        Voortgangsbestand server(adres(QStringLiteral("zolvander_spel")));
        if (!server.richtIn()) {
            std::fprintf(stderr, "inrichten: %s\n", qPrintable(server.fout()));
            return 1;
        }
    }
    Beheer beheer;
    QElapsedTimer klok;
    klok.start();
    // A school year (Sept to June, 40 weeks) of answers: each child's spread
    // over it, kinds and levels as the op maat mode mixes them, 3 in 4 right.
    const QString vullen = QStringLiteral(
        "INSERT INTO antwoord (id, utc_ms, tijdstip, naam, account, niveau, reeks, oefening, soort, vraag, uitkomst,"
        " antwoord, goed, seconden, punten, uitwerking, modus)"
        " SELECT 'v' || g, 1788220800000 + (g / %2) * (24192000000 / %4) + (g % %2) * 1000,"
        " '2026-09-01T09:00:00+02:00', 'Kind ' || ((g % %2) % %3) || ' (S' || ((g % %2) / %3) || ')', 'klas',"
        " 1 + (g % 7 = 0)::int, 20, 1 + (g / %2) % 20, 1 + (g * 7 + g / %2) % 12, '(6 x 7) + 8 = ...  ?', '50',"
        " '50', (hashint4(g::int) % 4 <> 0)::int, 3 + (g % 17), 1,"
        " '6 x 7 = 42' || chr(13) || chr(10) || '42 + 8 = 50', 'op-maat'"
        " FROM generate_series(0, %1 - 1) g");
    // hashint4 is the server's own hash; a cheap stand-in for chance.
    QSqlQuery q(beheer.db);
    if (!q.exec(vullen.arg(totaal).arg(scholen * kinderen).arg(kinderen).arg(perKind))) {
        std::fprintf(stderr, "vullen: %s\n", qPrintable(q.lastError().text()));
        return 1;
    }
    q.exec(QStringLiteral("VACUUM ANALYZE antwoord"));
    // The load's figures without the filling's dirty pages.
    q.exec(QStringLiteral("CHECKPOINT"));
    const double vulTijd = klok.elapsed() / 1000.0;
    klok.restart();
    int opgaven = 0;
    long long geteld = 0;
    QString fout;
    if (!Schoolmoeilijkheden::Ververs(beheer.db, &opgaven, &geteld, &fout)) {
        std::fprintf(stderr, "moeilijkheden: %s\n", qPrintable(fout));
        return 1;
    }
    const double verversTijd = klok.elapsed() / 1000.0;
    const long long grootte = beheer.waarde(QStringLiteral("SELECT pg_total_relation_size('antwoord')")).toLongLong();
    std::printf("%lld answers (%d schools x %d children x %d): made in %.0f s; %.1f GB with indexes (%.0f bytes an answer);"
                " difficulties from them in %.1f s\n",
                totaal, scholen, kinderen, perKind, vulTijd, grootte / 1e9, double(grootte) / double(totaal), verversTijd);
    std::fflush(stdout);

    // Series starts one after another on a quiet server: what the reads
    // themselves cost, apart from waiting for a busy machine.
    {
        Voortgangsbestand verbinding(adres(QStringLiteral("zolvander_spel")), Voortgangsbestand::Wijze::Aanmaken);
        std::mt19937 motor(4711);
        std::vector<double> stil;
        long long rijen = 0;
        for (int i = 0; verbinding.open() && i < 200; ++i) {
            QElapsedTimer t;
            t.start();
            const auto g = Schoolgeschiedenis::LeesServer(
                verbinding, kindnaam(int(motor() % unsigned(scholen)), int(motor() % unsigned(kinderen))));
            const auto m = Schoolmoeilijkheden::Lees(verbinding.database(), nullptr);
            stil.push_back(t.nsecsElapsed() / 1e6);
            if (g) rijen += g->size();
            if (!g || !m) return 1;
        }
        std::printf("series start alone, 200 children (%.0f answers each on average): median %.1f ms, p95 %.1f ms\n",
                    double(rijen) / 200.0, percentiel(stil, 0.5), percentiel(stil, 0.95));
        std::fflush(stdout);
    }

    // The load.
    const long long walVoor = beheer.waarde(QStringLiteral("SELECT pg_current_wal_lsn() - '0/0'")).toLongLong();
    const long long grootteVoor = grootte;
    const double cpuVoor = serverCpu();
    QTemporaryDir map;
    std::mutex slot;
    std::vector<double> lezen;          // ms per series start: history and difficulties, signed in
    std::vector<double> aanmelden;      // ms to sign in and read first, at a computer's start (and again after a failure)
    std::atomic<long long> verstuurd{0};
    std::atomic<int> fouten{0};          // answers not recorded or not sent in the end
    std::atomic<int> leesfouten{0};      // series starts without the server (the game then reads the local file)
    QElapsedTimer belasting;
    belasting.start();
    std::vector<std::thread> draden;
    for (int c = 0; c < computers; ++c)
        draden.emplace_back([&, c] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1000LL * spreiding * c / std::max(1, computers)));
            std::mt19937 motor(c + 1);
            const QString lokaal = map.filePath(QStringLiteral("computer%1.sqlite").arg(c));
            Voortgangsbestand leesverbinding(adres(QStringLiteral("zolvander_spel")), Voortgangsbestand::Wijze::Aanmaken);
            std::vector<double> eigen, eigenAanmelden;
            // As the game starts: signed in, and the difficulties read, while
            // the child types a name.
            {
                QElapsedTimer t;
                t.start();
                if (leesverbinding.open()) {
                    Schoolmoeilijkheden::Lees(leesverbinding.database(), nullptr);
                    Schoolgeschiedenis::LeesServer(leesverbinding, QString());
                }
                eigenAanmelden.push_back(t.nsecsElapsed() / 1e6);
            }
            {
                Voortgangsrecorder recorder(lokaal, QStringLiteral("klas"), adres(QStringLiteral("zolvander_spel")));
                for (int r = 0; r < reeksen; ++r) {
                    const QString kind = kindnaam(int(motor() % unsigned(scholen)), int(motor() % unsigned(kinderen)));
                    QElapsedTimer t;
                    t.start();
                    if (!leesverbinding.isOpen()) {
                        leesverbinding.open();
                        eigenAanmelden.push_back(t.nsecsElapsed() / 1e6);
                        t.restart();
                    }
                    const bool open = leesverbinding.isOpen();
                    const auto geschiedenis = open ? Schoolgeschiedenis::LeesServer(leesverbinding, kind) : std::nullopt;
                    const auto moeilijkheden = open ? Schoolmoeilijkheden::Lees(leesverbinding.database(), nullptr) : std::nullopt;
                    eigen.push_back(t.nsecsElapsed() / 1e6);
                    if (!geschiedenis || !moeilijkheden) {
                        ++leesfouten;
                        leesverbinding.sluit();
                    }
                    for (int i = 1; i <= 20; ++i) {
                        Antwoordrecord antw;
                        antw.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
                        antw.tijdstip = QDateTime::currentDateTime();
                        antw.naam = kind;
                        antw.account = QStringLiteral("klas");
                        antw.niveau = 1;
                        antw.reeks = 20;
                        antw.oefening = i;
                        antw.soort = 1 + int(motor() % 12);
                        antw.vraag = QStringLiteral("(6 x 7) + 8 = ...  ?");
                        antw.uitkomst = antw.antwoord = QStringLiteral("50");
                        antw.goed = motor() % 4 != 0;
                        antw.seconden = 4.5;
                        antw.modus = Modus::OpMaat;
                        antw.uitwerking = QStringLiteral("6 x 7 = 42\r\n42 + 8 = 50");
                        if (!recorder.Bewaar(antw)) ++fouten;
                        recorder.Zender()->Verzend();
                        ++verstuurd;
                        // A child takes some seconds per answer; here a tenth of a second.
                        std::this_thread::sleep_for(std::chrono::milliseconds(100));
                    }
                }
                if (!recorder.Zender()->WachtTotVerzonden(120000)) ++fouten;
            }
            std::lock_guard<std::mutex> l(slot);
            lezen.insert(lezen.end(), eigen.begin(), eigen.end());
            aanmelden.insert(aanmelden.end(), eigenAanmelden.begin(), eigenAanmelden.end());
        });
    for (std::thread& d : draden) d.join();
    const double duur = belasting.elapsed() / 1000.0;
    const double cpu = serverCpu() - cpuVoor;
    const long long wal = beheer.waarde(QStringLiteral("SELECT pg_current_wal_lsn() - '0/0'")).toLongLong() - walVoor;
    const long long groei = beheer.waarde(QStringLiteral("SELECT pg_total_relation_size('antwoord')")).toLongLong() - grootteVoor;
    const long long aangekomen = beheer.waarde(QStringLiteral("SELECT count(*) FROM antwoord WHERE id NOT LIKE 'v%'")).toLongLong();
    const long long verschillend =
        beheer.waarde(QStringLiteral("SELECT count(DISTINCT id) FROM antwoord WHERE id NOT LIKE 'v%'")).toLongLong();
    const double perDuizend = 1000.0 / double(std::max(1LL, verstuurd.load()));
    std::printf("%d computers x %d series of 20 in %.0f s: %lld answers sent, %lld arrived, %lld distinct; not recorded"
                " or not sent %d; series starts without the server (sign-in over 2 s) %d\n",
                computers, reeksen, duur, verstuurd.load(), aangekomen, verschillend, fouten.load(), leesfouten.load());
    std::printf("series start (history + difficulties, signed in), %zu reads: median %.1f ms, p95 %.1f ms, p99 %.1f ms, max %.1f ms\n",
                lezen.size(), percentiel(lezen, 0.5), percentiel(lezen, 0.95), percentiel(lezen, 0.99),
                percentiel(lezen, 1.0));
    std::printf("signing in (libpq, SCRAM password) and the first read, at a computer's start or again after a failure, %zu times: median %.1f ms, p95 %.1f ms\n",
                aanmelden.size(), percentiel(aanmelden, 0.5), percentiel(aanmelden, 0.95));
    std::printf("server per 1,000 answers (with the reads of their series starts): CPU %.2f s, WAL %.2f MB,"
                " table and indexes +%.2f MB\n",
                cpu * perDuizend, wal * perDuizend / 1e6, groei * perDuizend / 1e6);
    const bool goed = aangekomen == verstuurd && verschillend == verstuurd && fouten == 0;
    std::printf("%s\n", goed ? "every answer arrived exactly once" : "ANSWERS LOST, DOUBLED OR FAILED");
    return goed ? 0 : 1;
}
