#include "platform/endsignals.h"

#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace {
// [0] is written by the handler, [1] read by the notifier.
int pipeEnds[2] = {-1, -1};
volatile std::sig_atomic_t signalArrived = 0;
const int handled[] = {SIGTERM, SIGINT, SIGHUP};

// How many Blocking calls are under way, and whether a signal may end them.
std::atomic<int> blockingCalls{0};
std::atomic<int> endAtOnce{0};   // 0: never, 1: inside a Blocking, 2: always
static_assert(std::atomic<int>::is_always_lock_free);

// The terminal's settings before HiddenTyping hid the typing.
termios terminalBefore{};
std::atomic<bool> terminalHidden{false};

void onSignal(int signalNumber)
{
    const int saved = errno;
    const int mode = endAtOnce.load();
    if (mode == 2 || (mode == 1 && blockingCalls.load() > 0)) {
        // tcsetattr() is async-signal-safe.
        if (terminalHidden.load()) ::tcsetattr(STDIN_FILENO, TCSANOW, &terminalBefore);
        ::_exit(128 + signalNumber);
    }
    signalArrived = 1;
    const char byte = 1;
    // Only async-signal-safe calls here; a full pipe already holds a request.
    [[maybe_unused]] const auto n = ::write(pipeEnds[0], &byte, 1);
    errno = saved;
}
} // namespace

void EndSignals::install()
{
    if (pipeEnds[0] >= 0) return;   // one set of handlers per process
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, pipeEnds) != 0) return;
    for (int fd : pipeEnds) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : handled) ::sigaction(s, &action, nullptr);
    // A handler that can never run is none: whoever started us may have
    // left these blocked, and one already waiting arrives now.
    sigset_t set;
    sigemptyset(&set);
    for (int s : handled) sigaddset(&set, s);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

bool EndSignals::arrived()
{
    return signalArrived != 0;
}

EndSignals::Blocking::Blocking()
{
    ++blockingCalls;
}

EndSignals::Blocking::~Blocking()
{
    --blockingCalls;
}

EndSignals::HiddenTyping::HiddenTyping()
{
    if (terminalHidden.load() || ::tcgetattr(STDIN_FILENO, &terminalBefore) != 0) return;
    termios hidden = terminalBefore;
    hidden.c_lflag &= ~tcflag_t(ECHO);
    terminalHidden = true;
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &hidden);
}

EndSignals::HiddenTyping::~HiddenTyping()
{
    if (!terminalHidden.exchange(false)) return;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &terminalBefore);
}

void EndSignals::allowEndAtOnce(bool always)
{
    endAtOnce = always ? 2 : 1;
    // One that came before: its request waits in the pipe; end now instead.
    if (always && signalArrived) ::_exit(128 + SIGTERM);
}

EndSignals::EndSignals(QObject* parent) : QObject(parent)
{
    install();
    if (pipeEnds[1] < 0) return;
    // The byte of an early signal is still in the pipe: the notifier sees it
    // as soon as the event loop runs.
    notifier_ = new QSocketNotifier(pipeEnds[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &EndSignals::readPipe);
}

EndSignals::~EndSignals()
{
    if (!notifier_) return;
    for (int s : handled) ::signal(s, SIG_DFL);
    delete notifier_;
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
    signalArrived = 0;
}

void EndSignals::readPipe()
{
    char buffer[64];
    while (::read(pipeEnds[1], buffer, sizeof buffer) > 0) {
    }
    emit requested();
}

#else

void EndSignals::install() {}
bool EndSignals::arrived() { return false; }
EndSignals::Blocking::Blocking() = default;
EndSignals::Blocking::~Blocking() = default;
void EndSignals::allowEndAtOnce(bool) {}
EndSignals::HiddenTyping::HiddenTyping() = default;
EndSignals::HiddenTyping::~HiddenTyping() = default;
EndSignals::EndSignals(QObject* parent) : QObject(parent) {}
EndSignals::~EndSignals() = default;
void EndSignals::readPipe() {}

#endif
