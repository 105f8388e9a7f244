#include "platform/endsignals.h"
#include "platform/pincode.h"
#include "platform/qtplatform.h"
#include "platform/sdldevice.h"
#include "platform/sdleffects.h"
#include "platform/sdlmusic.h"
#include "platform/translations.h"
#include "progress/VoortgangCsv.h"
#include "progress/Schoolmoeilijkheden.h"
#include "progress/Voortgangsbestand.h"
#include "progress/Voortgangstoegang.h"
#include "progress/frmVoortgang.h"
#include "progress/pguri.h"
#include "scores/Bestandsindeling.h"
#include "shell/Klaslijst.h"
#include "shell/Spelinstellingen.h"
#include "shell/Toepassing.h"
#include "shell/Voorlezers.h"
#include "shell/startoptions.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFont>
#include <QIcon>
#include <QInputDialog>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

#include <unistd.h>

namespace {

// The progress window's WM_CLASS, instance and class alike; the menu entry's
// StartupWMClass says the same (assets/zolvander-voortgang.desktop.in).
constexpr char ProgressWindowClass[] = "zolvander-voortgang";

// What an export must never write over, besides the records it reads.
QStringList filesTheGameReads(const AppPaths& paths, const QString& progressStore)
{
    QStringList files{paths.scoreFile(), paths.scoreFile() + QStringLiteral(".lock"), paths.installedScoreFile(),
                      Voortgangsbestand::padVoor(paths.scoreFile(), progressStore), userSettingsFile(),
                      QCoreApplication::applicationFilePath()};
    files += systemSettingsFiles();
    return files;
}

// An end request while a box waits: the box goes, as its Cancel would.
void closeOpenDialogs()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible()) dialog->reject();
}

// The PIN for the export when one is set: typed on the terminal (hidden,
// three tries), or with --pincode-stdin the first line of standard input
// (scripts). Without either the export is refused: the PIN guards the
// records, not only the window.
bool exportAllowed(const StartOptions& options, const QString& pinHash)
{
    if (pinHash.isEmpty()) return true;
    if (options.pinFromStdin) {
        QTextStream in(stdin);
        const QString pin = in.readLine();
        if (!pin.isEmpty() && pinMatches(pin, pinHash)) return true;
        std::fputs("zolvander: de pincode op standaardinvoer is niet juist; er is geen CSV-bestand geschreven.\n", stderr);
        return false;
    }
    if (!::isatty(STDIN_FILENO)) {
        std::fputs("zolvander: de voortgang is beschermd met een pincode. Typ de export in een terminal, of geef de "
                   "pincode met --pincode-stdin op standaardinvoer; er is geen CSV-bestand geschreven.\n", stderr);
        return false;
    }
    const EndSignals::HiddenTyping hidden;
    QTextStream in(stdin);
    const bool allowed = ToegangTotVoortgang(pinHash, [&in](const QString& explanation) {
        std::fprintf(stderr, "%s ", explanation.toLocal8Bit().constData());
        std::fflush(stderr);
        const QString line = in.readLine();
        std::fputc('\n', stderr);
        return line;
    });
    if (!allowed) std::fputs("zolvander: geen juiste pincode; er is geen CSV-bestand geschreven.\n", stderr);
    return allowed;
}

// zolvander --voortgang-csv FILE: no display, no window system.
int exportProgress(const StartOptions& options, const QString& scoresFolder, const QString& progressStore,
                   const QString& pinHash)
{
    // Nothing of its own to save: a stop signal ends it at once, also while
    // it waits for a server or a file.
    EndSignals::allowEndAtOnce(true);
    if (!exportAllowed(options, pinHash)) return 1;
    const AppPaths paths(QCoreApplication::applicationDirPath(), scoresFolder);
    QString errors;
    const int code = VoortgangNaarCsv(Voortgangsbestand::bronVoor(paths.scoreFile(), progressStore), options.progressCsv,
                                      options.childName, &errors, filesTheGameReads(paths, progressStore));
    std::fputs(errors.toLocal8Bit().constData(), stderr);
    return code;
}

// zolvander --voortgang-inrichten: the server's tables, once by the school's IT person.
int setUpProgressServer(const QString& progressStore)
{
    if (!isPgUri(progressStore)) {
        std::fputs("zolvander: er is geen PostgreSQL-server ingesteld (opslag/voortgang=postgresql://... in "
                   "talmiro/zolvander.conf); er is niets in te richten.\n", stderr);
        return 1;
    }
    Voortgangsbestand server(progressStore);
    QStringList roles;
    if (!server.richtIn(&roles)) {
        std::fprintf(stderr, "zolvander: de voortgang kon niet ingericht worden: %s\n",
                     server.melding().toLocal8Bit().constData());
        return 1;
    }
    // The school's item difficulties from every answer so far; run again (by
    // night, say) to bring them up to date.
    int items = 0;
    long long answers = 0;
    QString why;
    if (!Schoolmoeilijkheden::Ververs(server.database(), &items, &answers, &why)) {
        std::fprintf(stderr, "zolvander: de moeilijkheden van de oefeningen konden niet berekend worden: %s\n",
                     why.toLocal8Bit().constData());
        return 1;
    }
    const QString line = QStringLiteral("zolvander: de voortgang op %1 is ingericht (schemaversie %2; rechten voor: %3;"
                                        " moeilijkheden uit %4 antwoorden, %5 soorten op een niveau met minstens %6).\n")
                             .arg(server.plaats())
                             .arg(Voortgangsbestand::Serverschemaversie)
                             .arg(roles.isEmpty() ? QStringLiteral("geen, de rollen bestaan nog niet") : roles.join(QStringLiteral(", ")))
                             .arg(answers)
                             .arg(items)
                             .arg(Opmaat::MinSchoolantwoorden);
    std::fputs(line.toLocal8Bit().constData(), stdout);
    return 0;
}

