#include "shell/startoptions.h"

#include "shell/settings.h"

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
    const QCommandLineOption progress(
        QStringLiteral("voortgang"),
        QStringLiteral("Opent het venster met de voortgang van de kinderen, voor ouders en leerkrachten."));
    parser.addOption(progress);
    const QCommandLineOption progressCsv(
        QStringLiteral("voortgang-csv"),
        QStringLiteral("Schrijft de bewaarde antwoorden als CSV-bestand naar BESTAND, zonder venster."),
        QStringLiteral("BESTAND"));
    parser.addOption(progressCsv);
    const QCommandLineOption setUp(
        QStringLiteral("voortgang-inrichten"),
        QStringLiteral("Maakt of vernieuwt de tabellen van de voortgang op de PostgreSQL-server uit het "
                       "instellingenbestand (opslag/voortgang), als de eigen gebruiker of PGUSER; kan "
                       "zonder schade opnieuw."));
    parser.addOption(setUp);
    const QCommandLineOption pin(
        QStringLiteral("voortgang-pincode"),
        QStringLiteral("Leest een pincode (minstens 4 tekens) van standaardinvoer en schrijft de regels voor het "
                       "instellingenbestand waarmee het voortgangsvenster om die pincode vraagt."));
    parser.addOption(pin);
    const QCommandLineOption classExport(
        QStringLiteral("klaslijst-edexml"),
        QStringLiteral("Schrijft de klaslijst (klas en roepnaam van elk kind, niets meer) uit de EDEXML-uitvoer "
                       "BESTAND van de leerlingenadministratie naar standaarduitvoer, zonder venster."),
        QStringLiteral("BESTAND"));
    parser.addOption(classExport);
    const QCommandLineOption child(
        QStringLiteral("naam"),
        QStringLiteral("Met --voortgang-csv: alleen de antwoorden van NAAM. Met --voortgang: toont NAAM eerst."),
        QStringLiteral("NAAM"));
    parser.addOption(child);
    const QCommandLineOption pinStdin(
        QStringLiteral("pincode-stdin"),
        QStringLiteral("Met --voortgang-csv, voor scripts: leest de pincode van het voortgangsvenster als eerste "
                       "regel van standaardinvoer in plaats van erom te vragen."));
    parser.addOption(pinStdin);
    const QCommandLineOption scale(
        QStringLiteral("schaal"),
        QStringLiteral("Tekent het spel FACTOR keer zo groot (0.5 tot 4), of met 'auto' zo groot "
                       "als het scherm toelaat (zo start het spel ook zonder deze keuze)."),
        QStringLiteral("FACTOR"));
    parser.addOption(scale);

    const QString tryHelp = QStringLiteral("Meer uitleg: %1 --help\n").arg(name);
    if (!parser.parse(arguments))
        return stop(2, name + QStringLiteral(": ") + parser.errorText() + QLatin1Char('\n') + tryHelp);
    if (!parser.positionalArguments().isEmpty())
        return stop(2, name + QStringLiteral(": onverwacht argument '")
                           + printable(parser.positionalArguments().first()) + QStringLiteral("'.\n") + tryHelp);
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
    options.progressWindow = parser.isSet(progress);
    if (parser.isSet(progressCsv)) {
        options.progressCsv = parser.value(progressCsv);
        if (options.progressCsv.isEmpty())
            return stop(2, name + QStringLiteral(": na --voortgang-csv ontbreekt een bestand.\n") + tryHelp);
        if (options.progressWindow)
            return stop(2, name + QStringLiteral(": kies --voortgang of --voortgang-csv, niet allebei.\n") + tryHelp);
    }
    if (parser.isSet(setUp)) {
        if (options.progressWindow || !options.progressCsv.isEmpty() || parser.isSet(child))
            return stop(2, name + QStringLiteral(": --voortgang-inrichten gaat niet samen met --voortgang, "
                                                 "--voortgang-csv of --naam.\n") + tryHelp);
        options.setUpProgressServer = true;
    }
    if (parser.isSet(pin)) {
        if (options.progressWindow || !options.progressCsv.isEmpty() || options.setUpProgressServer || parser.isSet(child))
            return stop(2, name + QStringLiteral(": --voortgang-pincode gaat niet samen met andere keuzes voor de "
                                                 "voortgang.\n") + tryHelp);
        options.makeProgressPin = true;
    }
    if (parser.isSet(classExport)) {
        options.classExport = parser.value(classExport);
        if (options.classExport.isEmpty())
            return stop(2, name + QStringLiteral(": na --klaslijst-edexml ontbreekt een bestand.\n") + tryHelp);
        if (options.progressWindow || !options.progressCsv.isEmpty() || options.setUpProgressServer
            || options.makeProgressPin || parser.isSet(child))
            return stop(2, name + QStringLiteral(": --klaslijst-edexml gaat niet samen met andere keuzes.\n") + tryHelp);
    }
    if (parser.isSet(child)) {
        if (!options.progressWindow && options.progressCsv.isEmpty())
            return stop(2, name + QStringLiteral(": --naam hoort bij --voortgang of --voortgang-csv.\n") + tryHelp);
        options.childName = parser.value(child);
    }
    if (parser.isSet(pinStdin)) {
        if (options.progressCsv.isEmpty())
            return stop(2, name + QStringLiteral(": --pincode-stdin hoort bij --voortgang-csv.\n") + tryHelp);
        options.pinFromStdin = true;
    }
    if (parser.isSet(scale)) {
        const QString given = parser.value(scale);
        options.scale = parseScale(given);
        if (!options.scale)
            return stop(2, name + QStringLiteral(": --schaal wil 'auto' of een getal van 0.5 tot 4, niet '")
                               + printable(given) + QStringLiteral("'.\n") + tryHelp);
    }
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
