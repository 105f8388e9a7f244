#pragma once
// The audio device, through SDL2_mixer. It opens at the first sound, never
// earlier: the splash screen comes before any audio set-up, and a machine
// without a usable device simply stays silent.
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The one owner of the audio device. Must outlive the services built on it.
class SdlDevice {
public:
    // fontCandidates: where a General MIDI sound font for the tunes may be,
    // best first.
    explicit SdlDevice(QStringList fontCandidates = soundFontCandidates());
    ~SdlDevice();
    SdlDevice(const SdlDevice&) = delete;
    SdlDevice& operator=(const SdlDevice&) = delete;

    // Opens the device on the first call only; false when there is no sound
    // (no device, or after shutdown()). When the device or the sound font
    // cannot be had, one line on standard error says why.
    bool open();

    // Silences everything and closes the device for good.
    void shutdown();

    // Where General MIDI sound fonts are usually installed, best first.
    static QStringList soundFontCandidates();
    // The first candidate that is a sound font, or empty.
    static QString findSoundFont(const QStringList& candidates = soundFontCandidates());
    // The one SDL_mixer plays MIDI with, found when the device opened; empty
    // when there is none.
    const QString& soundFont() const { return soundFont_; }

    // Says on standard error why the tunes are silent; only the first time,
    // so a child's session does not fill a log.
    void reportMusicProblem(const QString& why);

    // A service holding mixer objects registers how to let go of them, so
    // they are freed while the device is still open.
    void addReleaser(const void* owner, std::function<void()> release);
    void removeReleaser(const void* owner);

private:
    enum class State { Untried, On, Off };
    void close();

    State state_ = State::Untried;
    QStringList fontCandidates_;
    QString soundFont_;
    bool musicProblemReported_ = false;
    struct Releaser {
        const void* owner;
        std::function<void()> release;
    };
    std::vector<Releaser> releasers_;
};
