#pragma once
// One child's judged answers, as the "op maat" mode and its reward need them:
// the records read once the child is known and then asked for, and this
// run's answers after them. The one reader of a child's history in a run:
// the chooser's ratings and the reward both read it here.
#include "practice/Geschiedenis.h"

#include <QString>
#include <QVector>

struct Antwoordrecord;

class Kindantwoorden {
public:
    explicit Kindantwoorden(Geschiedenis& geschiedenis) : geschiedenis(geschiedenis) {}

    // By name as typed, case aside, as in the progress window; another
    // child's records are read anew.
    void KiesKind(const QString& naam);
    // One judged answer of this run (Reeks::Beoordeeld), the chosen child's.
    // Before the records have been read it is in them already.
    void Beoordeeld(const Antwoordrecord& antwoord);
    // Oldest first; the records are read at the first call for a child.
    const QVector<Eerder>& Antwoorden();
    // The school's item difficulties, read with the child's records.
    const QVector<Opmaat::Schoolopgave>& Schoolmoeilijkheden();
    // The right answers' times pooled over every child, read with the child's records.
    const QVector<Opmaat::Juistetijden>& JuisteTijden();

private:
    Geschiedenis& geschiedenis;
    QString kind;   // case-folded
    bool gelezen = false;
    QVector<Eerder> antwoorden;
    QVector<Opmaat::Schoolopgave> school;
    QVector<Opmaat::Juistetijden> tijden;
};
