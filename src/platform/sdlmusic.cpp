#include "platform/sdlmusic.h"

#include "platform/files.h"
#include "platform/sdldevice.h"
#include "platform/sdleffects.h"

#include "platform/sdlapi.h"

#include <QFileInfo>
#include <QtEndian>

#include <algorithm>

namespace {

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

SdlMediaPlayer::SdlMediaPlayer(SdlDevice& device) : device_(device)
{
    device_.addReleaser(this, [this] { release(); });
}

SdlMediaPlayer::~SdlMediaPlayer()
{
    release();
    device_.removeReleaser(this);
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
    // A new one for every play: nothing of the last play sounds on into the next.
    release();
    if (fileName_.isEmpty() || !device_.open())
        return;
    // Read afresh each time: the file may have appeared or changed since.
    auto bytes = readWholeFile(fileName_, MaxTuneBytes);
    if (!bytes || !looksLikeMusic(*bytes))
        return;
    const bool midi = looksLikeMidi(*bytes);
    // Without a font the device has said so when it opened.
    if (midi && device_.soundFont().isEmpty())
        return;
    musicData_ = std::move(*bytes);
    // Some decoders stream from the bytes, so they stay until release().
    SDL_RWops* source = sdl().SDL_RWFromConstMem(musicData_.constData(), int(musicData_.size()));
    music_ = source ? sdl().Mix_LoadMUS_RW(source, 1) : nullptr;
    if (!music_) {
        if (midi)
            device_.reportMusicProblem(QStringLiteral("de klankbank %1 speelt niet: %2")
                                           .arg(device_.soundFont(), QString::fromUtf8(sdl().SDL_GetError())));
        musicData_.clear();
        return;
    }
    // The loops argument counts plays; 0 would also mean one.
    if (sdl().Mix_PlayMusic(music_, std::max(1, playCount_)) != 0)
        release();
}

void SdlMediaPlayer::stop()
{
    if (music_)
        sdl().Mix_HaltMusic();
}

int SdlMediaPlayer::playState()
{
    return music_ && sdl().Mix_PlayingMusic() ? Playing : Stopped;
}

void SdlMediaPlayer::release()
{
    if (!music_)
        return;
    sdl().Mix_HaltMusic();
    sdl().Mix_FreeMusic(music_);
    music_ = nullptr;
    musicData_.clear();
}
