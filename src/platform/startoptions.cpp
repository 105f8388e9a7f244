#include "platform/startoptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>

namespace {

StartOptions stop(int code, const QString& errors)
{
    StartOptions options;
    options.exitCode = code;
    options.errors = errors;
    return options;
}

} // namespace

void nameProgram()
{
    QCoreApplication::setOrganizationName(QStringLiteral("talmiro"));
    QCoreApplication::setApplicationName(QStringLiteral("zolvander"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZOLVANDER_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(ZOLVANDER_APP_ID));
}

StartOptions readStartOptions(const QStringList& arguments)
{
    const QString name = QStringLiteral("zolvander");
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Zolvander: rekenen met haakjes, tot 100 of tot 1000."));
    // Not addHelpOption(): its --help-all would list Qt's own options, partly in English.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Toont deze hulp."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption scores(
        QStringLiteral("scores"),
        QStringLiteral("Bewaart de tien beste scores in MAP (een bestaande map waarin "
                       "geschreven kan worden), bijvoorbeeld een gedeelde netwerkmap."),
        QStringLiteral("MAP"));
    parser.addOption(scores);

    const QString tryHelp = QStringLiteral("Meer uitleg: %1 --help\n").arg(name);
    if (!parser.parse(arguments))
        return stop(2, name + QStringLiteral(": ") + parser.errorText() + QLatin1Char('\n') + tryHelp);
    if (!parser.positionalArguments().isEmpty())
        return stop(2, name + QStringLiteral(": onverwacht argument '")
                           + parser.positionalArguments().first() + QStringLiteral("'.\n") + tryHelp);
    if (parser.isSet(help)) {
        StartOptions options;
        options.output = parser.helpText();
        return options;
    }
    if (parser.isSet(version)) {
        StartOptions options;
        options.output = name + QStringLiteral(" " ZOLVANDER_VERSION "\n");
        return options;
    }

    StartOptions options;
    options.start = true;
    if (parser.isSet(scores)) {
        const QString given = parser.value(scores);
        if (given.isEmpty())
            return stop(1, name + QStringLiteral(": de map voor de scores bestaat niet: ") + given + QLatin1Char('\n'));
        // Whether the folder can be used is judged together with the settings
        // file's folder (chooseScoresFolder); one that cannot be used no
        // longer stops the game.
        options.scoresFolder = QFileInfo(given).absoluteFilePath();
    }
    return options;
}
