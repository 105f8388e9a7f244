#pragma once
// Sound effects through SDL2_mixer, mixed over the music.
#include "platform/platform.h"

#include <QByteArray>

class SdlDevice;
struct Mix_Chunk;

// True for a RIFF/WAVE image. SDL_mixer would hand anything else to its
// music decoders, and those find "sound" in random bytes.
bool looksLikeWav(const QByteArray& image);

// Only RIFF/WAVE images play; anything else is silence and opens nothing.
class SdlEffectSound : public EffectSound {
public:
    explicit SdlEffectSound(SdlDevice& device);
    ~SdlEffectSound() override;
    SdlEffectSound(const SdlEffectSound&) = delete;
    SdlEffectSound& operator=(const SdlEffectSound&) = delete;
    void playSync(const QByteArray& wav) override;
    void play(const QByteArray& wav) override;

private:
    // Halts the sound that play() started and frees it.
    void release();

    SdlDevice& device_;
    Mix_Chunk* playing_ = nullptr;   // what play() started, kept until the next sound
    int channel_ = -1;
};
