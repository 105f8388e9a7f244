#include "platform/sdlaudio.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_mixer.h>

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>

namespace {

constexpr int Frequency = 44100;
constexpr int Channels = 2;
// About 46 ms: short enough for effects, long enough for the MIDI synth to
// keep up on a slow machine.
constexpr int ChunkFrames = 2048;

bool isReadableFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isReadable() && info.size() > 0;
}

// SDL_mixer would hand anything that is not RIFF/WAVE to its music decoders,
// and those find "sound" in random bytes.
bool looksLikeWav(const QByteArray& image)
{
    return image.size() >= 12 && image.startsWith("RIFF") && image.mid(8, 4) == "WAVE";
}

quint32 bigEndian32(const QByteArray& bytes, qsizetype at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

// The MIDI synth reads a song only once it is playing; a broken one then
// shows as "playing" for a moment and complains on stderr. So the chunks are
// checked here: a header and every announced track, complete.
bool looksLikeMidi(const QByteArray& bytes)
{
    if (bytes.size() < 14 || !bytes.startsWith("MThd"))
        return false;
    const quint32 headerLength = bigEndian32(bytes, 4);
    const int tracks = qFromBigEndian<quint16>(bytes.constData() + 10);
    if (headerLength < 6 || headerLength > quint64(bytes.size() - 8) || tracks == 0)
        return false;
    qsizetype at = 8 + qsizetype(headerLength);
    int found = 0;
    while (found < tracks && at + 8 <= bytes.size()) {
        const quint32 length = bigEndian32(bytes, at + 4);
        if (length > quint64(bytes.size() - at - 8))
            return false;
        if (bytes.mid(at, 4) == "MTrk")
            ++found;
        at += 8 + qsizetype(length);
    }
    return found == tracks;
}

// Only what is recognised by its first bytes goes to SDL_mixer: by name alone
// it would take any file ending in .mid for MIDI, and guess MOD for the rest.
bool looksLikeMusic(const QByteArray& bytes)
{
    return looksLikeMidi(bytes) || looksLikeWav(bytes) || bytes.startsWith("OggS")
        || bytes.startsWith("fLaC") || bytes.startsWith("ID3");
}

} // namespace

SdlAudio::SdlAudio() = default;

SdlAudio::~SdlAudio()
{
    close();
}

QStringList SdlAudio::soundFontCandidates()
{
    QStringList candidates;
    // Someone who set SDL_SOUNDFONTS chose a font; SDL_mixer itself only
    // honours it with SDL_FORCE_SOUNDFONTS.
    const QString fromEnvironment = qEnvironmentVariable("SDL_SOUNDFONTS");
    for (const QString& path : fromEnvironment.split(u';', Qt::SkipEmptyParts))
        candidates << path;
    candidates << QStringLiteral("/usr/share/sounds/sf3/default-GM.sf3")
               << QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2")
               << QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2")
               << QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2")
               << QStringLiteral("/usr/share/sounds/sf3/MuseScore_General.sf3")
               << QStringLiteral("/usr/share/sounds/sf3/FluidR3Mono_GM.sf3")
               << QStringLiteral("/usr/share/soundfonts/default.sf2")
               << QStringLiteral("/usr/share/soundfonts/FluidR3_GM.sf2");
    return candidates;
}

QString SdlAudio::findSoundFont()
{
    for (const QString& path : soundFontCandidates()) {
        if (isReadableFile(path))
            return QFileInfo(path).canonicalFilePath();
    }
    return {};
}

bool SdlAudio::open()
{
    if (state_ != State::Untried)
        return state_ == State::On;
    state_ = State::Off;

    // Qt owns the process signals.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    const QString soundFont = findSoundFont();
    if (!soundFont.isEmpty())
        Mix_SetSoundFonts(QFile::encodeName(soundFont).constData());
    if (Mix_OpenAudio(Frequency, AUDIO_S16SYS, Channels, ChunkFrames) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    state_ = State::On;
    return true;
}

void SdlAudio::shutdown()
{
    close();
    state_ = State::Off;
}

void SdlAudio::close()
{
    if (state_ != State::On)
        return;
    // Services free their music first: a tune must not outlive the mixer.
    const auto releasers = releasers_;
    for (const Releaser& r : releasers)
        r.release();
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    state_ = State::Off;
}

void SdlAudio::addReleaser(const void* owner, std::function<void()> release)
{
    releasers_.push_back({owner, std::move(release)});
}

void SdlAudio::removeReleaser(const void* owner)
{
    std::erase_if(releasers_, [owner](const Releaser& r) { return r.owner == owner; });
}

SdlEffectSound::SdlEffectSound(SdlAudio& audio) : audio_(audio) {}

void SdlEffectSound::playSync(const QByteArray& wav)
{
    if (!looksLikeWav(wav) || !audio_.open())
        return;
    SDL_RWops* source = SDL_RWFromConstMem(wav.constData(), int(wav.size()));
    if (!source)
        return;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(source, 1);
    if (!chunk)
        return;
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel >= 0) {
        // A stalled device must not hang the game: wait at most the sound's
        // own length plus some slack.
        int frequency = Frequency;
        Uint16 format = AUDIO_S16SYS;
        int channels = Channels;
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

SdlMediaPlayer::SdlMediaPlayer(SdlAudio& audio) : audio_(audio)
{
    audio_.addReleaser(this, [this] { release(); });
}

SdlMediaPlayer::~SdlMediaPlayer()
{
    release();
    audio_.removeReleaser(this);
}

void SdlMediaPlayer::setFileName(const QString& path)
{
    // Another tune replaces the one that sounds now.
    if (path != fileName_)
        release();
    fileName_ = path;
}

void SdlMediaPlayer::setPlayCount(int count)
{
    playCount_ = count;
}

void SdlMediaPlayer::play()
{
    release();
    if (fileName_.isEmpty() || !audio_.open())
        return;
    // Read afresh each time: the MIDI synth cannot seek, and after a stop it
    // would go on from where it was. The file may also have appeared since.
    QFile file(fileName_);
    if (!file.open(QIODevice::ReadOnly))
        return;
    musicData_ = file.readAll();
    if (!looksLikeMusic(musicData_)) {
        musicData_.clear();
        return;
    }
    // Some decoders stream from the image, so it stays until release().
    SDL_RWops* source = SDL_RWFromConstMem(musicData_.constData(), int(musicData_.size()));
    music_ = source ? Mix_LoadMUS_RW(source, 1) : nullptr;
    if (!music_) {
        musicData_.clear();
        return;
    }
    // The loops argument counts plays; 0 would also mean one.
    if (Mix_PlayMusic(music_, std::max(1, playCount_)) != 0)
        release();
}

void SdlMediaPlayer::stop()
{
    if (music_)
        Mix_HaltMusic();
}

int SdlMediaPlayer::playState()
{
    return music_ && Mix_PlayingMusic() ? Playing : Stopped;
}

void SdlMediaPlayer::release()
{
    if (!music_)
        return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
    musicData_.clear();
}
