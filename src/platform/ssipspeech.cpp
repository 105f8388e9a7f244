/*
 * Reads text aloud through speech-dispatcher from a thread of its own, so no SSIP exchange holds
 * up the thread that made the speech. say, stop and setRate only queue a Command under the
 * Worker's mutex and write a byte to the wake pipe; the worker's main() first connects and sets up
 * a Dutch voice, then runs queued commands one exchange at a time, each within a deadline, and
 * between them reads the service's events. Results come back through post(), as queued calls on
 * the owner's thread, where reportFound and reportFailure set the state that available() reads.
 * The Worker is shared, so a thread that outlives its owner keeps it alive.
 */
#include "platform/ssipspeech.h"

#include "platform/ssip.h"

#include <QDeadlineTimer>
#include <QFile>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// One request for the worker: text is used only by Say, rate only by Rate, already in SSIP's -100
// to 100.
struct Command {
    enum Kind { Say, Stop, Rate } kind;
    QString text;
    int rate = 0;
};

enum class Fault { None, Timeout, Nonsense, Closed, Refused, Quit };

// The Dutch text for a fault; code is used only for Refused, and None or Quit give an empty
// string.
QString describe(Fault fault, int code)
{
    switch (fault) {
    case Fault::Timeout:
        return QStringLiteral("voorlezen staat uit: speech-dispatcher antwoordde niet binnen %1 seconden")
            .arg(SsipSpeech::ReplyMs / 1000);
    case Fault::Nonsense:
        return QStringLiteral("voorlezen staat uit: speech-dispatcher gaf een onleesbaar antwoord");
    case Fault::Closed:
        return QStringLiteral("voorlezen staat uit: speech-dispatcher is gestopt");
    case Fault::Refused:
        return QStringLiteral("voorlezen staat uit: speech-dispatcher weigerde een opdracht (code %1)").arg(code);
    default:
        return QString();
    }
}

QString unreachable()
{
    return QStringLiteral("voorlezen kan niet: speech-dispatcher is niet bereikbaar "
                          "(installeer het pakket speech-dispatcher-espeak-ng)");
}

// Clamps to -1..1 and scales to SSIP's -100..100: DefaultSpeechRate -0.2 gives -20, and 3.0 gives
// 100.
int ssipRate(double rate)
{
    return qRound(qBound(-1.0, rate, 1.0) * 100);
}

// The account's name as SSIP takes it in a client name: no blanks or colons.
QByteArray clientName()
{
    QByteArray user = qgetenv("USER");
    QByteArray clean;
    for (char c : user)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') clean += c;
    // Only letters, digits, '_' and '-' stay, at most 32 bytes: USER "ann b:c" gives "annbc"; an
    // unset or all-stripped USER becomes "user".
    return "SET SELF CLIENT_NAME " + (clean.isEmpty() ? QByteArray("user") : clean.left(32)) + ":zolvander:main\r\n";
}

} // namespace

// Fields marked "under m" are read and written with m held, the atomics from either thread; done
// is also guarded by m for the destructor's wait.
struct SsipSpeech::Worker {
    std::mutex m;
    std::condition_variable doneChanged;
    bool done = false;
    std::deque<Command> queue;      // under m
    SsipSpeech* owner = nullptr;    // under m; null once it is gone
    pid_t spawned = -1;             // under m
    std::atomic<bool> quit{false};
    std::atomic<bool> speaking{false};
    // A nonblocking pipe: any byte written to wake[1] ends a poll on wake[0], and its contents
    // mean nothing.
    int wake[2] = {-1, -1};
    std::thread thread;

    // The connection, used on the worker's thread only.
    int fd = -1;
    SsipReader reader;
    bool sentSinceEnd = false;     // the last message may still be said
    QByteArray lastId;             // the last message's id, as the service gave it
    int code = 0;                  // of the last refused reply
    bool usable = false;           // open, and nothing has gone wrong

    // Closes the pipe only when the last holder lets go, whether the owner or a thread that
    // outlived it.
    ~Worker()
    {
        for (int f : wake)
            if (f >= 0) ::close(f);
    }

    // Runs `f` on the owner's thread, if the owner is still there.
    void post(std::function<void(SsipSpeech*)> f)
    {
        std::lock_guard lock(m);
        if (!owner) return;
        SsipSpeech* o = owner;
        // A queued call whose object is deleted before it runs is dropped by Qt, and no new one is
        // queued once owner is null.
        QMetaObject::invokeMethod(o, [o, f = std::move(f)] { f(o); }, Qt::QueuedConnection);
    }

