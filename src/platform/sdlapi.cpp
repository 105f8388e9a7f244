#include "platform/sdlapi.h"

#include <QLibrary>

namespace {

SdlApi api;
bool tried = false;
QString problem;   // empty once loaded

} // namespace

bool loadSdl(QString* why)
{
    if (!tried) {
        tried = true;
        // The mixer brings SDL2 itself; both are found through its handle.
        // Kept loaded to the end: SDL's threads may still run at exit.
        static QLibrary mixer;
        mixer.setFileNameAndVersion(QStringLiteral("SDL2_mixer-2.0"), 0);
        if (!mixer.load()) {
            mixer.setFileName(QStringLiteral("SDL2_mixer"));   // as other systems name it
            mixer.load();
        }
        if (!mixer.isLoaded()) {
            problem = mixer.errorString();
        } else {
#define ZOLVANDER_SDL_RESOLVE(name)                                                                     \
    api.name = reinterpret_cast<decltype(api.name)>(mixer.resolve(#name));                              \
    if (!api.name && problem.isEmpty())                                                                 \
        problem = QStringLiteral("%1 ontbreekt in %2").arg(QStringLiteral(#name), mixer.fileName());
            ZOLVANDER_SDL_FUNCTIONS(ZOLVANDER_SDL_RESOLVE)
#undef ZOLVANDER_SDL_RESOLVE
        }
    }
    if (!problem.isEmpty() && why) *why = problem;
    return problem.isEmpty();
}

const SdlApi& sdl()
{
    return api;
}
