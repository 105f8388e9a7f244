#include "platform/sdlaudio.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_mixer.h>
#include <fluidsynth.h>

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

#include <dlfcn.h>

namespace {

// SDL_mixer and FluidSynth bring some forty libraries with them. Linked to
// the program they would all be loaded before the splash screen shows; so
// they are opened here, at the first sound.
#define SDL_FUNCTIONS(F) \
    F(SDL_SetHint) F(SDL_InitSubSystem) F(SDL_QuitSubSystem) F(SDL_RWFromConstMem) \
    F(SDL_GetTicks64) F(SDL_Delay) F(SDL_NewAudioStream) F(SDL_AudioStreamPut) \
    F(SDL_AudioStreamGet) F(SDL_AudioStreamAvailable) F(SDL_FreeAudioStream)
#define MIXER_FUNCTIONS(F) \
    F(Mix_OpenAudio) F(Mix_CloseAudio) F(Mix_Quit) F(Mix_QuerySpec) F(Mix_LoadWAV_RW) \
    F(Mix_PlayChannelTimed) F(Mix_Playing) F(Mix_HaltChannel) F(Mix_FreeChunk) \
    F(Mix_LoadMUS_RW) F(Mix_PlayMusic) F(Mix_PlayingMusic) F(Mix_HaltMusic) F(Mix_FreeMusic) \
    F(Mix_HookMusic)
#define FLUID_FUNCTIONS(F) \
    F(new_fluid_settings) F(delete_fluid_settings) F(fluid_settings_setnum) \
    F(fluid_settings_setint) F(new_fluid_synth) F(delete_fluid_synth) F(fluid_synth_sfload) \
    F(fluid_synth_set_gain) F(fluid_synth_write_s16) \
    F(new_fluid_player) F(delete_fluid_player) F(fluid_player_add_mem) \
    F(fluid_player_set_loop) F(fluid_player_play) F(fluid_player_stop) F(fluid_player_get_status)

struct Library {
#define DECLARE(name) decltype(&::name) name = nullptr;
    SDL_FUNCTIONS(DECLARE)
    MIXER_FUNCTIONS(DECLARE)
    FLUID_FUNCTIONS(DECLARE)
#undef DECLARE
    bool sound = false;   // SDL and SDL_mixer: effects and tunes other than MIDI
    bool midi = false;    // FluidSynth as well
};

template <typename Function>
bool resolve(void* handle, const char* name, Function& function)
{
    function = handle ? reinterpret_cast<Function>(dlsym(handle, name)) : nullptr;
    return function != nullptr;
}

const Library& lib()
{
    static const Library library = [] {
        Library l;
        // The names the ABIs were built for, as the headers here describe
        // them. Each handle stays open for the rest of the run.
        void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        void* mixer = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        static_assert(FLUIDSYNTH_VERSION_MAJOR == 2);
        void* fluid = dlopen("libfluidsynth.so.3", RTLD_NOW | RTLD_LOCAL);
        bool all = true;
#define RESOLVE_IN(handle) [&](const char* name, auto& function) { all = resolve(handle, name, function) && all; }
#define RESOLVE_SDL(name) RESOLVE_IN(sdl)(#name, l.name);
#define RESOLVE_MIXER(name) RESOLVE_IN(mixer)(#name, l.name);
#define RESOLVE_FLUID(name) RESOLVE_IN(fluid)(#name, l.name);
        SDL_FUNCTIONS(RESOLVE_SDL)
        MIXER_FUNCTIONS(RESOLVE_MIXER)
        l.sound = all;
        FLUID_FUNCTIONS(RESOLVE_FLUID)
        l.midi = all;
#undef RESOLVE_FLUID
#undef RESOLVE_MIXER
#undef RESOLVE_SDL
#undef RESOLVE_IN
        return l;
    }();
    return library;
}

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
    // Someone who set SDL_SOUNDFONTS chose a font.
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

