#pragma once
// A practice series without its window: the settings it runs with, the
// counting, the exercise on screen, the judging with its points and message
// texts, the answer clock, and the record of every judged answer. The main
// screen shows this state and passes on what the child does.
#include "practice/Oefening.h"
#include "practice/Oefeningbron.h"
#include "progress/Antwoordrecord.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

// What the judging of one answer shows.
struct Oordeel {
    bool juist = false;
    QString titel;          // of the message box: "PRIMA ZO !" or "OEPS !"
    QString tekst;          // the message with the worked solution
    QString uitspraak;      // the same message as the voice reads it
};

class Reeks : public QObject {
    Q_OBJECT
public:
    explicit Reeks(Oefeningbron& bron);

    int Niveau = 0;          // 1: to 100, 2: to 1000; follows the options at a reset
    int Aantal = 0;          // exercises in the series: 10, 20 or 30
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

    // Where the exercises come from from the next one on.
    void KiesBron(Oefeningbron& nieuw) { bron = &nieuw; }
    // The level of the exercise on screen: the one its source chose, else
    // the series' own. Its points and its record follow it.
    int OefenNiveau() const { return oefening.Niveau ? oefening.Niveau : Niveau; }

    // The reset: the options as they are now, counters and answer to 0.
    void Herstel(int aantal, int bovengrens);
    // An option clicked during a series: the length counts at once, and so
    // does the bound; the level waits for the next reset.
    void KiesAantal(int aantal) { Aantal = aantal; }
    void KiesBovengrens(int bovengrens) { txtBovengrens = QString::number(bovengrens); }

    void MaakOefening();     // asks the source for the next exercise
    void ToonOefening();     // counts it; its clock starts
    bool Klaar() const { return Oefening >= Aantal; }
    QString Eindtekst() const;   // the message that ends the series
    QString EindtekstUitspraak() const;
    QString Uitspraak() const { return ::Uitspraak(oefening); }   // the question read aloud

    // Judges the typed text against the answer, exactly as typed, and adds
    // the points of a right answer.
    Oordeel Beoordeel(const QString& antwoord) { return Beoordeel(antwoord, antwoord); }
    // The same with `getal` compared in its place; the record keeps `antwoord`.
    Oordeel Beoordeel(const QString& antwoord, const QString& getal);
    // Announces the answer just judged; once, however often it is called.
    void Meld();

signals:
    // One judged answer, for whoever keeps scores, records or learns from
    // them. The name is the application's to fill in.
    void Beoordeeld(const Antwoordrecord& antwoord);

private:
    Oefeningbron* bron;
    QString antwoord;        // as typed, for the record
    bool juist = false;
    double seconden = 0;
    bool teMelden = false;
    bool opMaat = false;     // the source of the exercise on screen follows the child
};
