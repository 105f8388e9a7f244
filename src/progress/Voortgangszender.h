#pragma once
// Sends the answers that wait in the local progress file to the school's
// server, on a thread of its own, so the child never waits for the network.
// Each answer goes once per round until the server has it; its id makes a
// second copy harmless, so a round cut off anywhere only sends again. A round
// starts at Verzend(): at the start of the game and after each answer.
#include <QString>

#include <memory>

class QMutex;
class QThread;

class Voortgangszender {
public:
    Voortgangszender(const QString& lokaal, const QString& server);
    // Waits at most Stopwachttijd ms; what is not sent by then waits in the
    // local file for the next start.
    ~Voortgangszender();
    Voortgangszender(const Voortgangszender&) = delete;
    Voortgangszender& operator=(const Voortgangszender&) = delete;

    void Verzend();   // returns at once
    // Held around every write to the local file, by the recorder too: the
    // game's own write then waits for a mark of this thread instead of
    // failing on a file that is busy for a moment.
    QMutex& Schrijfslot();
    // Asks for rounds until one finds nothing left to send (true) or `ms` pass.
    bool WachtTotVerzonden(int ms);

    static constexpr int Stopwachttijd = 1000;
    static constexpr int Blok = 200;   // answers per server transaction

    struct Staat;

private:
    std::shared_ptr<Staat> staat;
    QThread* draad;
};
