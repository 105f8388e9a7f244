#pragma once
// A child's judged answers from the school's server, so that the "op maat"
// mode follows the child on every computer of the school: read as numbers
// only through the one function the game's role may call, with the answers
// given here that the server does not have yet (waiting to be sent, or kept
// here only) added from the local file. The server is read on a thread of
// its own; the screen's thread waits at most Wachttijd for it, and without
// the server the local file serves alone, as without one.
#include "practice/Geschiedenis.h"
#include "progress/Voortgangsgeschiedenis.h"

#include <QString>

#include <memory>
#include <optional>

class QThread;
class Voortgangsbestand;

class Schoolgeschiedenis : public Geschiedenis {
public:
    // lokaal: the local progress file (Voortgangsbestand::padVoor); server: a postgresql:// address.
    Schoolgeschiedenis(const QString& lokaal, const QString& server);
    // Waits at most Stopwachttijd ms for a read under way.
    ~Schoolgeschiedenis() override;
    Schoolgeschiedenis(const Schoolgeschiedenis&) = delete;
    Schoolgeschiedenis& operator=(const Schoolgeschiedenis&) = delete;

    QVector<Eerder> Antwoorden(const QString& naam, int soort = 0) override;
    void Vooraf(const QString& naam) override;
    // The school's, read with the first child's answers; empty until then or without them.
    QVector<Opmaat::Schoolopgave> Schoolmoeilijkheden() override;
    // The times pooled on this computer: the server keeps no times for the game to read.
    QVector<Opmaat::Juistetijden> JuisteTijden() override { return lokaal.JuisteTijden(); }

    // Whether the last Antwoorden() had the server's answers.
    bool VanServer() const { return vanServer; }

    // One child's answers on the server, oldest first, read on the calling
    // thread through an open connection; nothing on a failure (`server` says why).
    static std::optional<QVector<Eerder>> LeesServer(Voortgangsbestand& server, const QString& naam);
    // The server's answers with those of `hier` that it lacks, in time order.
    static QVector<Eerder> Samen(const QVector<Eerder>& server, const QVector<Eerder>& hier);

    static constexpr int Wachttijd = 1000;      // ms, at a series start
    static constexpr int Rustpauze = 30000;     // ms after a failed read without waiting again
    static constexpr int Stopwachttijd = 1000;

    struct Staat;

private:
    Voortgangsgeschiedenis lokaal;
    std::shared_ptr<Staat> staat;
    QThread* draad;
    bool vanServer = false;
};