    if (!lib().sound)
        return false;
    // Qt owns the process signals.
    lib().SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (lib().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (lib().Mix_OpenAudio(Frequency, AUDIO_S16SYS, Channels, ChunkFrames) != 0) {
        lib().SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    soundFont_ = findSoundFont();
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
    lib().Mix_HaltChannel(-1);
    lib().Mix_HaltMusic();
    lib().Mix_CloseAudio();
    lib().Mix_Quit();
    lib().SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
    SDL_RWops* source = lib().SDL_RWFromConstMem(wav.constData(), int(wav.size()));
    if (!source)
        return;
    Mix_Chunk* chunk = lib().Mix_LoadWAV_RW(source, 1);
    if (!chunk)
        return;
    const int channel = lib().Mix_PlayChannelTimed(-1, chunk, 0, -1);
    if (channel >= 0) {
        // A stalled device must not hang the game: wait at most the sound's
        // own length plus some slack.
        int frequency = Frequency;
        Uint16 format = AUDIO_S16SYS;
        int channels = Channels;
        lib().Mix_QuerySpec(&frequency, &format, &channels);
        const Uint64 bytesPerSecond =
            Uint64(frequency) * Uint64(channels) * (SDL_AUDIO_BITSIZE(format) / 8);
        const Uint64 lengthMs = bytesPerSecond ? chunk->alen * Uint64(1000) / bytesPerSecond : 0;
        const Uint64 deadline = lib().SDL_GetTicks64() + lengthMs + 2000;
        while (lib().Mix_Playing(channel) && lib().SDL_GetTicks64() < deadline)
            lib().SDL_Delay(5);
        lib().Mix_HaltChannel(channel);
    }
    lib().Mix_FreeChunk(chunk);
}

// One MIDI tune on FluidSynth, in SDL_mixer's music slot so the effects are
// mixed over it as before. SDL_mixer would play it on a synthesiser of its
// own, which reads every sample of the sound font into memory; this one reads
// the samples of the instruments the tune selects only, and keeps fewer
// voices ready. A new one for every play, as with SDL_mixer: nothing of the
// last play sounds on into the next.
class MidiSynth {
public:
    // Playing from the top, `count` times; null without a sound font, or
    // when the song is refused.
    static std::unique_ptr<MidiSynth> play(const QByteArray& song, int count, const QString& font);
    ~MidiSynth();
    MidiSynth(const MidiSynth&) = delete;
    MidiSynth& operator=(const MidiSynth&) = delete;

    void stop();
    bool playing();
    // SDL_mixer's music hook, on the audio thread.
    static void SDLCALL mix(void* self, Uint8* stream, int length);

private:
    MidiSynth() = default;
    bool sounding() const;

    std::mutex mutex_;   // the audio thread against the rest
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_player_t* player_ = nullptr;
    SDL_AudioStream* stream_ = nullptr;   // to the device's layout
    Uint8 silence_ = 0;
    bool stopped_ = false;
};

namespace {
// The busiest tune of the game sounds 54 voices at once.
constexpr int MidiVoices = 64;
constexpr int MidiBlockFrames = 512;
}

std::unique_ptr<MidiSynth> MidiSynth::play(const QByteArray& song, int count, const QString& font)
{
    const Library& fs = lib();
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!fs.midi || font.isEmpty() || !fs.Mix_QuerySpec(&frequency, &format, &channels))
        return nullptr;
    std::unique_ptr<MidiSynth> m(new MidiSynth);
    m->silence_ = SDL_AUDIO_ISSIGNED(format) ? 0 : 0x80;
    m->settings_ = fs.new_fluid_settings();
    if (!m->settings_)
        return nullptr;
    fs.fluid_settings_setnum(m->settings_, "synth.sample-rate", frequency);
    fs.fluid_settings_setint(m->settings_, "synth.dynamic-sample-loading", 1);
    fs.fluid_settings_setint(m->settings_, "synth.polyphony", MidiVoices);
    m->synth_ = fs.new_fluid_synth(m->settings_);
    if (!m->synth_ || fs.fluid_synth_sfload(m->synth_, QFile::encodeName(font).constData(), 1) < 0)
        return nullptr;
    // SDL_mixer's gain at full music volume.
    fs.fluid_synth_set_gain(m->synth_, 1.2f);
    m->stream_ = fs.SDL_NewAudioStream(AUDIO_S16SYS, 2, frequency, format, Uint8(channels), frequency);
    m->player_ = fs.new_fluid_player(m->synth_);
    if (!m->stream_ || !m->player_
        || fs.fluid_player_add_mem(m->player_, song.constData(), size_t(song.size())) != FLUID_OK)
        return nullptr;
    fs.fluid_player_set_loop(m->player_, count);
    fs.fluid_player_play(m->player_);
    return m;
}

MidiSynth::~MidiSynth()
{
    const Library& fs = lib();
    if (player_) {
        fs.fluid_player_stop(player_);
        fs.delete_fluid_player(player_);
    }
    if (synth_)
        fs.delete_fluid_synth(synth_);
    if (settings_)
        fs.delete_fluid_settings(settings_);
    if (stream_)
        fs.SDL_FreeAudioStream(stream_);
}

void MidiSynth::stop()
{
    std::lock_guard lock(mutex_);
    stopped_ = true;
    lib().fluid_player_stop(player_);
}

bool MidiSynth::playing()
{
    std::lock_guard lock(mutex_);
    return sounding();
}

bool MidiSynth::sounding() const
{
    return !stopped_ && lib().fluid_player_get_status(player_) == FLUID_PLAYER_PLAYING;
}

void SDLCALL MidiSynth::mix(void* self, Uint8* stream, int length)
{
    auto* m = static_cast<MidiSynth*>(self);
    const Library& fs = lib();
    std::lock_guard lock(m->mutex_);
    // Once the song is over or stopped nothing more is heard, not even the
    // last notes dying away: as with SDL_mixer's own music.
    bool ok = m->sounding();
    Sint16 block[2 * MidiBlockFrames];
    while (ok && fs.SDL_AudioStreamAvailable(m->stream_) < length) {
        ok = fs.fluid_synth_write_s16(m->synth_, MidiBlockFrames, block, 0, 2, block, 1, 2) == FLUID_OK
            && fs.SDL_AudioStreamPut(m->stream_, block, int(sizeof block)) == 0;
    }
    if (!ok || fs.SDL_AudioStreamGet(m->stream_, stream, length) != length)
        std::memset(stream, m->silence_, size_t(length));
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
    // Read afresh each time: the file may have appeared or changed since.
    QFile file(fileName_);
    if (!file.open(QIODevice::ReadOnly))
        return;
    musicData_ = file.readAll();
    if (!looksLikeMusic(musicData_)) {
        musicData_.clear();
        return;
    }
    // The loops argument counts plays; 0 would also mean one.
    const int plays = std::max(1, playCount_);
    if (looksLikeMidi(musicData_)) {
        midi_ = MidiSynth::play(musicData_, plays, audio_.soundFont());
        if (midi_)
            lib().Mix_HookMusic(&MidiSynth::mix, midi_.get());
        musicData_.clear();
        return;
    }
    // Some decoders stream from the image, so it stays until release().
    SDL_RWops* source = lib().SDL_RWFromConstMem(musicData_.constData(), int(musicData_.size()));
    music_ = source ? lib().Mix_LoadMUS_RW(source, 1) : nullptr;
    if (!music_) {
        musicData_.clear();
        return;
    }
    if (lib().Mix_PlayMusic(music_, plays) != 0)
        release();
}

void SdlMediaPlayer::stop()
{
    if (midi_)
        midi_->stop();
    else if (music_)
        lib().Mix_HaltMusic();
}

int SdlMediaPlayer::playState()
{
    if (midi_)
        return midi_->playing() ? Playing : Stopped;
    return music_ && lib().Mix_PlayingMusic() ? Playing : Stopped;
}

void SdlMediaPlayer::release()
{
    if (midi_) {
        // Back to SDL_mixer's own music; the hook is not called after this.
        lib().Mix_HookMusic(nullptr, nullptr);
        midi_.reset();
    }
    if (!music_)
        return;
    lib().Mix_HaltMusic();
    lib().Mix_FreeMusic(music_);
    music_ = nullptr;
    musicData_.clear();
}
