// A player for the install tests: starts the game's real path and score-file
// decisions as if the program were in PROGRAMMAP, and then
//   speel NAAM [opties]  answers one exercise right as NAAM, prints the top 10
//   antwoord NAAM PATROON [opties]  answers as NAAM, f wrong and j right for each
//                        letter of PATROON, keeping the progress records as the
//                        game does, ends as the goodbye screen does and prints
//                        the top 10
//   toon [opties]        prints the top 10 as the top-10 window reads it
//   houd NAAM SEC [opties]  does what another copy of the game does on a right
//                        answer (lock, read, place 50 points, save), pausing
//                        SEC seconds inside the lock; prints "vast" once it holds it
// The options are the game's own (--scores MAP); they are read the same way,
// with the same messages and exit codes. The message box the game shows at
// start goes to standard error as "melding: ...".
#include "platform/bestanden.h"
#include "platform/qtplatform.h"
#include "platform/scripted.h"
#include "shell/Spelinstellingen.h"
#include "shell/startoptions.h"
#include "practice/Terugmelding.h"
#include "practice/frmZolvander.h"
#include "scores/Bestandsindeling.h"
#include "scores/Scoreslot.h"
#include "scores/Top10.h"
#include "scores/frmScores1.h"
#include "shell/Toepassing.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QThread>

#include <cstdio>

namespace {

void druk(const QString& tekst, FILE* waar)
{
    std::fputs(tekst.toLocal8Bit().constData(), waar);
    std::fflush(waar);
}

void drukTop10(Toepassing& toepassing)
{
    // A fresh window reads the file for itself, as at the end of a game.
    delete toepassing.scores;
    const QListWidget* lijst = toepassing.Scorevenster()->lstScores;
    for (int i = 0; i < lijst->count(); ++i) druk(lijst->item(i)->text() + QLatin1Char('\n'), stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    nameProgram();
    QStringList args = app.arguments();
    const QString gebruik =
        QStringLiteral("gebruik: speler PROGRAMMAP (speel NAAM | antwoord NAAM PATROON | toon | houd NAAM SEC) [opties]\n");
    if (args.size() < 3) {
        druk(gebruik, stderr);
        return 64;
    }
    const QString programmap = args.at(1);
    const QString actie = args.at(2);
    const int vast = actie == QLatin1String("speel")                                     ? 1
                     : actie == QLatin1String("houd") || actie == QLatin1String("antwoord") ? 2
                                                                                            : 0;
    if (args.size() < 3 + vast || (actie != QLatin1String("toon") && vast == 0)) {
        druk(gebruik, stderr);
        return 64;
    }
    const QStringList waarden = args.mid(3, vast);
    const StartOptions opties = readStartOptions(QStringList{QStringLiteral("zolvander")} + args.mid(3 + vast));
    druk(opties.output, stdout);
    druk(opties.errors, stderr);
    if (!opties.start) return opties.exitCode;

    // As the game does: the settings file's folder, the message box (here on
    // standard error) and the player's own folder instead of an unusable one.
    const Spelinstellingen instellingen = Spelinstellingen::Lees(opties);
    for (const QString& regel : instellingen.meldingen) druk(regel + QLatin1Char('\n'), stderr);
    const ScoresChoice& keuze = instellingen.scores;
    if (!keuze.problem.isEmpty())
        druk(QStringLiteral("melding: ") + QString(keuze.problem).replace(QLatin1String("\r\n"), QLatin1String(" "))
                 + QLatin1Char('\n'), stderr);
    AppPaths paths(programmap, keuze.folder);
    ScriptedPlatform scripted;
    Platform platform{scripted.dialogs, scripted.random, paths, scripted.pictures,
                      scripted.sound,   scripted.player, scripted.links, scripted.end};
    Toepassing toepassing(platform);
    toepassing.instellingen = instellingen;
    toepassing.EigenMap = playerFolder();

    if (actie == QLatin1String("houd")) {
        Scoreslot slot(paths.scoreFile());
        Top10 tabel;
        LeesScorebestand(paths.scoreFileToRead(), tabel);
        druk(QStringLiteral("vast\n"), stdout);
        QThread::msleep(qRound(waarden.at(1).toDouble() * 1000));
        PlaatsScore(tabel, waarden.at(0), QStringLiteral("50"), QStringLiteral("2"));
        // Written without a flush to disk: on a busy disk a flush could stretch
        // the hold beyond the other copy's wait, and the test is about the wait.
        return schrijfBytes(paths.scoreFile(), SchrijfTabel(tabel)) ? 0 : 1;
    }
    if (actie == QLatin1String("speel")) {
        toepassing.Gebruiker = waarden.at(0);
        auto* hoofd = toepassing.Hoofdscherm();
        hoofd->cmdStarten->click();
        hoofd->txtAntwoord->setText(hoofd->txtOplossing);
        hoofd->cmdJuist->click();
    }
    if (actie == QLatin1String("antwoord")) {
        toepassing.Gebruiker = waarden.at(0);
        auto* hoofd = toepassing.Hoofdscherm();
        // The settings file's level, series and mode ("op maat" reads the
        // child's history at the series' start), as the game's start takes them.
        hoofd->NeemInstellingen(instellingen.oefenen);
        toepassing.BeginVoortgang();
        hoofd->cmdStarten->click();
        for (const QChar letter : waarden.at(1)) {
            hoofd->txtAntwoord->setText(letter == QLatin1Char('j') ? hoofd->txtOplossing
                                                                   : hoofd->txtOplossing + QLatin1Char('1'));
            hoofd->cmdJuist->click();
            // "Op maat" shows its feedback in the play area until "Verder".
            if (hoofd->terugmelding->isVisibleTo(hoofd)) hoofd->terugmelding->cmdVerder->click();
        }
        toepassing.BewaarVoorHetEinde(1000, true);
        // The game's own boxes about saving, not those of the answers.
        for (const ShownMessage& m : scripted.dialogs.messages)
            if (m.title == QLatin1String("MAP VOOR DE SCORES"))
                druk(QStringLiteral("melding: ") + QString(m.text).replace(QLatin1String("\r\n"), QLatin1String(" "))
                         + QLatin1Char('\n'), stderr);
    }
    drukTop10(toepassing);
    return 0;
}
