#include "platform/endsignals.h"
#include "platform/qtplatform.h"
#include "platform/sdlaudio.h"
#include "platform/settings.h"
#include "platform/startoptions.h"
#include "shell/Toepassing.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    installDutchTranslations(app);
    nameProgram();
    // --help, --version and a scores folder that cannot be used end here, before any window.
    const StartOptions options = readStartOptions(app.arguments());
    std::fputs(options.output.toLocal8Bit().constData(), stdout);
    std::fputs(options.errors.toLocal8Bit().constData(), stderr);
    if (!options.start) return options.exitCode;
    // Windows have no close boxes; the goodbye screen ends the program.
    app.setQuitOnLastWindowClosed(false);
    app.setFont(QFont(QStringLiteral("Arial"), 9));

    // The school's settings: bad lines are named on standard error and skipped.
    const Settings settings = readSettings(systemSettingsFiles(), userSettingsFile());
    for (const QString& line : settings.warnings) std::fputs(qPrintable(line + QLatin1Char('\n')), stderr);
    const ScoresChoice scoresChoice = chooseScoresFolder(options.scoresFolder, settings.scoresFolder, playerFolder());

    QtDialogs dialogs;
    StdRandom random;
    AppPaths paths(QCoreApplication::applicationDirPath(), scoresChoice.folder);
    QtPictures pictures;
    SdlAudio audio;   // opens the device only when a sound or tune first plays
    SdlEffectSound sound(audio);
    SdlMediaPlayer player(audio);
    DesktopLinks links;
    QtProgramEnd end([&audio] { audio.shutdown(); });
    Platform platform{dialogs, random, paths, pictures, sound, player, links, end};

    // Told once, before the splash: an adult is there when it is set up.
    if (!scoresChoice.problem.isEmpty()) {
        std::fputs(qPrintable(QStringLiteral("zolvander: ") + QString(scoresChoice.problem).replace(QLatin1String("\r\n"), QLatin1String(" ")) + QLatin1Char('\n')), stderr);
        dialogs.message(scoresChoice.problem, QStringLiteral("MAP VOOR DE SCORES"), MessageIcon::Warning, MessageButtons::Ok);
    }

    Toepassing toepassing(platform);
    toepassing.instellingen = settings;
    // Logout, kill and Ctrl+C end the game as the goodbye screen does.
    EndSignals eindsignalen;
    QObject::connect(&eindsignalen, &EndSignals::requested, [&toepassing] { toepassing.Beeindig(); });
    toepassing.Start();
    // The icon is drawn from SVG at four sizes, and the splash has neither a
    // title bar nor a task bar entry to show it. Show() has painted the
    // splash; the icon follows from the event loop.
    QTimer::singleShot(0, [] { QApplication::setWindowIcon(QIcon(QStringLiteral(":/zolvander.svg"))); });
    return app.exec();
}
