#include "platform/sdldevice.h"

#include "platform/files.h"

#include "platform/sdlapi.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int Frequency = 44100;
constexpr int Channels = 2;
// About 46 ms: short enough for effects, long enough for the MIDI synth to
// keep up on a slow machine.
constexpr int ChunkFrames = 2048;

void sayOnStderr(const QString& line)
{
    std::fputs(qPrintable(QStringLiteral("Zolvander: ") + line + QLatin1Char('\n')), stderr);
    std::fflush(stderr);
}

// A SoundFont 2 file starts as a RIFF file of form "sfbk"; FluidSynth
// would complain at length about anything else.
bool isSoundFont(const QString& path)
{
    const auto start = readFileStart(path, 12);
    return start && start->size() == 12 && start->startsWith("RIFF") && start->mid(8, 4) == "sfbk";
}

} // namespace

SdlDevice::SdlDevice(QStringList fontCandidates) : fontCandidates_(std::move(fontCandidates)) {}

SdlDevice::~SdlDevice()
{
    close();
}

QStringList SdlDevice::soundFontCandidates()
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

QString SdlDevice::findSoundFont(const QStringList& candidates)
{
    for (const QString& path : candidates) {
        if (isSoundFont(path))
            return QFileInfo(path).canonicalFilePath();
    }
    return {};
}

bool SdlDevice::open()
{
    if (state_ != State::Untried)
        return state_ == State::On;
    state_ = State::Off;

    QString why;
    if (!loadSdl(&why)) {
        sayOnStderr(QStringLiteral("geen geluid: %1").arg(why));
        return false;
    }
    // Qt owns the process signals.
    sdl().SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        sayOnStderr(QStringLiteral("geen geluid: %1").arg(QString::fromUtf8(sdl().SDL_GetError())));
        return false;
    }
    if (sdl().Mix_OpenAudio(Frequency, AUDIO_S16SYS, Channels, ChunkFrames) != 0) {
        sayOnStderr(QStringLiteral("geen geluid: %1").arg(QString::fromUtf8(sdl().SDL_GetError())));
        sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    state_ = State::On;
    soundFont_ = findSoundFont(fontCandidates_);
    if (soundFont_.isEmpty())
        reportMusicProblem(QStringLiteral("geen General MIDI-klankbank gevonden (zoals timgm6mb-soundfont)"));
    else
        sdl().Mix_SetSoundFonts(QFile::encodeName(soundFont_).constData());
    return true;
}

void SdlDevice::reportMusicProblem(const QString& why)
{
    if (musicProblemReported_)
        return;
    musicProblemReported_ = true;
    sayOnStderr(QStringLiteral("geen muziek: ") + why);
}

void SdlDevice::shutdown()
{
    close();
    state_ = State::Off;
}

void SdlDevice::close()
{
    if (state_ != State::On)
        return;
    // Services free their music first: a tune must not outlive the mixer.
    const auto releasers = releasers_;
    for (const Releaser& r : releasers)
        r.release();
    sdl().Mix_HaltChannel(-1);
    sdl().Mix_HaltMusic();
    sdl().Mix_CloseAudio();
    sdl().Mix_Quit();
    sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
    state_ = State::Off;
}

void SdlDevice::addReleaser(const void* owner, std::function<void()> release)
{
    releasers_.push_back({owner, std::move(release)});
}

void SdlDevice::removeReleaser(const void* owner)
{
    std::erase_if(releasers_, [owner](const Releaser& r) { return r.owner == owner; });
}
