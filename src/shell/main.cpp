#include "platform/endsignals.h"
#include "platform/qtplatform.h"
#include "platform/sdlaudio.h"
#include "platform/startoptions.h"
#include "progress/VoortgangCsv.h"
#include "progress/Voortgangsbestand.h"
#include "progress/frmVoortgang.h"
#include "shell/Toepassing.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QTimer>

#include <cstdio>

namespace {

// zolvander --voortgang-csv FILE: no display, no window system.
int exportProgress(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    nameProgram();
    const StartOptions options = readStartOptions(app.arguments());
    std::fputs(options.output.toLocal8Bit().constData(), stdout);
    std::fputs(options.errors.toLocal8Bit().constData(), stderr);
    if (!options.start) return options.exitCode;
    const AppPaths paths(QCoreApplication::applicationDirPath(), options.scoresFolder);
    QString errors;
    const int code = VoortgangNaarCsv(Voortgangsbestand::padBij(paths.scoreFile()), options.progressCsv,
                                      options.childName, &errors);
    std::fputs(errors.toLocal8Bit().constData(), stderr);
    return code;
}

// zolvander --voortgang: the progress window alone, for an adult.
int showProgress(const StartOptions& options)
{
    QGuiApplication::setDesktopFileName(QStringLiteral(ZOLVANDER_APP_ID ".Voortgang"));
    const AppPaths paths(QCoreApplication::applicationDirPath(), options.scoresFolder);
    QtDialogs dialogs;
    frmVoortgang window(Voortgangsbestand::padBij(paths.scoreFile()), dialogs, chooseSaveFile);
    if (!options.childName.isNull()) window.KiesKind(options.childName);
    window.show();
    return QApplication::exec();
}

} // namespace

int main(int argc, char* argv[])
{
    if (asksProgressExport(argc, argv)) return exportProgress(argc, argv);
    QApplication app(argc, argv);
    nameProgram();
    // --help, --version and a scores folder that cannot be used end here, before any window.
    const StartOptions options = readStartOptions(app.arguments());
    std::fputs(options.output.toLocal8Bit().constData(), stdout);
    std::fputs(options.errors.toLocal8Bit().constData(), stderr);
    if (!options.start) return options.exitCode;
    if (options.progressWindow) return showProgress(options);
    // Windows have no close boxes; the goodbye screen ends the program.
    app.setQuitOnLastWindowClosed(false);
    app.setFont(QFont(QStringLiteral("Arial"), 9));

    QtDialogs dialogs;
    StdRandom random;
    AppPaths paths(QCoreApplication::applicationDirPath(), options.scoresFolder);
    QtPictures pictures;
    SdlAudio audio;   // opens the device only when a sound or tune first plays
    SdlEffectSound sound(audio);
    SdlMediaPlayer player(audio);
    DesktopLinks links;
    QtProgramEnd end([&audio] { audio.shutdown(); });
    Platform platform{dialogs, random, paths, pictures, sound, player, links, end};

    Toepassing toepassing(platform);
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
