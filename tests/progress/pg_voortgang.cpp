// The progress records on a real PostgreSQL server, started by pg_cluster.sh:
// signing in through libpq's password and service files, setting up its
// tables (twice), what each role may do, answers arriving exactly as recorded, the
// server going away in the middle of a series and coming back, a server that
// never answers, thirty computers recording at once, and the window and CSV
// export reading from it.
#include "platform/qtplatform.h"
#include "programma.h"
#include "platform/scripted.h"
#include "practice/frmZolvander.h"
#include "practice/Kindantwoorden.h"
#include "practice/Opmaatbron.h"
#include "progress/Schoolgeschiedenis.h"
#include "progress/VoortgangCsv.h"
#include "progress/Voortgangsgeschiedenis.h"
#include "progress/Voortgangsopslag.h"
#include "progress/Voortgangsrecorder.h"
#include "progress/frmVoortgang.h"
#include "progress/voortgangtest.h"
#include "shell/Toepassing.h"

#include <QBuffer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <atomic>
#include <random>
#include <cerrno>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <csignal>

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>

namespace {

// Every connect() this program makes while a Netwerkwacht watches: where to
// and whether the screen's thread made it. The game must never reach for the
// server on the screen's thread, whatever the machine's speed.
struct Verbindingspoging {
    std::string adres;   // "IPv4:port", or a Unix socket's path
    bool opScherm;
};
std::atomic<bool> kijken{false};
std::mutex pogingenSlot;
std::vector<Verbindingspoging> pogingen;
const std::thread::id schermdraad = std::this_thread::get_id();   // set before main(), on its thread

std::string adresVan(const sockaddr* a, socklen_t lengte)
{
    char tekst[INET_ADDRSTRLEN] = "";
    if (a->sa_family == AF_UNIX && lengte > socklen_t(offsetof(sockaddr_un, sun_path))) {
        const auto* u = reinterpret_cast<const sockaddr_un*>(a);
        return std::string(u->sun_path, strnlen(u->sun_path, lengte - offsetof(sockaddr_un, sun_path)));
    }
    if (a->sa_family == AF_INET) {
        const auto* i = reinterpret_cast<const sockaddr_in*>(a);
        inet_ntop(AF_INET, &i->sin_addr, tekst, sizeof tekst);
        return std::string(tekst) + ":" + std::to_string(ntohs(i->sin_port));
    }
    return {};
}

// Counts the connects to one address while it lives.
class Netwerkwacht {
public:
    explicit Netwerkwacht(const QString& adres) : doel(adres.toStdString())
    {
        std::lock_guard<std::mutex> l(pogingenSlot);
        pogingen.clear();
        kijken = true;
    }
    ~Netwerkwacht() { kijken = false; }
    int opScherm() const { return tel(true); }
    int elders() const { return tel(false); }

private:
    int tel(bool scherm) const
    {
        std::lock_guard<std::mutex> l(pogingenSlot);
        int n = 0;
        for (const Verbindingspoging& p : pogingen) n += p.adres == doel && p.opScherm == scherm;
        return n;
    }
    std::string doel;
};

// The cluster's socket, as libpq names it.
QString serversocket()
{
    return qEnvironmentVariable("ZOLVANDER_PG_SOCKET") + "/.s.PGSQL." + qEnvironmentVariable("ZOLVANDER_PG_PORT");
}

// Whether the other end of `s` still holds it open: what it sent is passed
// over, its close would be the end of the stream. Read from the socket
// itself, so that no buffering of Qt's hides the close.
bool nogOpen(const QTcpSocket& s)
{
    char buffer[512];
    for (;;) {
        const ssize_t n = ::recv(int(s.socketDescriptor()), buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) continue;
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

QString adresVoor(const QString& rol)
{
    const QByteArray socket = QUrl::toPercentEncoding(qEnvironmentVariable("ZOLVANDER_PG_SOCKET"));
    // sslmode as a school writes it; libpq ignores it on a Unix socket.
    return QStringLiteral("postgresql://%1@%2:%3/zolvander?sslmode=require")
        .arg(rol, QString::fromLatin1(socket), qEnvironmentVariable("ZOLVANDER_PG_PORT"));
}

const QString Beheer = QStringLiteral("zolvander_beheer");   // the cluster's own superuser
const QString Spel = QStringLiteral("zolvander_spel");
const QString Venster = QStringLiteral("zolvander_voortgang");

// A connection of the test's own, as one role.
class Verbinding {
public:
    explicit Verbinding(const QString& rol, const QString& databank = QStringLiteral("zolvander"))
        : naam(QStringLiteral("pg-%1").arg(QUuid::createUuid().toString(QUuid::Id128)))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), naam);
        db.setHostName(qEnvironmentVariable("ZOLVANDER_PG_SOCKET"));
        db.setPort(qEnvironmentVariableIntValue("ZOLVANDER_PG_PORT"));
        db.setDatabaseName(databank);
        db.setUserName(rol);
        if (!db.open()) qWarning("%s", qPrintable(db.lastError().text()));
    }
    ~Verbinding() { QSqlDatabase::removeDatabase(naam); }
    QSqlDatabase db() const { return QSqlDatabase::database(naam, false); }
    // "" when it ran, else its SQLSTATE.
    QString voerUit(const QString& sql, const QVariantList& waarden = {})
    {
        QSqlQuery q(db());
        q.prepare(sql);
        for (const QVariant& w : waarden) q.addBindValue(w);
        return q.exec() ? QString() : q.lastError().nativeErrorCode() + QStringLiteral(" ") + q.lastError().text();
    }
    QVariant waarde(const QString& sql)
    {
        QSqlQuery q(db());
        return q.exec(sql) && q.next() ? q.value(0) : QVariant();
    }
    // Every answer's fields but the numbering, by id.
    QMap<QString, QVariantList> antwoorden()
    {
        QMap<QString, QVariantList> rijen;
        QSqlQuery q(db());
        q.exec(QStringLiteral("SELECT id, utc_ms, tijdstip, naam, account, niveau, reeks, oefening, soort, vraag,"
                              " uitkomst, antwoord, goed, seconden, punten, uitwerking FROM antwoord"));
        while (q.next()) {
            QVariantList rij;
            for (int i = 1; i < 16; ++i) rij << q.value(i).toString();
            rijen.insert(q.value(0).toString(), rij);
        }
        return rijen;
    }

private:
    QString naam;
};

// The same fields from the local file, and which of them still wait.
QMap<QString, QVariantList> lokaleAntwoorden(const QString& pad, int* wachtend = nullptr)
{
    QMap<QString, QVariantList> rijen;
    if (wachtend) *wachtend = 0;
    for (const QVariantMap& r : rijenIn(pad)) {
        QVariantList rij;
        for (const char* k : {"utc_ms", "tijdstip", "naam", "account", "niveau", "reeks", "oefening", "soort", "vraag",
                              "uitkomst", "antwoord", "goed", "seconden", "punten", "uitwerking"})
            rij << r.value(QString::fromLatin1(k)).toString();
        rijen.insert(r.value("id").toString(), rij);
        if (wachtend && r.value("verzonden").toInt() == 0) ++*wachtend;
    }
    return rijen;
}

// Counts the sender's lines about a row set aside while it lives.
class Opzijregels {
public:
    Opzijregels() { vorige = qInstallMessageHandler(&Opzijregels::vang); teller() = 0; }
    ~Opzijregels() { qInstallMessageHandler(vorige); }
    int aantal() const { return teller(); }
    QString laatste() const { return tekst(); }

private:
    static int& teller()
    {
        static int n = 0;
        return n;
    }
    static QString& tekst()
    {
        static QString t;
        return t;
    }
    static void vang(QtMsgType, const QMessageLogContext&, const QString& regel)
    {
        if (regel.contains(QLatin1String("de server weigert het antwoord"))) {
            ++teller();
            tekst() = regel;
        } else {
            std::fprintf(stderr, "%s\n", qPrintable(regel));
        }
    }
    QtMessageHandler vorige;
};


// The same draws on every computer of a test, from one seed.
class Zaadkans : public RandomSource {
public:
    explicit Zaadkans(unsigned zaad) : motor(zaad) {}
    float next() override { return std::uniform_real_distribution<float>(0.f, 1.f)(motor); }
    void reseed() override {}

private:
    std::mt19937 motor;
};

