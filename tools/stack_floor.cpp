// The floors under the game's start that tools/bench-start.sh shows beside
// the bare window: what Qt and the sound stack cost before any of the game's
// own work.
//   stack_floor text        the bare window with a line of text, its fonts
//                           loaded before it shows, as a splash with text needs
//   stack_floor tune FILE   the bare window maximised, FILE playing through
//                           the game's own sound services
#include "platform/sdldevice.h"
#include "platform/sdlmusic.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    QLabel window;
    SdlDevice audio;
    SdlMediaPlayer player(audio);
    if (args.value(1) == QLatin1String("tune") && args.size() == 3) {
        window.setGeometry(window.screen()->availableGeometry());
        window.showMaximized();
        player.setFileName(args.at(2));
        player.setPlayCount(20);
        player.play();
    } else if (args.value(1) == QLatin1String("text")) {
        window.setText(QStringLiteral("Zolvander"));
        window.setFixedSize(505, 359);
        window.sizeHint();
        window.show();
    } else {
        return 2;
    }
    return app.exec();
}
