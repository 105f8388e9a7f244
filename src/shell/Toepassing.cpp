#include "shell/Toepassing.h"

#include "help/frmHelp.h"
#include "platform/platform.h"
#include "platform/widgets.h"
#include "practice/frmZolvander.h"
#include "scores/frmScores1.h"
#include "shell/frmEinde.h"
#include "shell/frmGebruik.h"
#include "shell/frmIntro.h"
#include "shell/Instellingen.h"
#include "sound/frmMuziek.h"

#include <QFile>

Toepassing::Toepassing(Platform& platform)
    : platform(platform), muziek(platform.player, platform.paths), scorebeheer(platform.paths)
{
}

Toepassing::~Toepassing()
{
    // Top-level screens have no parent; whatever is left goes with us.
    for (QWidget* w : std::initializer_list<QWidget*>{intro, hoofd, scores, help, gebruik, einde, muziekhost})
        delete w;
}

void Toepassing::Start()
{
    intro = new frmIntro(*this, Splashpixels(Splashbeeld));
    intro->show();
}

QPixmap Toepassing::Splashpixels(const QString& bestand)
{
    // Mapped rather than read, and no image decoder to load: the pixels are
    // copied once, into an image the picture then takes over (the mapping
    // goes with the file).
    const qint64 grootte = qint64(frmIntro::Breedte) * frmIntro::Hoogte * 4;
    QFile f(bestand);
    if (!f.open(QIODevice::ReadOnly) || f.size() != grootte) return {};
    const uchar* pixels = f.map(0, grootte);
    if (!pixels) return {};
    return QPixmap::fromImage(QImage(pixels, frmIntro::Breedte, frmIntro::Hoogte, QImage::Format_RGB32).copy());
}

void Toepassing::Opstart()
{
    Muziekhost();
    muziek.LaadMuziek();
    muziek.MuziekAanUit();
    muziek.MuziekAanUit();

    Hoofdscherm();
    PasInstellingenToe(*hoofd, instellingen);
    showMaximised(hoofd);
    hoofd->raise();
    hoofd->activateWindow();

    // No longer than the score file keeps a name.
    const QString naam = platform.dialogs.input(
        QStringLiteral("Vul even je naam in. (maximum 15 tekens a.u.b.)\r\n\r\n"
                       "Gebruik in dit scherm even de knop 'HELP'\r\n"
                       "voor iets meer uitleg bij dit programma."),
        QStringLiteral("JE NAAM IS ..."), int(MaxNaam));
    Gebruiker = naam.isEmpty() ? QStringLiteral("vriendje") : naam;

    if (intro) intro->close();
}

frmZolvander* Toepassing::Hoofdscherm()
{
    hoofd = new frmZolvander(*this);
    QObject::connect(hoofd, &frmZolvander::ScoreBehaald, &scorebeheer,
                     [this](const QString& score, const QString& niveau) {
                         // The top-10 window exists from the first right answer on.
                         Scorevenster();
                         scorebeheer.Inschrijven(Gebruiker, score, niveau);
                     });
    return hoofd;
}

frmMuziek* Toepassing::Muziekhost()
{
    if (!muziekhost) muziekhost = new frmMuziek(*this);
    return muziekhost;
}

frmScores1* Toepassing::Scorevenster()
{
    if (!scores) {
        scores = new frmScores1(*this);
        QObject::connect(&scorebeheer, &Scorebeheer::RijenGewijzigd, scores, &frmScores1::ToonScores);
        scorebeheer.Bijwerken(scorebeheer.Wachttijd);
    }
    return scores;
}

void Toepassing::BewaarAlsnog(int wachttijd)
{
    if (scorebeheer.AantalOnbewaard() > 0) scorebeheer.Bijwerken(wachttijd);
}

void Toepassing::OpenHelp()
{
    if (help) return;
    help = new frmHelp(platform.paths);
    help->show();
}

void Toepassing::SluitHelp()
{
    if (help) help->close();
}

void Toepassing::ToonEinde()
{
    BewaarAlsnog();
    if (!einde) einde = new frmEinde(*this);
    showMaximised(einde);
    einde->raise();
}

void Toepassing::ToonGebruik()
{
    gebruik = new frmGebruik(*this);
    PasLinksToe(*gebruik, instellingen);
    showMaximised(gebruik);
}

void Toepassing::Beeindig()
{
    // The goodbye timer, a close of the goodbye screen and a signal may all
    // ask for it; the first one ends the program.
    if (Beeindigd) return;
    Beeindigd = true;
    // The last chance for scores that are still unsaved; a little longer
    // than during the game, as nobody waits for an answer now.
    BewaarAlsnog(3000);
    platform.end.endNow();
}