// What the model has learnt of a child, every number of it.
QVector<double> beheersingVan(const Beheersing& b)
{
    QVector<double> uit{double(b.aantalAntwoorden())};
    for (int s = 1; s <= Opmaat::AantalSoorten; ++s) uit << b.vaardigheid(s);
    for (int i = 0; i < Opmaat::AantalOpgaven; ++i) uit << b.moeilijkheid(Opmaat::opgave(i));
    return uit;
}

bool cluster(const char* wat)
{
    return QProcess::execute(qEnvironmentVariable("ZOLVANDER_PG_CTL"), {QString::fromLatin1(wat)}) == 0;
}

} // namespace

// The program's own connect(), exported (ENABLE_EXPORTS), so that libpq in
// Qt's driver plug-in reaches this one first; it notes the call and passes it on.
extern "C" int connect(int socket, const sockaddr* adres, socklen_t lengte)
{
    using Echt = int (*)(int, const sockaddr*, socklen_t);
    static const auto echt = reinterpret_cast<Echt>(dlsym(RTLD_NEXT, "connect"));
    if (kijken) {
        std::lock_guard<std::mutex> l(pogingenSlot);
        pogingen.push_back({adresVan(adres, lengte), std::this_thread::get_id() == schermdraad});
    }
    return echt(socket, adres, lengte);
}

class TestVoortgangsserver : public QObject {
    Q_OBJECT

    QTemporaryDir config;   // XDG folders for the program's settings file

    // The built program with a settings file naming `adres`.
    // The built program, started with a settings file naming `adres`.
    std::unique_ptr<QProcess> start(const QStringList& argumenten, const QString& adres, const QString& pguser)
    {
        QFile f(config.filePath("home/talmiro/zolvander.conf"));
        QDir().mkpath(config.filePath("home/talmiro"));
        QDir().mkpath(config.filePath("etc"));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(QStringLiteral("[opslag]\nvoortgang=%1\n").arg(adres).toUtf8());
        f.close();
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = eigenOmgeving(config.path());
        env.insert("XDG_CONFIG_HOME", config.filePath("home"));
        env.insert("XDG_CONFIG_DIRS", config.filePath("etc"));
        env.insert("PGUSER", pguser);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("DISPLAY");
        p->setProcessEnvironment(env);
        p->start(Programma, argumenten);
        return p;
    }

    // ...and its exit code, or below 0 when it did not end by itself.
    int zolvander(const QStringList& argumenten, const QString& adres, const QString& pguser, QString* uit = nullptr,
                  QString* fouten = nullptr)
    {
        const std::unique_ptr<QProcess> proces = start(argumenten, adres, pguser);
        QProcess& p = *proces;
        if (!p.waitForFinished(60000)) return -1;
        if (uit) *uit = QString::fromUtf8(p.readAllStandardOutput());
        if (fouten) *fouten = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    }