    void notify()
    {
        const char byte = 1;
        [[maybe_unused]] const auto n = ::write(wake[1], &byte, 1);
    }

    void drainWake()
    {
        char buffer[64];
        while (::read(wake[0], buffer, sizeof buffer) > 0) {
        }
    }

    // One poll of the connection, with the wake pipe unless ending politely.
    // Quit when asked to end (and not polite), Timeout when the time is up.
    Fault wait(short events, QDeadlineTimer deadline, bool polite)
    {
        for (;;) {
            if (quit && !polite) return Fault::Quit;
            const qint64 left = deadline.remainingTime();
            if (left == 0) return Fault::Timeout;
            pollfd fds[2] = {{fd, events, 0}, {wake[0], POLLIN, 0}};
            // A polite wait leaves out the wake pipe, which quit would keep waking; each poll
            // lasts at most a minute, so even an endless deadline rechecks quit.
            const int n = ::poll(fds, polite ? 1 : 2, left < 0 ? -1 : int(qMin<qint64>(left, 60000)));
            if (n < 0 && errno != EINTR) return Fault::Closed;
            if (n <= 0) continue;
            if (fds[1].revents) drainWake();
            if (fds[0].revents) return Fault::None;
        }
    }

    Fault send(const QByteArray& bytes, QDeadlineTimer deadline, bool polite = false)
    {
        qsizetype at = 0;
        while (at < bytes.size()) {
            // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE; MSG_DONTWAIT returns at once
            // on a full socket so the wait below can keep the deadline.
            const ssize_t n = ::send(fd, bytes.constData() + at, size_t(bytes.size() - at), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) {
                at += n;
                continue;
            }
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return Fault::Closed;
            if (const Fault f = wait(POLLOUT, deadline, polite); f != Fault::None) return f;
        }
        return Fault::None;
    }

