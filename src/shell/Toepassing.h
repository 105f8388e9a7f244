#pragma once
// Makes the screens, hands each what it needs and connects what they announce
// to what follows; the screens know nothing of it or of one another. Holds the
// player's name and the one copy of each screen that exists.
#include "toolkit/scale.h"
#include "practice/Beloning.h"
#include "shell/Spelinstellingen.h"
#include "shell/Spreker.h"
#include "scores/Scorebeheer.h"
#include "sound/Muziek.h"

#include <QPointer>
#include <optional>
#include <QString>
#include <memory>

struct Platform;
class frmZolvander;
class frmMuziek;
class frmScores1;
class frmHelp;
class frmEinde;
class frmGebruik;
class frmIntro;
class QWidget;
class Voortgangsrecorder;
class Oefeningbron;
class Opmaatbron;
class Geschiedenis;
class Kindantwoorden;
class Klaslijst;
struct Antwoordrecord;

class Toepassing {
    Platform& platform;   // first: the members below are made from it

public:
    explicit Toepassing(Platform& platform);
    ~Toepassing();

    QString Gebruiker;
    // Where the free mode's exercises come from.
    std::unique_ptr<Oefeningbron> oefeningen;
    // The "op maat" mode's, from the child's answers in the local progress
    // file, or with a school's server from the server and the answers that
    // still wait here; read once (Kindantwoorden) for the choice and the
    // reward alike; made when the mode first takes effect.
    std::unique_ptr<Geschiedenis> geschiedenis;
    std::unique_ptr<Kindantwoorden> kindantwoorden;
    std::unique_ptr<Opmaatbron> opmaat;
    Muziek muziek;
    Scorebeheer scorebeheer;
    // Keeps every judged answer of the main screen.
    std::unique_ptr<Voortgangsrecorder> voortgang;
    Spelinstellingen instellingen;   // settings files and command line, put in at start-up
    // The player's own folder: what cannot be saved where it belongs goes
    // there at the end. Empty without a home.
    QString EigenMap;
    // The one factor at which every screen is drawn; forced from the command
    // line or the settings file, else followed from the main screen's screen.
    GameScale schaal;
    // Reads the main screen's exercises and messages aloud when switched on.
    Spreker spreker;

    QPointer<frmIntro> intro;
    QPointer<frmMuziek> muziekhost;
    QPointer<frmZolvander> hoofd;
    QPointer<frmScores1> scores;
    QPointer<frmHelp> help;
    QPointer<frmGebruik> gebruik;
    QPointer<frmEinde> einde;

    void Start();                 // the splash screen
    void Opstart();               // the start-up step after the splash
    frmZolvander* Hoofdscherm();  // the main screen, made and connected
    frmMuziek* Muziekhost();      // created hidden on first use
    frmScores1* Scorevenster();   // created hidden on first use
    Opmaatbron& OpMaat();         // made on first use
    void OpenHelp();
    void Beeindig();              // ends the program; the first call counts
    // Records the main screen's answers from now on; made at the first answer.
    void BeginVoortgang();
    // The last saves: what still cannot be written goes to EigenMap, and one
    // message (a box when `tonen`, always on standard error) says where.
    void BewaarVoorHetEinde(int wachttijd, bool tonen);

private:
    // Scores and answers kept from a save that could not be done are saved
    // at the closing and at the end; `wachttijd` ms for another copy's update.
    void BewaarAlsnog(int wachttijd = 1000);
    void SluitHelp();
    void ToonTop10();
    void ToonEinde();
    void ToonGebruik();
    // A judged answer of the main screen: recorded, learnt from, and in the
    // free mode scored when right.
    void Beoordeeld(Antwoordrecord antwoord);
    // The end of an "op maat" series: its total goes to the top 10 once, and
    // its summary to the main screen.
    std::optional<Eindoverzicht> SluitOpMaatAf(const Antwoordrecord& laatste);
    // The child's name: with the school's class list one from it ("Noor (5B)")
    // or, unless the school requires one from the list, as typed; empty when cancelled.
    QString VraagNaam();
    // The class list the settings name, or klaslijst.csv beside the scores.
    std::optional<Klaslijst> LeesKlaslijst() const;
    // The child's landscapes on the main screen.
    void ToonVerzameling();
    // Draws `scherm` at the game's factor, now and whenever it changes.
    void Schaal(QWidget* scherm);

    bool Beeindigd = false;       // the program is ending: closes no longer lead anywhere
};
