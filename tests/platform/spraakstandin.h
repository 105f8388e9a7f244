#pragma once
// A stand-in speech service on a Unix socket of its own, for what the real
// speech-dispatcher does not do on request: stay silent after accepting,
// send random bytes, answer the first command with a malformed reply, end in
// the middle of a sentence, or stop answering once asked to be quiet. Its
// "gezond" behaviour answers as speech-dispatcher does with espeak-ng. It
// runs on a thread of its own and writes every line it receives into `log`.
#include <QByteArray>
#include <QFile>
#include <QMutex>
#include <QRandomGenerator>
#include <QStringList>

#include <atomic>
#include <optional>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

class Spraakstandin {
public:
    enum Gedrag { Gezond, Stil, Ruis, Misvormd, SterftMiddenInZin, ZwijgtBijStoppen };

    static std::optional<Gedrag> gedragVoor(const QString& naam)
    {
        const QStringList namen{"gezond", "stil", "ruis", "misvormd", "sterft", "zwijgt-bij-stoppen"};
        const qsizetype i = namen.indexOf(naam);
        if (i < 0) return std::nullopt;
        return Gedrag(i);
    }

    explicit Spraakstandin(Gedrag gedrag) : gedrag(gedrag) {}
    ~Spraakstandin() { stop(); }