    // Whatever has arrived, into the reader; Closed at the end of the stream.
    Fault receive()
    {
        char buffer[4096];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n == 0) return Fault::Closed;
        if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? Fault::None : Fault::Closed;
        reader.add(QByteArray(buffer, n));
        return Fault::None;
    }

    // Events come between replies at any time: who says what, and when.
    // Only the last message's count: one cancelled before it may report late.
    void event(const SsipReply& e)
    {
        // The event's first line is the id of the message it concerns, compared with the one SPEAK
        // answered.
        const bool last = e.lines.value(0) == lastId;
        // 701 begins a message, 702 ends it and 703 cancels it; only the last message's end clears
        // speaking and sentSinceEnd.
        if (e.code == 701 && last) {
            speaking = true;
        } else if (e.code == 702 || e.code == 703) {
            if (last) {
                speaking = false;
                sentSinceEnd = false;
            }
            post([](SsipSpeech* o) { emit o->finished(); });
        }
    }

    // Events that have arrived; Nonsense for anything that is no event.
    Fault events()
    {
        while (auto r = reader.next()) {
            if (!r->event()) return Fault::Nonsense;
            event(*r);
        }
        return reader.broken() ? Fault::Nonsense : Fault::None;
    }

    Fault reply(SsipReply& out, int ms, bool polite = false)
    {
        const QDeadlineTimer deadline(ms);
        for (;;) {
            while (auto r = reader.next()) {
                if (r->event()) {
                    event(*r);
                    continue;
                }
                out = *r;
                code = r->code;
                return r->ok() ? Fault::None : Fault::Refused;
            }
            if (reader.broken()) return Fault::Nonsense;
            if (const Fault f = wait(POLLIN, deadline, polite); f != Fault::None) return f;
            if (const Fault f = receive(); f != Fault::None) return f;
        }
    }

    Fault exchange(const QByteArray& command, SsipReply* out = nullptr, int ms = ReplyMs)
    {
        SsipReply r;
        const QDeadlineTimer deadline(ms);
        if (const Fault f = send(command, deadline); f != Fault::None) return f;
        // The answer gets what remains of the same deadline, at least 1 ms, so a slow send still
        // leaves one short wait for it.
        const Fault f = reply(r, int(qMax<qint64>(deadline.remainingTime(), 1)));
        if (out) *out = r;
        return f;
    }

    bool connectTo(const QString& path)
    {
        const QByteArray p = QFile::encodeName(path);
        sockaddr_un a = {};
        a.sun_family = AF_UNIX;
        // sun_path must keep room for the terminating zero that the zeroed address supplies; a
        // longer path is not tried.
        if (p.size() >= qsizetype(sizeof a.sun_path)) return false;
        memcpy(a.sun_path, p.constData(), size_t(p.size()));
        const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (s < 0) return false;
        // Without blocking: a service whose queue of connections is full
        // refuses at once instead of holding us.
        if (::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 && errno != EINPROGRESS) {
            ::close(s);
            return false;
        }
        std::lock_guard lock(m);
        fd = s;
        return true;
    }

    // As speech-dispatcher's client library does when nothing listens at the
    // default place; waits for it within SpawnMs, or until asked to end.
    void spawn(const QString& path)
    {
        const QByteArray socketPath = QFile::encodeName(path);
        const char* argv[] = {"speech-dispatcher", "--spawn", "--communication-method", "unix_socket",
                              "--socket-path", socketPath.constData(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard streams go to /dev/null, so nothing it prints reaches the game's
        // terminal.
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        const int rc = posix_spawnp(&pid, "speech-dispatcher", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) return;
        {
            std::lock_guard lock(m);
            spawned = pid;
        }
        const QDeadlineTimer deadline(SpawnMs);
        int status = 0;
        // Rechecks every 20 ms or on a wake-up; a child still running when SpawnMs is up, or when
        // quit is set, is killed and reaped.
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            if (quit || deadline.hasExpired()) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                break;
            }
            pollfd w = {wake[0], POLLIN, 0};
            if (::poll(&w, 1, 20) > 0) drainWake();
        }
        std::lock_guard lock(m);
        spawned = -1;
    }

    // Reached, set up for Dutch; the voice's name, or a fault with `problem`.
    QString open(QString& problem)
    {
        const SsipAddress address = ssipAddress();
        if (!address.problem.isEmpty()) {
            problem = QStringLiteral("voorlezen kan niet: ") + address.problem;
            return QString();
        }
        // Only at the default place is the service started after a first failed connect, and not
        // once quit is set.
        if (!connectTo(address.socketPath) && address.isDefault && !quit) spawn(address.socketPath);
        // A service that is just starting has its socket before it listens.
        const QDeadlineTimer starting(ConnectMs);
        // Tries every 50 ms or on a wake-up until ConnectMs has passed; fd stays -1 if nothing
        // answered.
        while (fd < 0 && !quit && !starting.hasExpired()) {
            if (connectTo(address.socketPath)) break;
            pollfd w = {wake[0], POLLIN, 0};
            if (::poll(&w, 1, 50) > 0) drainWake();
        }
        if (fd < 0) {
            problem = unreachable();
            return QString();
        }
        usable = true;
        const auto fail = [&](Fault f) {
            // An ending worker leaves problem empty, so it reports nothing; any other fault gets
            // its Dutch text.
            problem = f == Fault::Quit ? QString() : describe(f, code);
            usable = false;
            return QString();
        };
        SsipReply r;
        // Each setting is its own exchange and must be answered with 2xx before the next; the
        // NOTIFICATION settings turn on the 701–703 events handled above.
        for (const QByteArray& c : {clientName(), QByteArray("SET SELF NOTIFICATION BEGIN on\r\n"),
                                    QByteArray("SET SELF NOTIFICATION END on\r\n"),
                                    QByteArray("SET SELF NOTIFICATION CANCEL on\r\n"),
                                    QByteArray("SET SELF PRIORITY text\r\n"), QByteArray("SET SELF LANGUAGE nl\r\n")})
            if (const Fault f = exchange(c); f != Fault::None) return fail(f);
        // espeak-ng always has its Dutch voice "Dutch"; its list of voices
        // is thousands long (seconds to send), so it is not asked for.
        if (const Fault f = exchange("GET OUTPUT_MODULE\r\n", &r); f != Fault::None) return fail(f);
        const auto espeak = [](const QByteArray& module) { return module == "espeak-ng" || module == "espeak"; };
        QString voice;
        // The module's name is the reply's first line; the last line is the closing one, so a
        // reply with a value has at least two.
        if (r.lines.size() >= 2 && espeak(r.lines.first())) {
            voice = QStringLiteral("Dutch");
        } else {
            if (const Fault f = exchange("LIST OUTPUT_MODULES\r\n", &r); f != Fault::None) return fail(f);
            if (r.lines.contains("espeak-ng")) {
                if (const Fault f = exchange("SET SELF OUTPUT_MODULE espeak-ng\r\n"); f != Fault::None) return fail(f);
                voice = QStringLiteral("Dutch");
            } else {
                // Another module: a few voices, listed.
                reader.setMaxReplyLines(100000);
                const Fault f = exchange("LIST SYNTHESIS_VOICES\r\n", &r, ListMs);
                reader.setMaxReplyLines(64);
                if (f != Fault::None) return fail(f);
                r.lines.removeLast();
                QList<VoiceOffer> offers;
                for (const QByteArray& line : std::as_const(r.lines)) {
                    // Only the first two tab-separated fields are used, name and language; value()
                    // gives an empty one where a field is missing.
                    const QList<QByteArray> parts = line.split('\t');
                    offers.push_back({QString::fromUtf8(parts.value(0)), QLocale(QString::fromUtf8(parts.value(1)))});
                }
                const int chosen = chooseDutchVoice(offers);
                if (chosen < 0) {
                    problem = Speech::noDutchVoiceProblem();
                    return QString();
                }
                voice = offers[chosen].name;
            }
        }
        // A name holding line ends would be a second command.
        if (voice.contains(QLatin1Char('\r')) || voice.contains(QLatin1Char('\n'))) return fail(Fault::Nonsense);
        if (const Fault f = exchange("SET SELF SYNTHESIS_VOICE " + voice.toUtf8() + "\r\n"); f != Fault::None)
            return fail(f);
        return voice;
    }

    Fault cancel()
    {
        // Nothing sent since the last message ended: no CANCEL is needed, which saves an exchange.
        if (!sentSinceEnd) return Fault::None;
        return exchange("CANCEL SELF\r\n");
    }

    Fault run(const Command& c)
    {
        switch (c.kind) {
        case Command::Stop:
            return cancel();
        case Command::Rate:
            return exchange("SET SELF RATE " + QByteArray::number(c.rate) + "\r\n");
        case Command::Say: {
            // The message still being said is cancelled first, so the new text replaces it.
            if (const Fault f = cancel(); f != Fault::None) return f;
            // SPEAK is answered on its own before the text goes out; the reply to the text carries
            // the message id.
            if (const Fault f = exchange("SPEAK\r\n"); f != Fault::None) return f;
            sentSinceEnd = true;
            lastId.clear();
            SsipReply r;
            const Fault f = exchange(ssipSpeakData(c.text), &r);
            // A reply of two lines or more holds the id in its first; anything shorter leaves
            // lastId empty.
            lastId = r.lines.size() >= 2 ? r.lines.first() : QByteArray();
            return f;
        }
        }
        return Fault::None;
    }

    // Quiet, and gone, within EndWaitMs: the sentence said now is stopped.
    void closePolitely()
    {
        // Only a message that may still be sounding is cancelled, within EndWaitMs and without the
        // wake pipe, since quit is already set.
        if (usable && sentSinceEnd) {
            const QDeadlineTimer deadline(EndWaitMs);
            SsipReply r;
            if (send("CANCEL SELF\r\n", deadline, true) == Fault::None)
                reply(r, int(qMax<qint64>(deadline.remainingTime(), 1)), true);
        }
        if (usable) send("QUIT\r\n", QDeadlineTimer(50), true);
    }

    void main()
    {
        QString problem;
        const QString voice = open(problem);
        // Reports unless the worker was told to end and found neither a voice nor a problem.
        if (!quit || !problem.isEmpty() || !voice.isEmpty())
            post([voice, problem](SsipSpeech* o) { o->reportFound(voice, problem); });
        // Without a voice, queued commands are skipped and only the wake pipe is polled.
        if (voice.isEmpty()) usable = false;
        while (!quit) {
            std::deque<Command> todo;
            {
                std::lock_guard lock(m);
                // The whole queue is taken at once, so m is not held through slow exchanges and
                // add() never waits on the service.
                todo.swap(queue);
            }
            for (const Command& c : todo) {
                if (!usable || quit) break;
                if (const Fault f = run(c); f != Fault::None) {
                    usable = false;
                    if (f != Fault::Quit) post([p = describe(f, code)](SsipSpeech* o) { o->reportFailure(p); });
                }
            }
            if (quit) break;
            // Events that came in with the last reply.
            if (usable) {
                if (const Fault f = events(); f != Fault::None) {
                    usable = false;
                    post([p = describe(f, code)](SsipSpeech* o) { o->reportFailure(p); });
                }
            }
            {
                std::lock_guard lock(m);
                if (!queue.empty()) continue;
            }
            pollfd fds[2] = {{wake[0], POLLIN, 0}, {fd, POLLIN, 0}};
            // Waits without a timeout, as every add() and the destructor write to the wake pipe;
            // once unusable, only the pipe is watched.
            if (::poll(fds, usable ? 2 : 1, -1) < 0) continue;
            if (fds[0].revents) drainWake();
            if (usable && fds[1].revents) {
                Fault f = receive();
                if (f == Fault::None) f = events();
                if (f != Fault::None) {
                    usable = false;
                    post([p = describe(f, code)](SsipSpeech* o) { o->reportFailure(p); });
                }
            }
        }
        if (fd >= 0) {
            closePolitely();
            std::lock_guard lock(m);
            ::close(fd);
            fd = -1;
        }
        speaking = false;
        std::lock_guard lock(m);
        done = true;
        doneChanged.notify_all();
    }

    void add(Command c)
    {
        {
            std::lock_guard lock(m);
            // What is still to be said makes way for what comes after it.
            if (c.kind == Command::Say || c.kind == Command::Stop)
                std::erase_if(queue, [](const Command& q) { return q.kind != Command::Rate; });
            else
                std::erase_if(queue, [](const Command& q) { return q.kind == Command::Rate; });
            queue.push_back(std::move(c));
        }
        notify();
    }
};

