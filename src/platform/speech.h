#pragma once
// Reading texts aloud. The real voice (qtspeech.h) goes through Qt's
// text-to-speech and speech-dispatcher; tests use the scripted one in
// tests/platform/scripted.h.
#include <QList>
#include <QLocale>
#include <QString>

#include <functional>

class Speech {
public:
    virtual ~Speech() = default;
    // False when no Dutch voice could be found, or while that is not yet
    // known: saying then does nothing once it is known.
    virtual bool available() const = 0;
    // Calls `ready` once it is known whether a Dutch voice is there, on the
    // thread that made this speech; at once when that is known already.
    virtual void whenKnown(std::function<void(bool available)> ready) { ready(available()); }
    // Starts saying `text` in place of whatever is being said, and returns
    // at once.
    virtual void say(const QString& text) = 0;
    virtual void stop() = 0;
    // -1 (slowest) to 1 (fastest); 0 is the voice's own rate.
    virtual void setRate(double rate) = 0;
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