    bool start(const QString& pad, const QString& logPad = QString())
    {
        if (!logPad.isEmpty()) {
            logBestand.setFileName(logPad);
            if (!logBestand.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) return false;
        }
        luister = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un a = {};
        a.sun_family = AF_UNIX;
        const QByteArray p = QFile::encodeName(pad);
        if (luister < 0 || p.size() >= qsizetype(sizeof a.sun_path)) return false;
        std::memcpy(a.sun_path, p.constData(), size_t(p.size()));
        ::unlink(a.sun_path);
        if (::bind(luister, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(luister, 8) != 0) return false;
        if (::pipe2(einde, O_CLOEXEC) != 0) return false;
        draad = std::thread([this] { dien(); });
        return true;
    }
    void stop()
    {
        if (!draad.joinable()) return;
        const char b = 1;
        [[maybe_unused]] const auto n = ::write(einde[1], &b, 1);
        draad.join();
        for (int fd : {luister, einde[0], einde[1]}) ::close(fd);
    }

    // Every line received so far, each client's after the one before.
    QList<QByteArray> regels() const
    {
        QMutexLocker slot(&mutex);
        return ontvangen;
    }
    bool ontving(const QByteArray& begin) const
    {
        for (const QByteArray& r : regels())
            if (r.startsWith(begin)) return true;
        return false;
    }
    int verbindingen() const { return aantal; }

private:
    Gedrag gedrag;
    int luister = -1;
    int einde[2] = {-1, -1};
    std::thread draad;
    mutable QMutex mutex;
    QList<QByteArray> ontvangen;
    QFile logBestand;
    std::atomic<int> aantal{0};

    // Waits for `fd` or the end; false at the end.
    bool wacht(int fd)
    {
        pollfd fds[2] = {{fd, POLLIN, 0}, {einde[0], POLLIN, 0}};
        while (::poll(fds, 2, -1) < 0) {
        }
        return !fds[1].revents;
    }
    void bewaar(const QByteArray& regel)
    {
        QMutexLocker slot(&mutex);
        ontvangen << regel;
        if (logBestand.isOpen()) logBestand.write(regel + "\n");
    }
    static void stuur(int fd, const QByteArray& b) { [[maybe_unused]] const auto n = ::send(fd, b.constData(), b.size(), MSG_NOSIGNAL); }

    void dien()
    {
        while (wacht(luister)) {
            const int c = ::accept4(luister, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0) continue;
            ++aantal;
            klant(c);
            ::close(c);
        }
    }

    QByteArray antwoord(const QByteArray& regel, bool& tekst)
    {
        if (regel.startsWith("SET SELF CLIENT_NAME")) return "208 OK CLIENT NAME SET\r\n";
        if (regel.startsWith("SET SELF NOTIFICATION")) return "220 OK NOTIFICATION SET\r\n";
        if (regel.startsWith("SET SELF PRIORITY")) return "202 OK PRIORITY SET\r\n";
        if (regel.startsWith("SET SELF LANGUAGE")) return "201 OK LANGUAGE SET\r\n";
        if (regel.startsWith("SET SELF RATE")) return "203 OK RATE SET\r\n";
        if (regel.startsWith("SET SELF SYNTHESIS_VOICE")) return "209 OK VOICE SET\r\n";
        if (regel.startsWith("SET SELF OUTPUT_MODULE")) return "216 OK OUTPUT MODULE SET\r\n";
        if (regel == "GET OUTPUT_MODULE") return "251-espeak-ng\r\n251 OK GET RETURNED\r\n";
        if (regel == "LIST OUTPUT_MODULES") return "250-espeak-ng\r\n250 OK MODULE LIST SENT\r\n";
        if (regel.startsWith("CANCEL") || regel.startsWith("STOP")) return "210 OK CANCELED\r\n";
        if (regel == "SPEAK") {
            tekst = true;
            return "230 OK RECEIVING DATA\r\n";
        }
        if (regel == "QUIT") return "231 HAPPY HACKING\r\n";
        return "300 ERR UNKNOWN COMMAND\r\n";
    }

    void klant(int c)
    {
        if (gedrag == Ruis) {
            QByteArray ruis(4096, 0);
            for (char& b : ruis) b = char(QRandomGenerator::global()->bounded(256));
            stuur(c, ruis);
        }
        QByteArray buffer;
        bool tekst = false;   // within SPEAK's data
        bool som = false;     // that data is an exercise
        bool somGezegd = false;   // an exercise has been spoken
        bool eerste = true;
        int bericht = 0;
        for (;;) {
            if (!wacht(c)) return;
            char b[4096];
            const ssize_t n = ::recv(c, b, sizeof b, 0);
            if (n <= 0) return;
            buffer.append(b, n);
            qsizetype eind;
            while ((eind = buffer.indexOf("\r\n")) >= 0) {
                const QByteArray regel = buffer.left(eind);
                buffer.remove(0, eind + 2);
                bewaar(regel);
                if (gedrag == Stil) continue;
                if (gedrag == Ruis) {
                    stuur(c, QByteArray::number(QRandomGenerator::global()->generate64(), 36) + "\x01\x7f\r\n");
                    continue;
                }
                if (gedrag == Misvormd && std::exchange(eerste, false)) {
                    stuur(c, "OK CLIENT NAME SET\r\n");
                    continue;
                }
                if (tekst) {
                    if (regel.startsWith("Welke uitkomst heeft")) som = true;
                    if (regel != ".") continue;
                    tekst = false;
                    ++bericht;
                    stuur(c, "225-" + QByteArray::number(bericht) + "\r\n225 OK MESSAGE QUEUED\r\n");
                    stuur(c, "701-" + QByteArray::number(bericht) + "\r\n701-1\r\n701 BEGIN\r\n");
                    // Gone while it speaks a sum (the name prompt is said before it).
                    somGezegd = somGezegd || som;
                    if (gedrag == SterftMiddenInZin && std::exchange(som, false)) return;
                    som = false;
                    continue;
                }
                // Silent from the first stop after a sum (the name prompt's is stopped before).
                if (gedrag == ZwijgtBijStoppen && somGezegd && (regel.startsWith("CANCEL") || regel.startsWith("STOP"))) {
                    gedrag = Stil;
                    continue;
                }
                const QByteArray a = antwoord(regel, tekst);
                if (regel.startsWith("CANCEL") && bericht > 0)
                    stuur(c, "703-" + QByteArray::number(bericht) + "\r\n703-1\r\n703 CANCELED\r\n");
                stuur(c, a);
            }
        }
    }
};
