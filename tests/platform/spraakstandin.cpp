// The stand-in speech service as a program of its own, for tests that start
// the built game: spraakstandin GEDRAG SOCKET LOG, until SIGTERM or SIGINT.
#include "platform/spraakstandin.h"

#include <csignal>
#include <cstdio>

int main(int argc, char** argv)
{
    const auto gedrag = argc == 4 ? Spraakstandin::gedragVoor(QString::fromLocal8Bit(argv[1])) : std::nullopt;
    if (!gedrag) {
        std::fputs("gebruik: spraakstandin gezond|stil|ruis|misvormd|sterft|zwijgt-bij-stoppen SOCKET LOG\n", stderr);
        return 2;
    }
    sigset_t einde;
    sigemptyset(&einde);
    sigaddset(&einde, SIGTERM);
    sigaddset(&einde, SIGINT);
    pthread_sigmask(SIG_BLOCK, &einde, nullptr);
    Spraakstandin dienst(*gedrag);
    if (!dienst.start(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]))) {
        std::perror("spraakstandin");
        return 1;
    }
    int signaal = 0;
    sigwait(&einde, &signaal);
    return 0;
}
