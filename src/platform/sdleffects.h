#pragma once
// Sound effects through SDL2_mixer, mixed over the music.
#include "platform/platform.h"

#include <QByteArray>

class SdlDevice;

// True for a RIFF/WAVE image. SDL_mixer would hand anything else to its
// music decoders, and those find "sound" in random bytes.
bool looksLikeWav(const QByteArray& image);

// Only RIFF/WAVE images play; anything else is silence and opens nothing.
class SdlEffectSound : public EffectSound {
public:
    explicit SdlEffectSound(SdlDevice& device);
    void playSync(const QByteArray& wav) override;

private:
    SdlDevice& device_;
};
