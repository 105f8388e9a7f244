#pragma once
// Reading texts aloud. The real voice (ssipspeech.h) talks to
// speech-dispatcher; tests use the scripted one in tests/platform/scripted.h.
#include <QList>
#include <QLocale>
#include <QString>

#include <functional>

class Speech {
public:
    virtual ~Speech() = default;
    // False when no Dutch voice could be found, while that is not yet known,
    // and once the speech service has failed: saying then does nothing.
    virtual bool available() const = 0;
    // Calls `ready` once it is known whether a Dutch voice is there, on the
    // thread that made this speech; at once when that is known already.
    virtual void whenKnown(std::function<void(bool available)> ready) { ready(available()); }
    // Calls `lost` once, on the thread that made this speech, when a voice
    // that was there stops working (the service stopped answering, answered
    // nonsense or ended). It stays unavailable from then on.
    virtual void whenLost(std::function<void()> lost) { (void)lost; }
    // Why there is no voice, in Dutch, for the switch's tip; while it is
    // unavailable.
    virtual QString problem() const { return noDutchVoiceProblem(); }
    // Starts saying `text` in place of whatever is being said, and returns
    // at once.
    virtual void say(const QString& text) = 0;
    virtual void stop() = 0;
    // -1 (slowest) to 1 (fastest); 0 is the voice's own rate.
    virtual void setRate(double rate) = 0;

    static QString noDutchVoiceProblem();
};

// Slower than the voice's own, for children who are still learning to read.
constexpr double DefaultSpeechRate = -0.2;

struct VoiceOffer {
    QString name;       // as the speech service lists it, e.g. "Dutch+klatt"
    QLocale locale;     // the language it was listed under
};

// The Dutch voice to speak with, or -1 when none is Dutch. The plain voice
// ("Dutch") comes before variants such as "Dutch+klatt" or "+grandma",
// which speech-dispatcher lists beside it and which children find odd.
int chooseDutchVoice(const QList<VoiceOffer>& voices);