// zolvander --klaslijst-edexml FILE: the class list on standard output, for
// the school to put where the game finds it.
int makeClassList(const QString& export_)
{
    QFile bestand(export_);
    QString fout;
    std::optional<Klaslijst> lijst;
    if (!bestand.open(QIODevice::ReadOnly)) fout = bestand.errorString();
    else lijst = Klaslijst::UitEdexml(bestand, &fout);
    if (!lijst) {
        std::fprintf(stderr, "zolvander: %s is geen bruikbare EDEXML-uitvoer: %s\n", qUtf8Printable(printable(export_)),
                     qUtf8Printable(fout));
        return 1;
    }
    std::fputs(lijst->Tekst().toUtf8().constData(), stdout);
    return 0;
}

// zolvander --voortgang-pincode: the lines for the settings file; the PIN
// itself is read from standard input and never printed.
int makeProgressPin()
{
    QTextStream in(stdin);
    const QString pin = in.readLine().trimmed();
    if (pin.size() < MinPinLength) {
        std::fprintf(stderr, "zolvander: geef een pincode van minstens %d tekens op standaardinvoer.\n", MinPinLength);
        return 1;
    }
    const QString lines = QStringLiteral("[voortgang]\npincode=%1\n").arg(hashPin(pin));
    std::fputs(lines.toLatin1().constData(), stdout);
    return 0;
}

// zolvander --voortgang: the progress window alone, for an adult.
int showProgress(const StartOptions& options, const Spelinstellingen& instellingen)
{
    const QString& progressStore = instellingen.voortgang;
    // The game's folders, asked while the program still has the game's name:
    // the player's own folder is named after the application, which is
    // renamed below for the window's class.
    const AppPaths paths(QCoreApplication::applicationDirPath(), instellingen.scores.folder);
    const QStringList protectedFiles = filesTheGameReads(paths, progressStore);
    // A window of its own for docks and task bars, not grouped under the
    // game: Wayland takes the desktop file's name, X11 takes WM_CLASS from
    // RESOURCE_NAME (its instance) and the application name (its class),
    // both read when the first window is made. StartupWMClass in the menu
    // entry matches them.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZOLVANDER_APP_ID ".Voortgang"));
    QCoreApplication::setApplicationName(QString::fromLatin1(ProgressWindowClass));
    const QByteArray resourceName = qgetenv("RESOURCE_NAME");
    qputenv("RESOURCE_NAME", ProgressWindowClass);
    EndSignals endSignals;
    // While a read waits for a server or a file, a signal ends the window at
    // once; the window only reads, and a wipe is one transaction.
    EndSignals::allowEndAtOnce();
    // Logout, kill and Ctrl+C end it, an open dialog too; an export under
    // way finishes first, on this thread. quit() alone would not end the
    // PIN's question, asked before the main loop runs.
    QObject::connect(&endSignals, &EndSignals::requested, [] {
        closeOpenDialogs();
        QCoreApplication::quit();
    });
    // Asked before anything is read; the PIN is typed hidden.
    const bool allowed = ToegangTotVoortgang(instellingen.pincode, [](const QString& explanation) {
        return QInputDialog::getText(nullptr, QStringLiteral("Zolvander – voortgang"), explanation, QLineEdit::Password);
    });
    // Asked to end while the question was open: nothing to close.
    if (EndSignals::arrived()) return 0;
    if (!allowed) {
        std::fputs("zolvander: geen juiste pincode; het voortgangsvenster blijft dicht.\n", stderr);
        return 1;
    }
    QtDialogs dialogs;
    frmVoortgang window(Voortgangsbestand::bronVoor(paths.scoreFile(), progressStore), dialogs, chooseSaveFile);
    window.beschermd = protectedFiles;
    if (isPgUri(progressStore))
        window.ZetVasteMelding(Voortgangsopslag::OpzijMelding(Voortgangsbestand::padVoor(paths.scoreFile(), progressStore)));
    DesktopLinks links;
    window.KenGids(findGuide(QCoreApplication::applicationDirPath()), links);
    // Drawn at the game's factor for this screen, its boxes too.
    GameScale scale;
    scale.force(instellingen.schaal);
    useScaledStyle(scale.factor());
    window.Schaal(scale.factor());
    dialogs.scale = scale.factor();
    if (!options.childName.isNull()) window.KiesKind(options.childName);
    window.showMaximized();
    // Programs it starts (a PDF viewer) keep their own class.
    if (resourceName.isNull()) qunsetenv("RESOURCE_NAME");
    else qputenv("RESOURCE_NAME", resourceName);
    return QApplication::exec();
}

