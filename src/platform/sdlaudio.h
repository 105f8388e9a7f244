#pragma once
// Sound effects and the background tune, played through SDL2_mixer.
//
// The audio device, and the libraries behind it, are opened lazily at the
// first sound, never earlier: the splash screen must be up before any audio
// set-up, and a machine without a usable device simply stays silent.
#include "platform/platform.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

struct _Mix_Music;
class MidiSynth;

// The one owner of the audio device. Must outlive the services built on it.
class SdlAudio {
public:
    SdlAudio();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the device on the first call only; false when there is no sound
    // (no device, or after shutdown()).
    bool open();

    // Silences everything and closes the device for good.
    void shutdown();

    // Where General MIDI sound fonts are usually installed, best first.
    static QStringList soundFontCandidates();
    // The first readable candidate, or empty when none is installed.
    static QString findSoundFont();
    // The one found when the device opened.
    const QString& soundFont() const { return soundFont_; }

    // A service holding mixer objects registers how to let go of them, so
    // they are freed while the device is still open.
    void addReleaser(const void* owner, std::function<void()> release);
    void removeReleaser(const void* owner);

private:
    enum class State { Untried, On, Off };
    void close();

    State state_ = State::Untried;
    QString soundFont_;
    struct Releaser {
        const void* owner;
        std::function<void()> release;
    };
    std::vector<Releaser> releasers_;
};

// Only RIFF/WAVE images play; anything else is silence.
class SdlEffectSound : public EffectSound {
public:
    explicit SdlEffectSound(SdlAudio& audio);
    void playSync(const QByteArray& wav) override;

private:
    SdlAudio& audio_;
};

// One tune at a time, on SDL's audio thread, so it goes on while the UI
// thread waits in a dialog. The file is read at every play(): MIDI (through
// FluidSynth and the sound font), WAV, Ogg, FLAC or tagged MP3; anything else
// is silence.
class SdlMediaPlayer : public MediaPlayer {
public:
    explicit SdlMediaPlayer(SdlAudio& audio);
    ~SdlMediaPlayer() override;
    SdlMediaPlayer(const SdlMediaPlayer&) = delete;
    SdlMediaPlayer& operator=(const SdlMediaPlayer&) = delete;

    void setFileName(const QString& path) override;
    void setPlayCount(int count) override;
    void play() override;
    void stop() override;
    int playState() override;

private:
    void release();

    SdlAudio& audio_;
    QString fileName_;
    int playCount_ = 20;
    _Mix_Music* music_ = nullptr;
    QByteArray musicData_;
    std::unique_ptr<MidiSynth> midi_;   // a MIDI tune, in the music slot
};
