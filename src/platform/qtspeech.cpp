#include "platform/qtspeech.h"

#include <QTextToSpeech>
#include <QVoice>

#include <cstdio>

// The text-to-speech engine on the voice's own thread.
class QtVoice : public QObject {
    Q_OBJECT
public:
    QTextToSpeech* tts = nullptr;
    bool available = false;

    void begin()
    {
        // Only speech-dispatcher has the Dutch espeak-ng voice on Linux; other
        // systems take their own engine.
        const QStringList engines = QTextToSpeech::availableEngines();
        tts = engines.contains(QStringLiteral("speechd")) ? new QTextToSpeech(QStringLiteral("speechd"), this)
                                                          : new QTextToSpeech(this);
        QList<VoiceOffer> offers;
        QList<QVoice> voices;
        QList<QLocale> locales;
        // An engine without a voice for the system's own language reports an
        // error at the start, yet speaks Dutch once that is chosen. Qt 6.4
        // lists the voices of the chosen language only.
        for (const QLocale& locale : tts->availableLocales()) {
            if (locale.language() != QLocale::Dutch) continue;
            tts->setLocale(locale);
            for (const QVoice& v : tts->availableVoices()) {
                offers.push_back({v.name(), locale});
                voices.push_back(v);
                locales.push_back(locale);
            }
        }
        const int chosen = chooseDutchVoice(offers);
        if (chosen < 0) {
            std::fputs("zolvander: voorlezen niet mogelijk, geen Nederlandse stem gevonden "
                       "(installeer speech-dispatcher-espeak-ng)\n",
                       stderr);
            emit found(QString());
            return;
        }
        tts->setLocale(locales[chosen]);
        tts->setVoice(voices[chosen]);
        tts->setRate(DefaultSpeechRate);
        available = true;
        connect(tts, &QTextToSpeech::stateChanged, this,
                [this](QTextToSpeech::State state) { emit speaking(state == QTextToSpeech::Speaking); });
        emit found(voices[chosen].name());
    }

signals:
    void found(const QString& voice);   // empty: none is Dutch
    void speaking(bool now);
};

QtSpeech::QtSpeech(QObject* parent) : QObject(parent), engine(new QtVoice)
{
    engine->moveToThread(&thread);
    connect(&thread, &QThread::started, engine, &QtVoice::begin);
    connect(engine, &QtVoice::found, this, [this](const QString& name) {
        voiceName = name;
        isKnown = true;
        for (const auto& ready : std::exchange(waiting, {})) ready(available());
        emit found(available());
    });
    connect(engine, &QtVoice::speaking, this, [this](bool now) {
        isSpeaking = now;
        if (!now) emit finished();
    });
    thread.start();
}

QtSpeech::~QtSpeech()
{
    QMetaObject::invokeMethod(engine, [e = engine] {
        if (e->available) e->tts->stop();
        delete e;
        QThread::currentThread()->quit();
    });
    thread.wait();
}

void QtSpeech::whenKnown(std::function<void(bool)> ready)
{
    if (isKnown)
        ready(available());
    else
        waiting.push_back(std::move(ready));
}

// Each runs on the voice's thread after the voice was looked for, in the
// order asked.
void QtSpeech::say(const QString& text)
{
    QMetaObject::invokeMethod(engine, [e = engine, text] {
        if (!e->available) return;
        e->tts->stop();
        e->tts->say(text);
    });
}

void QtSpeech::stop()
{
    QMetaObject::invokeMethod(engine, [e = engine] {
        if (e->available) e->tts->stop();
    });
}

void QtSpeech::setRate(double rate)
{
    QMetaObject::invokeMethod(engine, [e = engine, rate] {
        if (e->tts) e->tts->setRate(qBound(-1.0, rate, 1.0));
    });
}

#include "qtspeech.moc"
