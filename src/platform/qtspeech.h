#pragma once
// The voice through Qt's text-to-speech with speech-dispatcher (which
// honours SPEECHD_ADDRESS), a Dutch voice chosen by name. Finding it lists
// every voice the service has (espeak-ng's are thousands, seconds on a busy
// computer), so the voice lives on a thread of its own and never holds up
// the screens.
#include "platform/speech.h"

#include <QObject>
#include <QThread>

#include <atomic>
#include <vector>

class QtVoice;

class QtSpeech : public QObject, public Speech {
    Q_OBJECT
public:
    // Returns at once; the voice is looked for on its own thread. When none
    // is Dutch, one line on standard error says so and it stays unavailable.
    explicit QtSpeech(QObject* parent = nullptr);
    // Waits for the voice's thread, which may still be looking.
    ~QtSpeech() override;

    bool available() const override { return !voiceName.isEmpty(); }
    void whenKnown(std::function<void(bool available)> ready) override;
    // Said once the voice is found; nothing when there is none.
    void say(const QString& text) override;
    void stop() override;
    void setRate(double rate) override;

    QString voice() const { return voiceName; }   // empty until found
    bool known() const { return isKnown; }
    // True while a sentence is being said.
    bool speaking() const { return isSpeaking; }

signals:
    void found(bool available);   // once, when it is known
    void finished();              // a sentence was said to its end, or stopped

private:
    QThread thread;
    QtVoice* engine;              // lives on `thread`
    QString voiceName;
    bool isKnown = false;
    std::atomic<bool> isSpeaking{false};
    std::vector<std::function<void(bool)>> waiting;
};