// --help, --version or a mistake on the command line: read again with Qt's
// own parts of the texts in Dutch, printed, and the program ends.
int answerCommandLine(int argc, char* argv[])
{
    QCoreApplication commandLine(argc, argv);
    installDutchTranslations(commandLine);
    const StartOptions options = readStartOptions(commandLine.arguments());
    std::fputs(options.output.toLocal8Bit().constData(), stdout);
    std::fputs(options.errors.toLocal8Bit().constData(), stderr);
    return options.exitCode;
}

} // namespace

int main(int argc, char* argv[])
{
    // First of all: a logout or kill during the start is kept and ends the
    // game like one later on, not halfway through.
    EndSignals::install();

    // Read before any application object exists: --help, --version and a
    // mistyped command line end without looking for a display, and a plain
    // start spends nothing on them.
    nameProgram();
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const StartOptions options = readStartOptions(arguments);
    if (!options.start) return answerCommandLine(argc, argv);
    if (options.makeProgressPin) return makeProgressPin();
    if (!options.classExport.isEmpty()) {
        QCoreApplication tool(argc, argv);
        return makeClassList(options.classExport);
    }
    // The school's settings: bad lines are named on standard error and skipped.
    const Spelinstellingen instellingen = Spelinstellingen::Lees(options);
    for (const QString& line : instellingen.meldingen) std::fputs(qPrintable(line + QLatin1Char('\n')), stderr);
    const ScoresChoice& scoresChoice = instellingen.scores;
    if (!options.progressCsv.isEmpty() || options.setUpProgressServer) {
        // No display, no window system; Qt's database messages in Dutch.
        QCoreApplication tool(argc, argv);
        installDutchTranslations(tool);
        return options.setUpProgressServer ? setUpProgressServer(instellingen.voortgang)
                                           : exportProgress(options, scoresChoice.folder, instellingen.voortgang,
                                                            instellingen.pincode);
    }

    // Asked to end while no window is up yet: nothing to close or save.
    if (EndSignals::arrived()) return 0;
    QApplication app(argc, argv);
    if (EndSignals::arrived()) return 0;
    installDutchTranslations(app);
    if (options.progressWindow) return showProgress(options, instellingen);
    EndSignals eindsignalen;
    // Windows have no close boxes; the goodbye screen ends the program.
    app.setQuitOnLastWindowClosed(false);
    app.setFont(QFont(QStringLiteral("Arial"), 9));
    InstalleerVoorlezers();

    QtDialogs dialogs;
    StdRandom random;
    AppPaths paths(QCoreApplication::applicationDirPath(), scoresChoice.folder);
    QtPictures pictures;
    SdlDevice audio;   // opens only when a sound or tune first plays
    SdlEffectSound sound(audio);
    SdlMediaPlayer player(audio);
    DesktopLinks links;
    QtProgramEnd end([&audio] { audio.shutdown(); });
    Platform platform{dialogs, random, paths, pictures, sound, player, links, end};

    // Told once, before the splash: an adult is there when it is set up.
    if (!scoresChoice.problem.isEmpty()) {
        std::fputs(qPrintable(QStringLiteral("zolvander: ")
                              + printable(QString(scoresChoice.problem).replace(QLatin1String("\r\n"), QLatin1String(" ")))
                              + QLatin1Char('\n')),
                   stderr);
        // A logout or kill while the box waits closes it, and the game ends.
        const auto sluit = QObject::connect(&eindsignalen, &EndSignals::requested, closeOpenDialogs);
        dialogs.message(scoresChoice.problem, QStringLiteral("MAP VOOR DE SCORES"), MessageIcon::Warning, MessageButtons::Ok);
        QObject::disconnect(sluit);
        if (EndSignals::arrived()) return 0;
    }

    Toepassing toepassing(platform);
    toepassing.instellingen = instellingen;
    toepassing.EigenMap = playerFolder();
    toepassing.schaal.force(instellingen.schaal);
    const auto volg = [&dialogs](double factor) {
        dialogs.scale = factor;
        useScaledStyle(factor);
    };
    volg(toepassing.schaal.factor());
    QObject::connect(&toepassing.schaal, &GameScale::changed, volg);
    // Logout, kill and Ctrl+C end the game as the goodbye screen does; one
    // that came during the start is handled as soon as the event loop runs.
    QObject::connect(&eindsignalen, &EndSignals::requested, [&toepassing] { toepassing.Beeindig(); });
    toepassing.Start();
    // The icon is drawn from SVG at four sizes, and the splash has neither a
    // title bar nor a task bar entry to show it. Show() has painted the
    // splash; the icon follows from the event loop.
    QTimer::singleShot(0, [] { QApplication::setWindowIcon(QIcon(QStringLiteral(":/zolvander.svg"))); });
    return app.exec();
}
