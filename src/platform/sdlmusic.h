#pragma once
// The background tune through SDL2_mixer: MIDI on its FluidSynth with the
// sound font the device found, or WAV, Ogg, FLAC or tagged MP3.
#include "platform/platform.h"

#include <QByteArray>
#include <QString>

struct _Mix_Music;
class SdlDevice;

// A tune is a few KB; anything this big is no tune and is never read.
inline constexpr qint64 MaxTuneBytes = 1 << 20;

// One tune at a time, on SDL's audio thread, so it goes on while the UI
// thread waits in a dialog. The file is read at every play(), as a regular
// file of at most MaxTuneBytes; anything else, and anything not recognised
// as music by its first bytes, is silence.
class SdlMediaPlayer : public MediaPlayer {
public:
    explicit SdlMediaPlayer(SdlDevice& device);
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

    SdlDevice& device_;
    QString fileName_;
    int playCount_ = 20;
    _Mix_Music* music_ = nullptr;
    QByteArray musicData_;   // what music_ plays from
};