    // The server as an older game set it up: no function, the game's role
    // adds with INSERT (until --voortgang-inrichten runs again).
    static bool alsOudereServer(Verbinding& beheer)
    {
        // Not preparable: run as they are.
        QSqlQuery q(beheer.db());
        return q.exec(QStringLiteral("DROP FUNCTION %1").arg(Voortgangsbestand::functieHandtekening()))
               && q.exec("GRANT INSERT ON antwoord TO zolvander_spel");
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("ZOLVANDER_PG_SOCKET"), "run through pg_cluster.sh");
        QVERIFY(Verbinding(Beheer).db().isOpen());
    }

    // The roles' passwords come from libpq's password file, never from us.
    void wachtwoordbestand()
    {
        const QByteArray bestand = qgetenv("PGPASSFILE");
        QVERIFY(!bestand.isEmpty());
        for (const QString& rol : {Spel, Venster}) {
            qputenv("PGPASSFILE", "/nonexistent/pgpass");
            QVERIFY(!Verbinding(rol).db().isOpen());
            qputenv("PGPASSFILE", bestand);
            QVERIFY(Verbinding(rol).db().isOpen());
        }
    }

    // Set up once by the IT person; again without harm; never by the game's role.
    void inrichten()
    {
        struct Geval {
            const char* pguser;
            int code;
            const char* tekst;
        };
        const Geval gevallen[] = {
            {"zolvander_spel", 1, "kon niet ingericht worden"},   // before: nothing made
            {"zolvander_beheer", 0, "is ingericht"},
            {"zolvander_beheer", 0, "is ingericht"},
            {"zolvander_spel", 1, "kon niet ingericht worden"},
        };
        for (const Geval& g : gevallen) {
            QString uit, fouten;
            QCOMPARE(zolvander({"--voortgang-inrichten"}, adresVoor(Spel), g.pguser, &uit, &fouten), g.code);
            QVERIFY2((g.code ? fouten : uit).contains(g.tekst), qPrintable(uit + fouten));
            QCOMPARE((g.code ? uit : fouten), QString());
            if (!g.code)
                QVERIFY2(uit.contains("zolvander_spel (EXECUTE zolvander_antwoord)") && uit.contains("zolvander_voortgang (SELECT)"),
                         qPrintable(uit));
        }
        Verbinding beheer(Beheer);
        QCOMPARE(beheer.waarde("SELECT string_agg(versie::text, ',') FROM zolvander_schema").toString(),
                 QString::number(Voortgangsbestand::Serverschemaversie));
        QString fouten;
        QCOMPARE(zolvander({"--voortgang-inrichten"}, config.filePath("voortgang.sqlite"), "zolvander_beheer", nullptr,
                           &fouten),
                 1);
        QVERIFY2(fouten.contains("geen PostgreSQL-server ingesteld"), qPrintable(fouten));
    }

    // Several at once (say, two IT people): each waits for the other, none
    // fails. They are held at the start until all four wait, then let go together.
    void inrichtenTegelijk()
    {
        Verbinding(Beheer).waarde("CREATE DATABASE zolvander_samen");
        Verbinding houder(Beheer, "zolvander_samen");
        QVERIFY(houder.db().transaction());
        houder.waarde("CREATE TABLE zolvander_schema (versie INTEGER NOT NULL)");
        const QString adres = QString(adresVoor(Spel)).replace("/zolvander?", "/zolvander_samen?");
        std::vector<std::unique_ptr<QProcess>> samen;
        for (int i = 0; i < 4; ++i) samen.push_back(start({"--voortgang-inrichten"}, adres, Beheer));
        Verbinding kijker(Beheer);
        QTRY_COMPARE_WITH_TIMEOUT(kijker.waarde("SELECT count(*) FROM pg_stat_activity WHERE datname ="
                                                " 'zolvander_samen' AND wait_event_type = 'Lock'").toInt(),
                                  4, 60000);
        QVERIFY(houder.db().rollback());
        for (auto& p : samen) {
            QVERIFY(p->waitForFinished(60000));
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
        }
        QCOMPARE(Verbinding(Beheer, "zolvander_samen").waarde("SELECT count(*) FROM zolvander_schema").toInt(), 1);
    }

    void init()
    {
        // One that failed while the server was away left it stopped.
        if (!Verbinding(Beheer).db().isOpen()) QVERIFY(cluster("start"));
        const QLatin1String test(QTest::currentTestFunction());
        if (test == QLatin1String("inrichten") || test == QLatin1String("wachtwoordbestand")
            || test == QLatin1String("inrichtenTegelijk"))
            return;
        QCOMPARE(Verbinding(Beheer).voerUit("DELETE FROM antwoord"), QString());
        // The bound per name and minute starts afresh for each test.
        QCOMPARE(Verbinding(Beheer).voerUit("DELETE FROM antwoord_tempo"), QString());
    }

    // A test that made the server an older one (or failed halfway) leaves it set up again.
    void cleanup()
    {
        Verbinding beheer(Beheer);
        if (!beheer.db().isOpen() || beheer.waarde("SELECT to_regclass('antwoord') IS NULL").toBool()) return;
        QSqlQuery q(beheer.db());
        q.prepare("SELECT to_regprocedure(?) IS NULL OR (SELECT max(versie) FROM zolvander_schema) < ?");
        q.addBindValue(Voortgangsbestand::functieHandtekening());
        q.addBindValue(Voortgangsbestand::Serverschemaversie);
        if (q.exec() && q.next() && q.value(0).toBool())
            QCOMPARE(zolvander({"--voortgang-inrichten"}, adresVoor(Spel), "zolvander_beheer"), 0);
    }

    // What each role may do; the game's role adding the same answer twice keeps one.
    void rechten()
    {
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QString invoegen = QStringLiteral(
            "INSERT INTO antwoord (id, utc_ms, tijdstip, naam, account, niveau, reeks, oefening, soort, vraag,"
            " uitkomst, antwoord, goed, seconden, punten, uitwerking) VALUES (?, 0, '', 'Lotte', '', 1, 10, 1, 1,"
            " '', '', '', 1, 1.5, 0, '') ON CONFLICT DO NOTHING");
        const QString functie = QStringLiteral(
            "SELECT zolvander_antwoord(?, 0, '', 'Lotte', '', 1, 10, 1, 1, '', '', '', 1, 1.5, 0, '', 'vrij')");
        struct Geval {
            QString rol, sql;
            bool mag;
        };
        const Geval gevallen[] = {
            // The game's role adds only through the function with its bound.
            {Spel, invoegen, false},
            {Spel, functie, true},
            {Spel, functie, true},   // again: harmless
            {Venster, functie, false},
            {Spel, "SELECT count(*) FROM antwoord", false},
            {Spel, "SELECT id FROM antwoord WHERE id = ?", false},
            {Spel, "UPDATE antwoord SET goed = 0 WHERE id = ?", false},
            {Spel, "DELETE FROM antwoord WHERE id = ?", false},
            {Spel, "SELECT count(*) FROM zolvander_schema", false},
            {Venster, "SELECT count(*) FROM antwoord WHERE id = ?", true},
            {Venster, invoegen, false},
            {Venster, "DELETE FROM antwoord WHERE id = ?", false},
        };
        for (const Geval& g : gevallen) {
            Verbinding v(g.rol);
            const QString fout = v.voerUit(g.sql, g.sql.contains('?') ? QVariantList{id} : QVariantList{});
            QVERIFY2(fout.isEmpty() == g.mag, qPrintable(g.rol + ": " + g.sql + " -> " + fout));
            if (!g.mag) QVERIFY2(fout.startsWith("42501"), qPrintable(fout));   // permission denied
        }
        QCOMPARE(Verbinding(Beheer).waarde("SELECT count(*) FROM antwoord").toInt(), 1);
    }

    // Every field arrives as the local file has it, odd texts included.
    void antwoordenKomenAan()
    {
        QTemporaryDir map;
        const QString pad = map.filePath("voortgang.sqlite");
        {
            Voortgangsrecorder r(pad, "klas5", adresVoor(Spel));
            const QStringList teksten{"7", "", "'; DROP TABLE antwoord; --", "ä€😀\t\"x\"", "\\N", "=1+1", "a\r\nb"};
            for (int i = 0; i < teksten.size(); ++i) {
                Antwoordrecord a = antwoord(i % 2 ? "Zoë 😀 ‘t Kind" : "O'Brien", "2026-12-14T09:00:00+01:00",
                                            i + 1, i % 2, 1.25 + i / 3.0, teksten.at(i));
                a.tijdstip = a.tijdstip.addSecs(i * 7);
                QVERIFY(r.Bewaar(a));
            }
            QVERIFY(r.Zender()->WachtTotVerzonden(30000));
        }
        int wachtend = -1;
        const auto lokaal = lokaleAntwoorden(pad, &wachtend);
        QCOMPARE(lokaal.size(), 7);
        QCOMPARE(wachtend, 0);
        QCOMPARE(Verbinding(Beheer).antwoorden(), lokaal);

        // Cut off after the server had them but before they were marked here:
        // sent again at the next start, still each once.
        waardeIn(pad, "UPDATE antwoord SET verzonden = 0");
        QCOMPARE((lokaleAntwoorden(pad, &wachtend), wachtend), 7);
        Voortgangsrecorder opnieuw(pad, "klas5", adresVoor(Spel));
        QVERIFY(opnieuw.Zender()->WachtTotVerzonden(30000));
        QCOMPARE(lokaleAntwoorden(pad, &wachtend), lokaal);
        QCOMPARE(wachtend, 0);
        QCOMPARE(Verbinding(Beheer).antwoorden(), lokaal);
        QCOMPARE(Verbinding(Beheer).waarde("SELECT count(*) FROM antwoord").toInt(), 7);
    }

    // The server goes away in the middle of a series played through the
    // game itself: the game plays on and tries the server only on the
    // sender's thread, the answers wait, and each arrives once when the
    // server is back (at the next answer, or at the next start).
    void serverWegEnTerug()
    {
        QTemporaryDir map;
        const QString pad = map.filePath("voortgang.sqlite");
        {
            ScriptedPlatform sp;
            sp.paths.program = map.path();
            sp.paths.scores = map.filePath("scores1.dat");
            sp.dialogs.inputs.enqueue("Mia");
            Toepassing app(sp.platform);
            app.instellingen.voortgang = adresVoor(Spel);
            app.Opstart();
            frmZolvander* f = app.hoofd;
            f->cmdStarten->click();
            const auto speel = [f](int keren) {
                for (int i = 0; i < keren; ++i) {
                    if (f->cmdStarten->isVisible()) f->cmdStarten->click();
                    f->txtAntwoord->setText(f->txtOplossing);
                    f->cmdJuist->click();
                }
            };
            speel(3);
            QVERIFY(app.voortgang->Zender()->WachtTotVerzonden(30000));
            QCOMPARE(Verbinding(Beheer).waarde("SELECT count(*) FROM antwoord").toInt(), 3);

            QVERIFY(cluster("stop"));
            {
                Netwerkwacht wacht(serversocket());
                speel(5);
                // Asked again and again, the sender tries the server, always on its own thread.
                for (int i = 0; i < 300 && wacht.elders() == 0; ++i)
                    QVERIFY(!app.voortgang->Zender()->WachtTotVerzonden(100));
                QVERIFY(wacht.elders() > 0);
                QCOMPARE(wacht.opScherm(), 0);
            }
            int wachtend = -1;
            QCOMPARE(lokaleAntwoorden(pad, &wachtend).size(), 8);
            QCOMPARE(wachtend, 5);

            QVERIFY(cluster("start"));
            speel(1);
            QVERIFY(app.voortgang->Zender()->WachtTotVerzonden(30000));
            QCOMPARE(Verbinding(Beheer).antwoorden(), lokaleAntwoorden(pad, &wachtend));
            QCOMPARE(wachtend, 0);

            // Gone again at the end of the game: what waits goes at the next start.
            QVERIFY(cluster("stop"));
            speel(2);
            Netwerkwacht wacht(serversocket());
            app.voortgang.reset();
            QCOMPARE(wacht.opScherm(), 0);
        }
        QVERIFY(cluster("start"));
        int wachtend = -1;
        QCOMPARE(lokaleAntwoorden(pad, &wachtend).size(), 11);
        QCOMPARE(wachtend, 2);
        Voortgangsrecorder volgende(pad, "klas5", adresVoor(Spel));
        QVERIFY(volgende.Zender()->WachtTotVerzonden(30000));
        const auto lokaal = lokaleAntwoorden(pad, &wachtend);
        QCOMPARE(wachtend, 0);
        Verbinding opnieuw(Beheer);
        QCOMPARE(opnieuw.antwoorden(), lokaal);
        QCOMPARE(opnieuw.waarde("SELECT count(*) FROM antwoord").toInt(), 11);
    }

    // A server that takes the connection and then never answers: the game
    // does not wait for it, answering or ending. The sender's first connect
    // waits for it up to 60 s; three answers and the end must all be over
    // while it still waits (a bound on a hang, never a speed), and none of
    // them may reach for the server itself.
    void stilleServer()
    {
        QTcpServer stil;
        QVERIFY(stil.listen(QHostAddress::LocalHost));
        const QString doel = QStringLiteral("127.0.0.1:%1").arg(stil.serverPort());
        QTemporaryDir map;
        const QString pad = map.filePath("voortgang.sqlite");
        const QString adres =
            QStringLiteral("postgresql://zolvander_spel@%1/zolvander?connect_timeout=60").arg(doel);
        Foutregels fouten;
        {
            Netwerkwacht wacht(doel);
            auto r = std::make_unique<Voortgangsrecorder>(pad, "klas5", adres);
            for (int i = 0; i < 3; ++i) {
                QVERIFY(r->Bewaar(antwoord("Lotte", "2026-12-14T09:00:00+01:00", i + 1, true, 3)));
                QTest::qWait(300);   // the sender is connecting meanwhile
            }
            r.reset();
            QCOMPARE(wacht.opScherm(), 0);
            QCOMPARE(wacht.elders(), 1);
        }
        if (!stil.hasPendingConnections()) QVERIFY(stil.waitForNewConnection(30000));
        const QTcpSocket* verbinding = stil.nextPendingConnection();
        QVERIFY(verbinding);
        QVERIFY2(nogOpen(*verbinding), "the game waited until the sender's connect gave up");
        int wachtend = -1;
        QCOMPARE(lokaleAntwoorden(pad, &wachtend).size(), 3);
        QCOMPARE(wachtend, 3);

        // The window waits for one connect (libpq's least, 2 s), not one per part it fills.
        {
            ScriptedDialogs dialogs;
            Netwerkwacht wacht(doel);
            frmVoortgang venster(QStringLiteral("postgresql://zolvander_voortgang@%1/zolvander").arg(doel), dialogs,
                                 [](const QString&, const QString&, const QString&) { return QString(); });
            QCOMPARE(wacht.opScherm() + wacht.elders(), 1);
            QVERIFY2(venster.lblMelding->text().contains("niet bereikbaar"), qPrintable(venster.lblMelding->text()));
        }
        stil.close();
        for (QTcpSocket* s : stil.findChildren<QTcpSocket*>()) s->abort();   // the connect ends; so does its thread
        QTest::qWait(500);
    }

    // A file from before the server (schema 1): brought up to date; what was
    // recorded before stays in the file, only what follows goes to the server.
    void eenOuderBestand()
    {
        QTemporaryDir map;
        const QString pad = map.filePath("voortgang.sqlite");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "oud");
            db.setDatabaseName(pad);
            QVERIFY(db.open());
            QSqlQuery q(db);
            for (const char* sql :
                 {"CREATE TABLE antwoord (nr INTEGER PRIMARY KEY, id TEXT NOT NULL UNIQUE, utc_ms INTEGER NOT NULL,"
                  " tijdstip TEXT NOT NULL, naam TEXT NOT NULL, account TEXT NOT NULL, niveau INTEGER NOT NULL,"
                  " reeks INTEGER NOT NULL, oefening INTEGER NOT NULL, soort INTEGER NOT NULL, vraag TEXT NOT NULL,"
                  " uitkomst TEXT NOT NULL, antwoord TEXT NOT NULL, goed INTEGER NOT NULL, seconden REAL NOT NULL,"
                  " punten INTEGER NOT NULL, uitwerking TEXT NOT NULL)",
                  "INSERT INTO antwoord VALUES (1, 'oud-1', 0, '2026-09-01T09:00:00.000+02:00', 'Mia', 'klas5', 1, 10,"
                  " 1, 1, 'v', '1', '1', 1, 2.5, 1, 'u')",
                  "PRAGMA user_version=1"})
                QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
        }
        QSqlDatabase::removeDatabase("oud");
        {
            Voortgangsrecorder r(pad, "klas5", adresVoor(Spel));
            QVERIFY(r.Bewaar(antwoord("Mia", "2026-12-14T09:00:00+01:00", 4, true, 3)));
            QVERIFY(r.Zender()->WachtTotVerzonden(30000));
        }
        QCOMPARE(waardeIn(pad, "PRAGMA user_version").toInt(), Voortgangsbestand::Schemaversie);
        QCOMPARE(waardeIn(pad, "SELECT group_concat(coalesce(verzonden, 'x'), ',') FROM antwoord ORDER BY nr").toString(),
                 QString("x,1"));
        const auto opServer = Verbinding(Beheer).antwoorden();
        QCOMPARE(opServer.size(), 1);
        QVERIFY(!opServer.contains("oud-1"));
    }

    // A server set up by an older game has no mode column until the IT person
    // runs --voortgang-inrichten again: answers still arrive and the window
    // still reads them; afterwards the mode arrives too.
    void eenOudereServer()
    {
        Verbinding beheer(Beheer);
        QVERIFY(alsOudereServer(beheer));
        beheer.waarde("ALTER TABLE antwoord DROP COLUMN modus");
        QCOMPARE(beheer.voerUit("UPDATE zolvander_schema SET versie = 2"), QString());
        QCOMPARE(beheer.waarde("SELECT count(*) FROM information_schema.columns WHERE column_name = 'modus'").toInt(), 0);
        QTemporaryDir map;
        const QString pad = map.filePath("voortgang.sqlite");
        const auto stuur = [&](const char* naam) {
            Voortgangsrecorder r(pad, "klas5", adresVoor(Spel));
            Antwoordrecord a = antwoord(naam, "2026-12-14T09:00:00+01:00", 4, true, 3);
            a.modus = Modus::OpMaat;
            return r.Bewaar(a) && r.Zender()->WachtTotVerzonden(30000);
        };
        QVERIFY(stuur("Mia"));
        {
            Voortgangsopslag venster(adresVoor(Venster));
            const auto gelezen = venster.Antwoorden("Mia");
            QVERIFY2(gelezen.size() == 1, qPrintable(venster.Bestand().melding()));
            QCOMPARE(gelezen.at(0).modus, Modus::Vrij);   // the server could not keep it
            QVERIFY(!venster.Bestand().heeftModus());
        }
        QCOMPARE(zolvander({"--voortgang-inrichten"}, adresVoor(Spel), "zolvander_beheer", nullptr, nullptr), 0);
        QCOMPARE(beheer.waarde("SELECT max(versie) FROM zolvander_schema").toInt(), Voortgangsbestand::Serverschemaversie);
        QVERIFY(stuur("Noor"));
        QCOMPARE(beheer.waarde("SELECT string_agg(naam || '=' || coalesce(modus, '-'), ',' ORDER BY nr) FROM antwoord")
                     .toString(),
                 QString("Mia=-,Noor=op-maat"));
        Voortgangsopslag venster(adresVoor(Venster));
        QCOMPARE(venster.Antwoorden("Noor").value(0).modus, Modus::OpMaat);
        // Set up again: the game's role adds through the function only.
        QVERIFY(Verbinding(Spel).voerUit("INSERT INTO antwoord (id, utc_ms, tijdstip, naam, account, niveau, reeks,"
                                         " oefening, soort, vraag, uitkomst, antwoord, goed, seconden, punten,"
                                         " uitwerking) VALUES ('x', 0, '', 'X', '', 1, 10, 1, 1, '', '', '', 1, 1.5,"
                                         " 0, '')").startsWith("42501"));
        // The local file kept the mode of both.
        QCOMPARE(waardeIn(pad, "SELECT group_concat(modus, ',') FROM antwoord ORDER BY nr").toString(),
                 QString("op-maat,op-maat"));
    }

    // Everything but the service's name in a service file.
    void dienstbestand()
    {
        QTemporaryDir map;
        QFile dienst(map.filePath("pg_service.conf"));
        QVERIFY(dienst.open(QIODevice::WriteOnly));
        dienst.write(QStringLiteral("[zolvander]\nhost=%1\nport=%2\ndbname=zolvander\nuser=zolvander_spel\n")
                         .arg(qEnvironmentVariable("ZOLVANDER_PG_SOCKET"), qEnvironmentVariable("ZOLVANDER_PG_PORT"))
                         .toUtf8());
        dienst.close();
        qputenv("PGSERVICEFILE", dienst.fileName().toLocal8Bit());
        {
            Voortgangsrecorder r(map.filePath("voortgang.sqlite"), "klas5", "postgresql://?service=zolvander");
            QVERIFY(r.Bewaar(antwoord("Lotte", "2026-12-14T09:00:00+01:00", 4, true, 3)));
            QVERIFY(r.Zender()->WachtTotVerzonden(30000));
        }
        qunsetenv("PGSERVICEFILE");
        QCOMPARE(Verbinding(Beheer).waarde("SELECT count(*) FROM antwoord").toInt(), 1);
    }

    // Thirty computers of a class recording at once: none lost, none doubled.
    void dertigComputers()
    {
        constexpr int Computers = 30;
        QTemporaryDir map;
        std::vector<std::unique_ptr<QProcess>> hulpen;
        for (int c = 0; c < Computers; ++c) {
            const QString eigen = map.filePath(QString::number(c));
            QVERIFY(QDir().mkpath(eigen));
            auto p = std::make_unique<QProcess>();
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->start(VOORTGANGSHULP, {"server", eigen, adresVoor(Spel), QStringLiteral("kind%1").arg(c), "4"});
            hulpen.push_back(std::move(p));
        }
        int samen = 0;
        Verbinding beheer(Beheer);
        for (int c = 0; c < Computers; ++c) {
            QProcess& p = *hulpen.at(c);
            QVERIFY(p.waitForFinished(180000));
            QCOMPARE(p.exitStatus(), QProcess::NormalExit);
            QCOMPARE(p.exitCode(), 0);
            bool getal = false;
            const int n = QString::fromUtf8(p.readAllStandardOutput()).trimmed().toInt(&getal);
            QVERIFY(getal && n > 0);
            samen += n;
            const auto lokaal = lokaleAntwoorden(map.filePath(QString::number(c)) + "/voortgang.sqlite");
            QCOMPARE(lokaal.size(), n);
            QSqlQuery q(beheer.db());
            q.prepare("SELECT count(*), count(DISTINCT id) FROM antwoord WHERE naam = ?");
            q.addBindValue(QStringLiteral("kind%1").arg(c));
            QVERIFY(q.exec() && q.next());
            QCOMPARE(q.value(0).toInt(), n);
            QCOMPARE(q.value(1).toInt(), n);
        }
        QCOMPARE(beheer.waarde("SELECT count(*) FROM antwoord").toInt(), samen);
        QCOMPARE(beheer.waarde("SELECT count(DISTINCT id) FROM antwoord").toInt(), samen);
    }

    // The window and the CSV export read the server: the same bytes as the
    // file gives for the same answers; the window's role may not wipe, a role
    // granted DELETE may.
    void vensterEnCsv()
    {
        QTemporaryDir map;
        const QString pad = map.filePath("voortgang.sqlite");
        {
            Voortgangsrecorder r(pad, "klas5", adresVoor(Spel));
            for (int i = 0; i < 12; ++i) {
                Antwoordrecord a = antwoord(i % 3 ? "Mia" : "Ömer; \"de\" 2e", "2026-12-14T09:00:00+01:00", i % 12 + 1,
                                            i % 4 != 0, 0.1 * i + 2, i == 5 ? "=SOM(A1)" : "50");
                a.tijdstip = a.tijdstip.addSecs(i * 61);
                QVERIFY(r.Bewaar(a));
            }
            QVERIFY(r.Zender()->WachtTotVerzonden(30000));
        }
        for (const QString& naam : {QString(), QStringLiteral("Mia")}) {
            QBuffer bestand, server;
            bestand.open(QIODevice::WriteOnly);
            server.open(QIODevice::WriteOnly);
            Voortgangsopslag lokaal(pad);
            QVERIFY(SchrijfCsv(lokaal, bestand, naam));
            Voortgangsopslag opslag(adresVoor(Venster));
            QVERIFY2(SchrijfCsv(opslag, server, naam), qPrintable(opslag.Bestand().melding()));
            QVERIFY(bestand.data().count("\r\n") > 4);
            QCOMPARE(server.data(), bestand.data());
        }
        QString fouten;
        const QString uit = map.filePath("uit.csv");
        // A scores folder without a local file: what comes out can only come from the server.
        QTemporaryDir leeg;
        QCOMPARE(zolvander({"--voortgang-csv", uit, "--scores", leeg.path()}, adresVoor(Venster), "", nullptr, &fouten), 0);
        QFile f(uit);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QBuffer bestand;
        bestand.open(QIODevice::WriteOnly);
        Voortgangsopslag lokaal(pad);
        QVERIFY(SchrijfCsv(lokaal, bestand));
        QCOMPARE(f.readAll(), bestand.data());

        ScriptedDialogs dialogs;
        const auto geen = [](const QString&, const QString&, const QString&) { return QString(); };
        const QDateTime nu(QDate(2026, 12, 17), QTime(12, 0));
        {
            frmVoortgang venster(adresVoor(Venster), dialogs, geen, nu);
            QCOMPARE(venster.cboKind->count(), 2);
            QVERIFY(venster.KiesKind("Mia"));
            QCOMPARE(venster.Cijfers().alles.aantal, 8);
            QVERIFY(!venster.cmdWissen->isEnabled());
            QVERIFY2(venster.lblMelding->text().contains("alleen lezen"), qPrintable(venster.lblMelding->text()));
        }
        {
            // A role that may wipe: the answers go from the server.
            Voortgangsopslag beheer(adresVoor(Beheer));
            QCOMPARE(beheer.WisKind("Mia"), 8);
            QCOMPARE(Verbinding(Beheer).waarde("SELECT count(*) FROM antwoord").toInt(), 4);
        }
        QVERIFY(cluster("stop"));
        {
            frmVoortgang venster(adresVoor(Venster), dialogs, geen, nu);
            QCOMPARE(venster.cboKind->count(), 0);
            QVERIFY2(venster.lblMelding->text().contains("niet bereikbaar"), qPrintable(venster.lblMelding->text()));
            QCOMPARE(zolvander({"--voortgang-csv", uit, "--scores", leeg.path()}, adresVoor(Venster), "", nullptr, &fouten), 1);
            QVERIFY2(fouten.contains("niet bereikbaar"), qPrintable(fouten));
        }
        QVERIFY(cluster("start"));
    }

    // The one function the game's role may call: a child's own answers as
    // numbers, every spelling of its name, nothing of another child, no text.
    void geschiedenisRechten()
    {
        Verbinding beheer(Beheer);
        const QString invoegen = QStringLiteral(
            "INSERT INTO antwoord (id, utc_ms, tijdstip, naam, account, niveau, reeks, oefening, soort, vraag,"
            " uitkomst, antwoord, goed, seconden, punten, uitwerking, modus) VALUES (?, ?, '', ?, 'klas5', 2, 20, 3, 7,"
            " 'vraag', '50', 'GEHEIM', 1, 4.5, 3, '', ?)");
        const QStringList namen{"Noor (5B)", "noor (5b)", "Noor (6A)", "Noor", "Bram (5B)"};
        for (int i = 0; i < namen.size(); ++i)
            QCOMPARE(beheer.voerUit(invoegen, {QStringLiteral("g%1").arg(i), 1000 + i, namen.at(i),
                                               i % 2 ? QVariant("op-maat") : QVariant("vrij")}),
                     QString());
        Verbinding spel(Spel);
        QSqlQuery q(spel.db());
        QVERIFY(q.prepare("SELECT * FROM zolvander_geschiedenis(?)"));
        q.addBindValue(QStringLiteral("NOOR (5B)"));
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        const QSqlRecord velden = q.record();
        QStringList kolommen;
        for (int i = 0; i < velden.count(); ++i) kolommen << velden.fieldName(i);
        QCOMPARE(kolommen, QStringList({"utc_ms", "niveau", "soort", "goed", "seconden", "op_maat", "reeks", "oefening"}));
        QVector<QVariantList> rijen;
        while (q.next()) {
            QVariantList rij;
            for (int i = 0; i < velden.count(); ++i) rij << q.value(i).toString();
            rijen << rij;
        }
        QCOMPARE(rijen, (QVector<QVariantList>{{"1000", "2", "7", "1", "4.5", "0", "20", "3"},
                                               {"1001", "2", "7", "1", "4.5", "1", "20", "3"}}));
        // A name that would change the statement is only a name.
        for (const char* naam : {"x' OR '1'='1", "%", ""}) {
            QSqlQuery vreemd(spel.db());
            vreemd.prepare("SELECT count(*) FROM zolvander_geschiedenis(?)");
            vreemd.addBindValue(QString::fromUtf8(naam));
            QVERIFY(vreemd.exec() && vreemd.next());
            QCOMPARE(vreemd.value(0).toInt(), 0);
        }
        // Nobody else may call it; the game's role still reads no table.
        QCOMPARE(beheer.waarde("SELECT has_function_privilege('public', 'zolvander_geschiedenis(text)', 'EXECUTE')")
                     .toBool(),
                 false);
        for (const char* sql : {"SELECT antwoord FROM antwoord", "SELECT * FROM zolvander_schema"})
            QVERIFY(spel.voerUit(QString::fromLatin1(sql)).startsWith("42501"));
        // Replacing it is the owner's: the game's role cannot make it return more.
        QVERIFY(!spel.voerUit("CREATE OR REPLACE FUNCTION zolvander_geschiedenis(kind TEXT) RETURNS SETOF antwoord"
                              " LANGUAGE sql AS 'SELECT * FROM antwoord'")
                     .isEmpty());
    }

    // One child, two computers (each its own local file), one server: the
    // child alternates between them series by series, and at every series
    // start its ratings are exactly those of the same child on one computer
    // without a server. Answers that have not gone yet (the server out of
    // reach for the sender) come from the local file meanwhile.
    void tweeComputers()
    {
        QTemporaryDir map;
        const QString computer[2] = {map.filePath("a/voortgang.sqlite"), map.filePath("b/voortgang.sqlite")};
        const QString enkel = map.filePath("enkel/voortgang.sqlite");
        for (const char* m : {"a", "b", "enkel"}) QVERIFY(QDir().mkpath(map.filePath(m)));
        const QString weg = QStringLiteral("postgresql://zolvander_spel@%1:1/zolvander")
                                .arg(QString::fromLatin1(QUrl::toPercentEncoding(map.path())));
        const QString kind = QStringLiteral("Noor (5B)");
        // The one computer has no school's difficulties: neither may the two.
        Verbinding(Beheer).voerUit("DELETE FROM opgave_moeilijkheid");
        Zaadkans kansSchool(17), kansEnkel(17), kindKans(5);
        QDateTime t = QDateTime::fromString("2026-12-01T09:00:00+01:00", Qt::ISODate);
        Voortgangsgeschiedenis enkelGeschiedenis(enkel);
        Kindantwoorden enkelKind(enkelGeschiedenis);
        Opmaatbron enkelBron(enkelKind, kansEnkel);
        Voortgangsrecorder enkelRecorder(enkel, "klas5");
        // Which computer plays each series; 'w': the answers wait there, the server out of the sender's reach.
        const QString rooster = QStringLiteral("ababawwab");
        for (int r = 0; r < rooster.size(); ++r) {
            const bool wachten = rooster.at(r) == 'w';
            const int c = rooster.at(r) == 'b' ? 1 : 0;
            // Nine series within seconds: more than the server takes from one
            // name in a minute, which is not what this test is about.
            Verbinding(Beheer).voerUit("DELETE FROM antwoord_tempo");
            Schoolgeschiedenis geschiedenis(computer[c], adresVoor(Spel));
            Kindantwoorden kindHier(geschiedenis);
            Opmaatbron bron(kindHier, kansSchool);
            kindHier.KiesKind(kind);
            enkelKind.KiesKind(kind);
            bron.NieuweReeks();
            enkelBron.NieuweReeks();
            Voortgangsrecorder recorder(computer[c], "klas5", wachten ? weg : adresVoor(Spel));
            for (int i = 1; i <= 10; ++i) {
                const Reeksstand stand{1, 100, i, 10};
                const Oefening oefening = bron.Volgende(stand);
                Q_UNUSED(oefening);
                enkelBron.Volgende(stand);
                if (i == 1) {
                    QVERIFY(geschiedenis.VanServer());
                    QCOMPARE(beheersingVan(bron.Stand()), beheersingVan(enkelBron.Stand()));
                }
                QCOMPARE(bron.Laatste(), enkelBron.Laatste());
                Antwoordrecord a = antwoord(kind, {}, bron.Laatste().soort, kindKans.next() < 0.7f,
                                            2 + 20 * kindKans.next());
                a.tijdstip = t;
                a.niveau = bron.Laatste().niveau;
                a.oefening = i;
                a.modus = Modus::OpMaat;
                a.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
                t = t.addSecs(r % 3 ? 25 : 3600 * 20);
                QVERIFY(recorder.Bewaar(a));
                QVERIFY(enkelRecorder.Bewaar(a));
                kindHier.Beoordeeld(a);
                bron.Beoordeeld(a);
                enkelKind.Beoordeeld(a);
                enkelBron.Beoordeeld(a);
            }
            if (!wachten) QVERIFY(recorder.Zender()->WachtTotVerzonden(30000));
            // Another child of the same name in another class is another child.
            if (r == 0) {
                Voortgangsrecorder ander(computer[1], "klas6", adresVoor(Spel));
                Antwoordrecord a = antwoord("Noor (6A)", "2026-12-01T10:00:00+01:00", 3, false, 50);
                a.modus = Modus::OpMaat;
                QVERIFY(ander.Bewaar(a));
                QVERIFY(ander.Zender()->WachtTotVerzonden(30000));
            }
        }
        int wachtend = 0;
        lokaleAntwoorden(computer[0], &wachtend);
        QCOMPARE(wachtend, 0);
        QCOMPARE(Verbinding(Beheer).waarde("SELECT count(*) FROM antwoord WHERE naam = 'Noor (5B)'").toInt(),
                 10 * int(rooster.size()));
    }

    // The set-up command estimates each item's difficulty from every child's
    // answers; the game's role reads them and nothing else of that table may
    // it change; a new child starts from them as they are, and an item below
    // the threshold from the catalogue's start moved onto their scale.
    void schoolmoeilijkheden()
    {
        Verbinding beheer(Beheer);
        const QString invoegen = QStringLiteral(
            "INSERT INTO antwoord (id, utc_ms, tijdstip, naam, account, niveau, reeks, oefening, soort, vraag,"
            " uitkomst, antwoord, goed, seconden, punten, uitwerking, modus) VALUES (?, ?, '', ?, 'klas5', 1, 20, 1, ?,"
            " '', '', '', ?, 5, 0, '', 'op-maat')");
        int n = 0;
        // Kind 1 mostly right, kind 2 mostly wrong, by the same six children; kind 3 too few.
        for (int kind = 0; kind < 6; ++kind)
            for (int i = 0; i < 10; ++i) {
                const QString naam = QStringLiteral("Kind %1").arg(kind);
                QCOMPARE(beheer.voerUit(invoegen, {QString::number(++n), n, naam, 1, int(i < 8 + kind % 2)}), QString());
                QCOMPARE(beheer.voerUit(invoegen, {QString::number(++n), n, naam, 2, int(i < 3 + kind % 2)}), QString());
                if (i < 2) QCOMPARE(beheer.voerUit(invoegen, {QString::number(++n), n, naam, 3, 1}), QString());
            }
        QString uit, fouten;
        QCOMPARE(zolvander({"--voortgang-inrichten"}, adresVoor(Spel), Beheer, &uit, &fouten), 0);
        QVERIFY2(uit.contains("moeilijkheden uit 132 antwoorden, 2 soorten"), qPrintable(uit + fouten));

        Verbinding spel(Spel);
        QSqlQuery q(spel.db());
        QVERIFY(q.exec("SELECT soort, niveau, antwoorden, moeilijkheid FROM opgave_moeilijkheid ORDER BY soort"));
        QVector<QVariantList> rijen;
        while (q.next()) rijen << QVariantList{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toDouble()};
        QCOMPARE(rijen.size(), 3);
        QCOMPARE(rijen.at(0).mid(0, 3), (QVariantList{1, 1, 60}));
        QCOMPARE(rijen.at(1).mid(0, 3), (QVariantList{2, 1, 60}));
        QCOMPARE(rijen.at(2).mid(0, 3), (QVariantList{3, 1, 12}));
        // Right 85 in 100 against 35 in 100 by the same children: about 2.4 logit apart.
        const double afstand = rijen.at(1).at(3).toDouble() - rijen.at(0).at(3).toDouble();
        QVERIFY2(afstand > 1.8 && afstand < 3.2, qPrintable(QString::number(afstand)));
        // Each child counted as itself, whatever order the server groups them in.
        std::vector<Opmaat::Telling> tellingen;
        for (int kind = 0; kind < 6; ++kind) {
            tellingen.push_back({kind, Opmaat::index({1, 1}), 10, 8 + kind % 2});
            tellingen.push_back({kind, Opmaat::index({2, 1}), 10, 3 + kind % 2});
            tellingen.push_back({kind, Opmaat::index({3, 1}), 2, 2});
        }
        const auto verwacht = Opmaat::schatMoeilijkheden(tellingen, 6);
        for (int soort : {1, 2})
            QVERIFY2(std::abs(rijen.at(soort - 1).at(3).toDouble() - verwacht[Opmaat::index({soort, 1})]) < 1e-6,
                     qPrintable(QStringLiteral("soort %1: %2, verwacht %3").arg(soort)
                                    .arg(rijen.at(soort - 1).at(3).toDouble()).arg(verwacht[Opmaat::index({soort, 1})])));
        for (const char* sql : {"DELETE FROM opgave_moeilijkheid", "UPDATE opgave_moeilijkheid SET moeilijkheid = 0",
                                "INSERT INTO opgave_moeilijkheid (soort, niveau, antwoorden, moeilijkheid) VALUES (4, 1, 99, 0)"})
            QVERIFY(spel.voerUit(QString::fromLatin1(sql)).startsWith("42501"));

        // The game reads them with a child's answers, and starts from them.
        QTemporaryDir map;
        Schoolgeschiedenis geschiedenis(map.filePath("voortgang.sqlite"), adresVoor(Spel));
        QCOMPARE(geschiedenis.Antwoorden("Kind 0").size(), 22);
        QVERIFY(geschiedenis.VanServer());
        const auto school = geschiedenis.Schoolmoeilijkheden();
        QCOMPARE(school.size(), 3);
        const auto start = Opmaat::startwaarden(school);
        const auto catalogus = Opmaat::startwaarden({});
        const int een = Opmaat::index({1, 1}), twee = Opmaat::index({2, 1}), drie = Opmaat::index({3, 1});
        QCOMPARE(start[een], rijen.at(0).at(3).toDouble());
        QCOMPARE(start[twee], rijen.at(1).at(3).toDouble());
        const double verschuiving = (start[een] - catalogus[een] + start[twee] - catalogus[twee]) / 2;
        QVERIFY(std::abs(start[drie] - catalogus[drie] - verschuiving) < 1e-9);
    }

    // The server gone: the local file alone, as without a server, and the
    // screen's thread waits a bounded time, once.
    void geschiedenisZonderServer()
    {
        QTemporaryDir map;
        const QString pad = map.filePath("voortgang.sqlite");
        {
            Voortgangsrecorder r(pad, "klas5");
            QVERIFY(r.Bewaar(antwoord("Mia", "2026-12-14T09:00:00+01:00", 4, true, 3)));
        }
        const QString weg = QStringLiteral("postgresql://zolvander_spel@%1:1/zolvander")
                                .arg(QString::fromLatin1(QUrl::toPercentEncoding(map.path())));
        Schoolgeschiedenis geschiedenis(pad, weg);
        QElapsedTimer klok;
        klok.start();
        QCOMPARE(geschiedenis.Antwoorden("mia").size(), 1);
        QVERIFY(!geschiedenis.VanServer());
        QCOMPARE(geschiedenis.Antwoorden("MIA", 5).size(), 0);
        // A bound on a hang (two waits would be over 2 s), not a speed.
        QVERIFY2(klok.elapsed() < 2 * Schoolgeschiedenis::Wachttijd + 500, qPrintable(QString::number(klok.elapsed())));
    }

    // A table locked by an administrator: the window says "bezig" within
    // seconds instead of waiting a statement's timeout per part it fills;
    // and the game's role cannot store a huge text.
    void vergrendeldeTabelEnLengtes()
    {
        {
            Verbinding(Beheer).voerUit("INSERT INTO antwoord (id, utc_ms, tijdstip, naam, account, niveau, reeks,"
                                       " oefening, soort, vraag, uitkomst, antwoord, goed, seconden, punten,"
                                       " uitwerking) VALUES ('x1', 0, '', 'Lotte', '', 1, 10, 1, 1, '', '', '', 1,"
                                       " 1.5, 0, '')");
            Verbinding houder(Beheer);
            QVERIFY(houder.db().transaction());
            // Not preparable: run as it is.
            QVERIFY(QSqlQuery(houder.db()).exec("LOCK TABLE antwoord IN ACCESS EXCLUSIVE MODE"));
            ScriptedDialogs dialogs;
            QElapsedTimer klok;
            klok.start();
            frmVoortgang venster(adresVoor(Venster), dialogs,
                                 [](const QString&, const QString&, const QString&) { return QString(); });
            // A bound on the hang (the fault took 20 s), not a speed.
            QVERIFY2(klok.elapsed() < 6000, qPrintable(QString::number(klok.elapsed())));
            QVERIFY2(venster.lblMelding->text().contains("bezig"), qPrintable(venster.lblMelding->text()));
            QVERIFY(houder.db().rollback());
        }
        const QString invoegen = QStringLiteral(
            "SELECT zolvander_antwoord(?, 0, '', 'Lotte', '', 1, 10, 1, 1, ?, '', '', 1, 1.5, 0, '', 'vrij')");
        Verbinding spel(Spel);
        QCOMPARE(spel.voerUit(invoegen, {"kort", "(6 x 7) + 8 = ...  ?"}), QString());
        const QString fout = spel.voerUit(invoegen, {"lang", QString(1 << 20, QLatin1Char('x'))});
        QVERIFY2(fout.startsWith("23514"), qPrintable(fout));   // check_violation
    }

    // A row the server refuses for its content (here a name over the
    // server's length check, which the local file does not have) is set
    // aside: named once, kept locally, and the answers after it arrive, also
    // on a later run. Through the function and through an older server's INSERT.
    void geweigerdeRijOpzij_data()
    {
        QTest::addColumn<bool>("ouder");
        QTest::newRow("functie") << false;
        QTest::newRow("oudere server") << true;
    }
    void geweigerdeRijOpzij()
    {
        QFETCH(bool, ouder);
        Verbinding beheer(Beheer);
        if (ouder) QVERIFY(alsOudereServer(beheer));
        QTemporaryDir map;
        const QString pad = map.filePath("voortgang.sqlite");
        const QString lang = QString(300, QLatin1Char('L'));
        Opzijregels regels;
        {
            Voortgangsrecorder r(pad, "klas5", adresVoor(Spel));
            QVERIFY(r.Bewaar(antwoord("Mia", "2026-12-14T09:00:00+01:00", 1, true, 3)));
            QVERIFY(r.Bewaar(antwoord(lang, "2026-12-14T09:00:10+01:00", 2, true, 3)));
            for (int i = 0; i < 3; ++i)
                QVERIFY(r.Bewaar(antwoord("Noor", "2026-12-14T09:01:00+01:00", 3 + i, i % 2, 3)));
            QVERIFY(r.Zender()->WachtTotVerzonden(30000));
        }
        QCOMPARE(Verbinding(Beheer).waarde("SELECT string_agg(naam, ',' ORDER BY nr) FROM antwoord").toString(),
                 QString("Mia,Noor,Noor,Noor"));
        QCOMPARE(waardeIn(pad, "SELECT group_concat(verzonden, ',') FROM (SELECT verzonden FROM antwoord ORDER BY nr)")
                     .toString(),
                 QString("1,2,1,1,1"));
        QCOMPARE(regels.aantal(), 1);
        QVERIFY2(regels.laatste().contains(waardeIn(pad, "SELECT id FROM antwoord WHERE verzonden = 2").toString())
                     && regels.laatste().contains("23514"),
                 qPrintable(regels.laatste()));
        // The next run neither sends it again nor names it again; what follows arrives.
        {
            Voortgangsrecorder r(pad, "klas5", adresVoor(Spel));
            QVERIFY(r.Bewaar(antwoord("Mia", "2026-12-14T09:05:00+01:00", 1, true, 3)));
            QVERIFY(r.Zender()->WachtTotVerzonden(30000));
        }
        QCOMPARE(regels.aantal(), 1);
        QCOMPARE(Verbinding(Beheer).waarde("SELECT count(*) FROM antwoord").toInt(), 5);
        // The window names it.
        const QString melding = Voortgangsopslag::OpzijMelding(pad);
        QVERIFY2(melding.contains("weigerde 1 antwoord") && melding.contains(lang), qPrintable(melding));
    }

    // Answers parked in the player's own folder (the class file could not
    // be written) go to the local queue and on to the server on a later run,
    // each once, also when that run is cut off after copying them.
    void geparkeerdNaarDeServer()
    {
        QTemporaryDir map;
        const QString eigen = map.filePath("eigen/voortgang.sqlite");
        const QString klas = map.filePath("klas/voortgang.sqlite");
        QVERIFY(QDir().mkpath(map.filePath("klas")));
        {
            // As the end of a run parks them.
            Voortgangsrecorder r(map.filePath("onbruikbaar/voortgang.sqlite"), "klas5");
            QVERIFY(QDir().mkpath(map.filePath("onbruikbaar/voortgang.sqlite")));   // a folder in its place
            for (int i = 0; i < 3; ++i) QVERIFY(!r.Bewaar(antwoord("Mia", "2026-12-14T09:00:00+01:00", 1 + i, true, 3)));
            QVERIFY(r.BewaarIn(eigen));
        }
        QCOMPARE(waardeIn(eigen, "SELECT count(*) FROM antwoord WHERE verzonden = -1").toInt(), 3);
        QVERIFY(QFile::copy(eigen, eigen + ".kopie"));
        for (int run = 0; run < 2; ++run) {
            Voortgangsrecorder r(klas, "klas5", adresVoor(Spel));
            r.HaalTerugUit(eigen);
            QVERIFY(r.Bewaar(antwoord("Noor", "2026-12-14T09:05:00+01:00", 1, true, 3)));
            QVERIFY(r.Zender()->WachtTotVerzonden(30000));
            QCOMPARE(waardeIn(eigen, "SELECT count(*) FROM antwoord").toInt(), 0);
            // Cut off once after copying and sending: the parked rows are back
            // as they were, and are taken again at the next run.
            if (run == 0) QVERIFY(QFile::remove(eigen) && QFile::copy(eigen + ".kopie", eigen));
        }
        QCOMPARE(waardeIn(eigen, "SELECT count(*) FROM antwoord WHERE verzonden = -1").toInt(), 0);
        Verbinding beheer(Beheer);
        QCOMPARE(beheer.waarde("SELECT count(DISTINCT id) FROM antwoord WHERE naam = 'Mia'").toInt(), 3);
        QCOMPARE(beheer.waarde("SELECT count(*) FROM antwoord WHERE naam = 'Mia'").toInt(), 3);
        QCOMPARE(beheer.waarde("SELECT count(*) FROM antwoord WHERE naam = 'Noor'").toInt(), 2);
        int wachtend = -1;
        QCOMPARE(lokaleAntwoorden(klas, &wachtend).size(), 5);
        QCOMPARE(wachtend, 0);
    }

    // The game's role adds at most TempoPerMinuut answers per name (case
    // aside) in a minute, however it calls: one by one, or many in one
    // statement. Another name is not held up. The game's own sending keeps
    // the rest waiting and sends it once the minute has passed, each once.
    void tempoPerNaam()
    {
        const int grens = Voortgangsbestand::TempoPerMinuut;
        Verbinding spel(Spel);
        const QString functie = QStringLiteral(
            "SELECT zolvander_antwoord(?, 0, '', ?, '', 1, 10, 1, 1, '', '', '', 1, 1.5, 0, '', 'vrij')");
        for (int i = 0; i < grens; ++i)
            QCOMPARE(spel.voerUit(functie, {QStringLiteral("vals-%1").arg(i), i % 2 ? "Lotte" : "LOTTE"}), QString());
        QVERIFY(spel.voerUit(functie, {"vals-x", "lotte"}).startsWith(Voortgangsbestand::SqlstateTeVeel));
        // A second copy of an id neither adds nor counts.
        QCOMPARE(spel.voerUit(functie, {"vals-0", "Bram"}), QString());
        QCOMPARE(spel.voerUit(functie, {"bram-1", "Bram"}), QString());
        QVERIFY(spel.voerUit("SELECT zolvander_antwoord('veel-' || g, 0, '', 'Bram', '', 1, 10, 1, 1, '', '', '', 1,"
                             " 1.5, 0, '', 'vrij') FROM generate_series(1, 200) g")
                    .startsWith(Voortgangsbestand::SqlstateTeVeel));
        Verbinding beheer(Beheer);
        QCOMPARE(beheer.waarde("SELECT count(*) FROM antwoord WHERE lower(naam) = 'lotte'").toInt(), grens);
        QCOMPARE(beheer.waarde("SELECT count(*) FROM antwoord WHERE naam = 'Bram'").toInt(), 1);

        QCOMPARE(beheer.voerUit("DELETE FROM antwoord"), QString());
        QCOMPARE(beheer.voerUit("DELETE FROM antwoord_tempo"), QString());
        QTemporaryDir map;
        const QString pad = map.filePath("voortgang.sqlite");
        Voortgangsrecorder r(pad, "klas5", adresVoor(Spel));
        for (int i = 0; i < grens + 10; ++i) {
            Antwoordrecord a = antwoord("Mia", "2026-12-14T09:00:00+01:00", 1 + i % 12, true, 1);
            a.tijdstip = a.tijdstip.addSecs(i);
            QVERIFY(r.Bewaar(a));
        }
        QVERIFY(r.Bewaar(antwoord("Noor", "2026-12-14T09:10:00+01:00", 1, true, 1)));
        // Not all of it can go this minute.
        QVERIFY(!r.Zender()->WachtTotVerzonden(3000));
        QCOMPARE(beheer.waarde("SELECT count(*) FROM antwoord WHERE naam = 'Mia'").toInt(), grens);
        QCOMPARE(beheer.waarde("SELECT count(*) FROM antwoord WHERE naam = 'Noor'").toInt(), 1);
        int wachtend = -1;
        lokaleAntwoorden(pad, &wachtend);
        QCOMPARE(wachtend, 10);
        // A minute later, as far as the server's count goes.
        QCOMPARE(beheer.voerUit("UPDATE antwoord_tempo SET minuut = minuut - interval '1 minute'"), QString());
        QVERIFY(r.Zender()->WachtTotVerzonden(30000));
        QCOMPARE(beheer.waarde("SELECT count(DISTINCT id) FROM antwoord WHERE naam = 'Mia'").toInt(), grens + 10);
        QCOMPARE(beheer.waarde("SELECT count(DISTINCT id) FROM antwoord").toInt(), grens + 11);
        lokaleAntwoorden(pad, &wachtend);
        QCOMPARE(wachtend, 0);
    }

    // The server's process stops after the window connected (kill -STOP):
    // the window's next read gives up on this side within seconds, drops the
    // connection and says "niet bereikbaar"; and a window process blocked in
    // such a read ends at once on SIGTERM.
    void gestopteServer()
    {
        const auto backend = [](const char* extra = "") {
            return Verbinding(Beheer)
                .waarde(QStringLiteral("SELECT pid FROM pg_stat_activity WHERE usename = 'zolvander_voortgang'%1"
                                       " ORDER BY backend_start DESC LIMIT 1").arg(QLatin1String(extra)))
                .toInt();
        };
        QCOMPARE(Verbinding(Beheer).voerUit("INSERT INTO antwoord (id, utc_ms, tijdstip, naam, account, niveau, reeks,"
                                            " oefening, soort, vraag, uitkomst, antwoord, goed, seconden, punten,"
                                            " uitwerking) VALUES ('s1', 0, '', 'Lotte', '', 1, 10, 1, 1, '', '', '', 1,"
                                            " 1.5, 0, '')"),
                 QString());
        {
            ScriptedDialogs dialogs;
            frmVoortgang venster(adresVoor(Venster), dialogs,
                                 [](const QString&, const QString&, const QString&) { return QString(); });
            QCOMPARE(venster.cboKind->count(), 1);
            const int pid = backend();
            QVERIFY(pid > 0);
            QCOMPARE(::kill(pid, SIGSTOP), 0);
            QElapsedTimer klok;
            klok.start();
            venster.LeesKinderen();
            const qint64 duur = klok.elapsed();
            ::kill(pid, SIGCONT);
            // A bound on the hang (without one it lasts as long as the stop), not a speed.
            QVERIFY2(duur < 20000, qPrintable(QString::number(duur)));
            QVERIFY2(venster.lblMelding->text().contains("niet bereikbaar"), qPrintable(venster.lblMelding->text()));
        }

        // The window as its own program, its first read of the answers
        // waiting on a lock when the server's process is stopped.
        Verbinding houder(Beheer);
        QVERIFY(houder.db().transaction());
        QVERIFY(QSqlQuery(houder.db()).exec("LOCK TABLE antwoord IN ACCESS EXCLUSIVE MODE"));
        // Without the window's own lock timeout, so it is sure to wait.
        const QString adres = adresVoor(Venster) + "&options=-c%20lock_timeout%3D0";
        const std::unique_ptr<QProcess> venster = start({"--voortgang"}, adres, "");
        int pid = 0;
        for (int i = 0; i < 600 && !pid; ++i) {
            QTest::qWait(100);
            pid = backend(" AND wait_event_type = 'Lock'");
        }
        QVERIFY2(pid > 0, venster->readAllStandardError().constData());
        QCOMPARE(::kill(pid, SIGSTOP), 0);
        QVERIFY(houder.db().rollback());
        QTest::qWait(300);
        QCOMPARE(venster->state(), QProcess::Running);
        venster->terminate();
        const bool geëindigd = venster->waitForFinished(10000);
        ::kill(pid, SIGCONT);
        QVERIFY2(geëindigd, "SIGTERM did not end the window while it waited for the server");
        // Ended by the signal in the middle of the read (128 + SIGTERM), not
        // after the read had given up and the event loop saw the request.
        QCOMPARE(venster->exitStatus(), QProcess::NormalExit);
        QCOMPARE(venster->exitCode(), 128 + SIGTERM);
    }
};

QTEST_MAIN(TestVoortgangsserver)
#include "pg_voortgang.moc"
