#include "platform/sdleffects.h"

#include "platform/sdldevice.h"

#include "platform/sdlapi.h"

bool looksLikeWav(const QByteArray& image)
{
    return image.size() >= 12 && image.startsWith("RIFF") && image.mid(8, 4) == "WAVE";
}

namespace {

// The image as a mixer chunk, on an open device; null for anything else.
Mix_Chunk* chunkOf(const QByteArray& wav, SdlDevice& device)
{
    if (!looksLikeWav(wav) || !device.open())
        return nullptr;
    SDL_RWops* source = sdl().SDL_RWFromConstMem(wav.constData(), int(wav.size()));
    return source ? sdl().Mix_LoadWAV_RW(source, 1) : nullptr;
}

} // namespace

SdlEffectSound::SdlEffectSound(SdlDevice& device) : device_(device)
{
    device_.addReleaser(this, [this] { release(); });
}

SdlEffectSound::~SdlEffectSound()
{
    release();
    device_.removeReleaser(this);
}

void SdlEffectSound::release()
{
    if (!playing_)
        return;
    if (channel_ >= 0 && sdl().Mix_GetChunk(channel_) == playing_)
        sdl().Mix_HaltChannel(channel_);
    sdl().Mix_FreeChunk(playing_);
    playing_ = nullptr;
    channel_ = -1;
}

void SdlEffectSound::play(const QByteArray& wav)
{
    // One effect at a time, as with playSync.
    release();
    playing_ = chunkOf(wav, device_);
    if (playing_)
        channel_ = sdl().Mix_PlayChannelTimed(-1, playing_, 0, -1);
}

void SdlEffectSound::playSync(const QByteArray& wav)
{
    release();
    Mix_Chunk* chunk = chunkOf(wav, device_);
    if (!chunk)
        return;
    const int channel = sdl().Mix_PlayChannelTimed(-1, chunk, 0, -1);
    if (channel >= 0) {
        // A stalled device must not hang the game: wait at most the sound's
        // own length plus some slack.
        int frequency = 0;
        Uint16 format = AUDIO_S16SYS;
        int channels = 0;
        sdl().Mix_QuerySpec(&frequency, &format, &channels);
        const Uint64 bytesPerSecond =
            Uint64(frequency) * Uint64(channels) * (SDL_AUDIO_BITSIZE(format) / 8);
        const Uint64 lengthMs = bytesPerSecond ? chunk->alen * Uint64(1000) / bytesPerSecond : 0;
        const Uint64 deadline = sdl().SDL_GetTicks64() + lengthMs + 2000;
        while (sdl().Mix_Playing(channel) && sdl().SDL_GetTicks64() < deadline)
            sdl().SDL_Delay(5);
        sdl().Mix_HaltChannel(channel);
    }
    sdl().Mix_FreeChunk(chunk);
}