SsipSpeech::SsipSpeech(QObject* parent) : QObject(parent), worker(std::make_shared<Worker>())
{
    // Without the pipe no thread starts, so the destructor returns at once, and the voice is
    // reported unreachable straight away.
    if (::pipe2(worker->wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        reportFound(QString(), unreachable());
        return;
    }
    worker->owner = this;
    worker->add({Command::Rate, QString(), ssipRate(DefaultSpeechRate)});
    // The thread holds the state too: it may outlive this object if the
    // system holds it up past every bound.
    worker->thread = std::thread([w = worker] { w->main(); });
}

SsipSpeech::~SsipSpeech()
{
    if (!worker->thread.joinable()) return;
    {
        std::lock_guard lock(worker->m);
        worker->owner = nullptr;
    }
    worker->quit = true;
    worker->notify();
    std::unique_lock lock(worker->m);
    // Waits EndWaitMs plus 500 ms; a worker still busy after that is detached, holding its own
    // share of the Worker.
    const bool done = worker->doneChanged.wait_for(lock, std::chrono::milliseconds(EndWaitMs + 500),
                                                   [this] { return worker->done; });
    lock.unlock();
    if (done)
        worker->thread.join();
    else
        worker->thread.detach();
}

bool SsipSpeech::available() const
{
    return isKnown && !isLost && !voiceName.isEmpty();
}

bool SsipSpeech::speaking() const
{
    return worker->speaking;
}

QString SsipSpeech::problem() const
{
    return why.isEmpty() ? Speech::problem() : why;
}

void SsipSpeech::whenKnown(std::function<void(bool)> ready)
{
    if (isKnown)
        ready(available());
    else
        waiting.push_back(std::move(ready));
}

void SsipSpeech::whenLost(std::function<void()> lost)
{
    if (isLost)
        lost();
    else
        losing.push_back(std::move(lost));
}

void SsipSpeech::reportFound(const QString& voice, const QString& problem)
{
    voiceName = voice;
    why = problem;
    isKnown = true;
    if (voice.isEmpty()) std::fprintf(stderr, "zolvander: %s\n", qUtf8Printable(problem));
    // The list is taken before the calls; isKnown is already set, so later whenKnown calls run at
    // once instead of landing in it.
    for (const auto& ready : std::exchange(waiting, {})) ready(available());
    emit found(available());
}

void SsipSpeech::reportFailure(const QString& problem)
{
    // Only the first failure counts; any posted after it are ignored.
    if (isLost) return;
    isLost = true;
    why = problem;
    std::fprintf(stderr, "zolvander: %s\n", qUtf8Printable(problem));
    for (const auto& lost : std::exchange(losing, {})) lost();
    emit failed();
}

// Each is done on the voice's thread once the voice is found, in the order asked.
void SsipSpeech::say(const QString& text)
{
    // Dropped once lost or when no voice was found; while the search still runs it is queued and
    // tried once open() finishes.
    if (isLost || (isKnown && voiceName.isEmpty())) return;
    worker->add({Command::Say, text});
}

void SsipSpeech::stop()
{
    if (isLost || (isKnown && voiceName.isEmpty())) return;
    worker->add({Command::Stop, QString()});
}

void SsipSpeech::setRate(double rate)
{
    // Queued even with no voice; the worker then skips it.
    worker->add({Command::Rate, QString(), ssipRate(rate)});
}
