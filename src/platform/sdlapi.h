#pragma once
// SDL2 and SDL2_mixer, loaded when the sound device first opens instead of
// when the program starts: with FluidSynth, JACK, PulseAudio and the codecs
// they bring, some 45 libraries whose symbols the loader bound at every start
// (about 17 ms of the 56 ms to the first window). The declarations are SDL's
// own; only the functions the sound services call are here.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_mixer.h>

#include <QString>

#define ZOLVANDER_SDL_FUNCTIONS(X)                                                                             \
    X(SDL_SetHint) X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_GetError) X(SDL_RWFromConstMem)             \
    X(SDL_GetTicks64) X(SDL_Delay) X(Mix_OpenAudio) X(Mix_CloseAudio) X(Mix_Quit) X(Mix_QuerySpec)             \
    X(Mix_SetSoundFonts) X(Mix_LoadWAV_RW) X(Mix_FreeChunk) X(Mix_PlayChannelTimed) X(Mix_Playing)           \
    X(Mix_HaltChannel) X(Mix_GetChunk) X(Mix_LoadMUS_RW) X(Mix_FreeMusic) X(Mix_PlayMusic) X(Mix_PlayingMusic) \
    X(Mix_HaltMusic)

struct SdlApi {
#define ZOLVANDER_SDL_MEMBER(name) decltype(&::name) name = nullptr;
    ZOLVANDER_SDL_FUNCTIONS(ZOLVANDER_SDL_MEMBER)
#undef ZOLVANDER_SDL_MEMBER
};

// Loads the libraries once; false, with `why` saying what failed, when they
// or one of the functions cannot be found.
bool loadSdl(QString* why = nullptr);
// The functions, once loadSdl() succeeded (the device is open).
const SdlApi& sdl();
