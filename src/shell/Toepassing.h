#pragma once
// What the screens share: the platform services, the player's name and the
// one copy of each screen that exists.
#include "platform/settings.h"
#include "scores/Scorebeheer.h"
#include "sound/Muziek.h"

#include <QPixmap>
#include <QPointer>
#include <QString>

struct Platform;
class frmZolvander;
class frmMuziek;
class frmScores1;
class frmHelp;
class frmEinde;
class frmGebruik;
class frmIntro;

class Toepassing {
public:
    explicit Toepassing(Platform& platform);
    ~Toepassing();

    Platform& platform;
    QString Gebruiker;
    bool Beeindigd = false;       // the program is ending: closes no longer lead anywhere
    // A picture of the finished splash, when the program carries one: its
    // raw 32-bit pixels.
    QString Splashbeeld = QStringLiteral(":/intro.rgb");
    Muziek muziek;
    Scorebeheer scorebeheer;
    Settings instellingen;        // the school's settings file, put in at start-up

    QPointer<frmIntro> intro;
    QPointer<frmMuziek> muziekhost;
    QPointer<frmZolvander> hoofd;
    QPointer<frmScores1> scores;
    QPointer<frmHelp> help;
    QPointer<frmGebruik> gebruik;
    QPointer<frmEinde> einde;

    void Start();                 // the splash screen
    static QPixmap Splashpixels(const QString& bestand);   // null when missing
    void Opstart();               // the start-up step after the splash
    frmZolvander* Hoofdscherm();  // the main screen, made and connected
    frmMuziek* Muziekhost();      // created hidden on first use
    frmScores1* Scorevenster();   // created hidden on first use
    // Scores kept from a save that could not be done are saved at the
    // closing and at the end; `wachttijd` ms for another copy's update.
    void BewaarAlsnog(int wachttijd = 1000);
    void OpenHelp();
    void SluitHelp();
    void ToonEinde();
    void ToonGebruik();
    void Beeindig();
};
