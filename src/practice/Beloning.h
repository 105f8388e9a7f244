#pragma once
// The reward at the end of an "op maat" series, worked out from the child's
// answers alone, as the ratings are: how many were right, the stars, the
// series before and the best so far, and the landscapes collected. Nothing is
// kept of its own, so it can always be told again from the records.
#include "practice/Geschiedenis.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

struct Reeksuitslag {
    int aantal = 0;      // answers in the series
    int goed = 0;
    int niveau = 0;      // the level most of its exercises had; of as many, the higher
    int laatste = -1;    // where its last answer stands in the answers read
};

// The "op maat" series played to the end (practice/Reeksverloop.h), each
// whole, oldest first. A series broken off (the settings panel's "Sluiten", the end of the
// game) and the free mode's series are no such series.
QVector<Reeksuitslag> AfgemaakteReeksen(const QVector<Eerder>& antwoorden);

// Three stars from four right in five (8 of 10, the bar of a landscape), two
// from half right, one from a single right answer, none without one: a star
// must stand for something right, also for a child who only guessed.
int Sterren(const Reeksuitslag& reeks);
// A landscape for four right in five: 8 of 10, 16 of 20, 24 of 30.
bool VerdientLandschap(const Reeksuitslag& reeks);

// The child's landscapes (indexes into Landschappen) in the order won: the
// first series that earns one brings the first landscape, the next the
// second, until all eight are collected.
QVector<int> Verzameling(const QVector<Reeksuitslag>& reeksen);
// After the eighth, each series that earns one puts the next landscape of
// the collection in a golden frame, in the same order: how many have one (0 to 8).
int GoudenLijsten(const QVector<Reeksuitslag>& reeksen);
// Right answers this series lacked for a landscape; 0 when it earned one.
int TekortVoorLandschap(const Reeksuitslag& reeks);

// What the play area shows when a series ends.
struct Eindoverzicht {
    Reeksuitslag reeks;
    int sterren = 0;
    std::optional<Reeksuitslag> vorige;   // the finished series before it
    std::optional<Reeksuitslag> beste;    // the best before it: most right for its length, then most right
    int plaats = 0;                       // its rank in the top 10; 0: none (the caller's to fill in)
    int landschap = -1;                   // won with it
    int gouden = -1;                      // the landscape it put in a golden frame
    bool verzamelingVol = false;          // it earned one, but all eight are there in gold
    int tekort = 0;                       // right answers short of the next reward, told when 1 or 2
    bool tekortGouden = false;            // ... of a golden frame, the eight being there
    QVector<int> verzameling;             // with it
    int goudenLijsten = 0;                // with it

    QString Kop() const;            // "8 van 10 juist"
    QStringList Regels() const;     // below the stars
    QString Uitspraak() const;      // all of it, as the voice reads it
};

// The summary of the series that the last of `antwoorden` ended; none when
// that answer ended no "op maat" series.
std::optional<Eindoverzicht> MaakEindoverzicht(const QVector<Eerder>& antwoorden);
