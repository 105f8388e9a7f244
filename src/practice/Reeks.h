#pragma once
// The series engine, without a window: the mode, level and length chosen for
// it and in force, its exercise source, the counting, the exercise on screen,
// the judging with its points, message texts and "op maat" feedback, the
// answer clock, the record of every judged answer, and how the series ends.
// The main screen shows this state and passes on what the child does.
#include "practice/Antwoordrecord.h"
#include "practice/Beloning.h"
#include "practice/Modus.h"
#include "practice/Oefening.h"
#include "practice/Oefeningbron.h"
#include "practice/Terugmeldingsinhoud.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// What the judging of one answer shows.
struct Oordeel {
    bool juist = false;
    int erbij = 0;          // the points this answer earned
    QString titel;          // of the message box: "PRIMA ZO !" or "OEPS !"
    QString tekst;          // the message with the worked solution
    QString uitspraak;      // the same message as the voice reads it
    // "Op maat": the feedback in the play area, in place of the message box.
    std::optional<Terugmeldingsinhoud> terugmelding;
};

// How a series ended: the "op maat" summary in the play area, or else the
// message box of the free mode.
struct Reekseinde {
    std::optional<Eindoverzicht> overzicht;
    QString titel;          // "EINDE !"
    QString tekst;
    QString uitspraak;
};

// The exercise source for a mode; the application's, which owns the sources.
using Bronkeuze = std::function<Oefeningbron&(Modus)>;
// The summary of the "op maat" series that `laatste` finished, with its
// top-10 place; none when the child's answers tell none.
using Eindoverzichtmaker = std::function<std::optional<Eindoverzicht>(const Antwoordrecord& laatste)>;

class Reeks : public QObject {
    Q_OBJECT
public:
    explicit Reeks(Bronkeuze bronkeuze);
    // One source for either mode (a test, a tool).
    explicit Reeks(Oefeningbron& bron);

    // What the settings panel or the school chose. The length counts at once
    // (a series may end sooner or later than it was set to), and so does the
    // level's bound; the level itself and the mode wait for the next reset.
    void KiesModus(Modus modus) { gekozenModus = modus; }
    void KiesNiveau(int niveau);                      // 1: to 100, 2: to 1000
    void KiesAantal(int aantal) { Aantal = aantal; }  // 10, 20 or 30
    Modus GekozenModus() const { return gekozenModus; }
    int GekozenNiveau() const { return gekozenNiveau; }

    // In force: the level (1: to 100, 2: to 1000) and mode since the last
    // reset, the length as chosen.
    int Niveau = 0;
    int Aantal = 10;         // exercises in the series: 10, 20 or 30
    Modus modus() const { return inGebruik; }
    int Oefening = 0;        // the number of the exercise on screen; 0 before the first
    int Punten = 0;
    ::Oefening oefening;     // kind, operands, intermediate results, answer
    QString Vraag;           // the question as shown
    QString Uitwerking;      // of the last judged answer
    QElapsedTimer Vraagklok; // from the question appearing to "Juist ?"
    // Values handed between the parts of the practice, as decimal text.
    QString txtKeuze;
    QString txtNiveau = QStringLiteral("1");
    QString txtBovengrens;
    QString txtOplossing;

    // The level of the exercise on screen: the one its source chose, else
    // the series' own. Its points and its record follow it.
    int OefenNiveau() const { return oefening.Niveau ? oefening.Niveau : Niveau; }

    // The reset: the chosen level and mode take effect, with the mode's
    // source; counters and answer to 0. A new series begins.
    void Herstel();

    void MaakOefening();     // asks the source for the next exercise
    void ToonOefening();     // counts it; its clock starts
    // The exercise on screen was the series' last (practice/Reeksverloop.h).
    bool Klaar() const;
    QString Uitspraak() const { return ::Uitspraak(oefening); }   // the question read aloud

    // Whether the typed text is judged at all: always in the free mode; in
    // "op maat" only a number (practice/Antwoordinvoer.h).
    bool Beoordeelbaar(const QString& antwoord) const;
    // Judges the typed text against the answer and adds the points of a right
    // answer: exactly as typed in the free mode, as a number in "op maat".
    // The record keeps the text as typed.
    Oordeel Beoordeel(const QString& antwoord);
    // Announces the answer just judged; once, however often it is called.
    // When it ended an "op maat" series, its summary is made then.
    void Meld();
    // How the series ended, once Klaar(): the summary made as its last
    // answer was announced, else the message of the free mode.
    Reekseinde Einde() const;

    // Set by the application: the summary at the end of an "op maat" series.
    Eindoverzichtmaker maakEindoverzicht;

    // The free mode's end message, with its text as the voice reads it.
    QString Eindtekst() const;
    QString EindtekstUitspraak() const;

signals:
    // One judged answer, for whoever keeps scores, records or learns from
    // them. The name is the application's to fill in.
    void Beoordeeld(const Antwoordrecord& antwoord);
    // After each reset: the mode the next series runs in.
    void Hersteld(Modus modus);

private:
    Bronkeuze bronkeuze;
    Oefeningbron* bron = nullptr;
    Modus gekozenModus = Modus::Vrij;
    Modus inGebruik = Modus::Vrij;
    int gekozenNiveau = 1;
    QString antwoord;        // as typed, for the record
    bool juist = false;
    double seconden = 0;
    bool teMelden = false;
    std::optional<Eindoverzicht> overzicht;   // of the "op maat" series just ended
};
