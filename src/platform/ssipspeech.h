#pragma once
// The voice through speech-dispatcher, spoken to in its own protocol (SSIP)
// over its Unix socket by a thread of its own. Not through its client library:
// that ends the whole process on one malformed reply and waits for a reply
// without a bound, and Qt's text-to-speech over it lists every voice of every
// language (seconds) before it says a word. Here every exchange has a bound;
// a service that stops answering, answers nonsense or ends turns the voice
// off for good, and ending never waits for the service.
#include "platform/speech.h"

#include <QObject>

#include <atomic>
#include <memory>
#include <vector>

class SsipSpeech : public QObject, public Speech {
    Q_OBJECT
public:
    // How long a reply may take. Listing the voices of a module other than
    // espeak-ng (a few) may take longer; ending takes at most EndWaitMs.
    static constexpr int ReplyMs = 3000;
    static constexpr int ListMs = 20000;
    static constexpr int SpawnMs = 10000;
    static constexpr int ConnectMs = 2000;   // for a service that is starting
    static constexpr int EndWaitMs = 500;

    // Returns at once; the service is reached on the voice's thread, and
    // started as its client library would when it is not running at its
    // default place.
    explicit SsipSpeech(QObject* parent = nullptr);
    // Within EndWaitMs and a little, whatever the service does.
    ~SsipSpeech() override;

    bool available() const override;
    void whenKnown(std::function<void(bool available)> ready) override;
    void whenLost(std::function<void()> lost) override;
    QString problem() const override;
    void say(const QString& text) override;
    void stop() override;
    void setRate(double rate) override;

    QString voice() const { return voiceName; }   // empty until found
    bool known() const { return isKnown; }
    // True while a sentence is being said.
    bool speaking() const;

    struct Worker;

signals:
    void found(bool available);   // once, when it is known
    void failed();                // once, when a voice that was there is lost
    void finished();              // a sentence was said to its end, or stopped

private:
    void reportFound(const QString& voice, const QString& problem);
    void reportFailure(const QString& problem);

    std::shared_ptr<Worker> worker;
    QString voiceName;
    QString why;
    bool isKnown = false;
    bool isLost = false;
    std::vector<std::function<void(bool)>> waiting;
    std::vector<std::function<void()>> losing;
};
