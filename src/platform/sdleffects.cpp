#include "platform/sdleffects.h"

#include "platform/sdldevice.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_mixer.h>

bool looksLikeWav(const QByteArray& image)
{
    return image.size() >= 12 && image.startsWith("RIFF") && image.mid(8, 4) == "WAVE";
}

SdlEffectSound::SdlEffectSound(SdlDevice& device) : device_(device) {}

void SdlEffectSound::playSync(const QByteArray& wav)
{
    if (!looksLikeWav(wav) || !device_.open())
        return;
    SDL_RWops* source = SDL_RWFromConstMem(wav.constData(), int(wav.size()));
    if (!source)
        return;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(source, 1);
    if (!chunk)
        return;
    const int channel = Mix_PlayChannelTimed(-1, chunk, 0, -1);
    if (channel >= 0) {
        // A stalled device must not hang the game: wait at most the sound's
        // own length plus some slack.
        int frequency = 0;
        Uint16 format = AUDIO_S16SYS;
        int channels = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        const Uint64 bytesPerSecond =
            Uint64(frequency) * Uint64(channels) * (SDL_AUDIO_BITSIZE(format) / 8);
        const Uint64 lengthMs = bytesPerSecond ? chunk->alen * Uint64(1000) / bytesPerSecond : 0;
        const Uint64 deadline = SDL_GetTicks64() + lengthMs + 2000;
        while (Mix_Playing(channel) && SDL_GetTicks64() < deadline)
            SDL_Delay(5);
        Mix_HaltChannel(channel);
    }
    Mix_FreeChunk(chunk);
}
