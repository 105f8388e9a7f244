#include "platform/qtplatform.h"
#include "platform/sdlaudio.h"
#include "shell/Toepassing.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Windows have no close boxes; the goodbye screen ends the program.
    app.setQuitOnLastWindowClosed(false);
    app.setFont(QFont(QStringLiteral("Arial"), 9));
    app.setWindowIcon(QIcon(QStringLiteral(":/zolvander.svg")));

    QtDialogs dialogs;
    StdRandom random;
    AppPaths paths;
    QtPictures pictures;
    SdlAudio audio;   // opens the device only when a sound or tune first plays
    SdlEffectSound sound(audio);
    SdlMediaPlayer player(audio);
    DesktopLinks links;
    QtProgramEnd end([&audio] { audio.shutdown(); });
    Platform platform{dialogs, random, paths, pictures, sound, player, links, end};

    Toepassing toepassing(platform);
    toepassing.Start();
    return app.exec();
}
