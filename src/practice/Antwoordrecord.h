#pragma once
// One judged answer, as the series reports it and the progress records keep it.
#include "practice/Modus.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>

struct Antwoordrecord {
    QString id;              // unique per answer, so a copy sent twice can be recognised
    QDateTime tijdstip;      // local time of the judgement, with its offset from UTC
    QString naam;            // as the child typed it
    QString account;         // the computer account the game ran under
    int niveau = 0;          // 1: to 100, 2: to 1000
    int reeks = 0;           // exercises in the series: 10, 20 or 30
    int oefening = 0;        // the exercise's number in the series
    int soort = 0;           // kind, 1 to 12
    QString vraag;           // the question as shown
    QString uitkomst;        // the expected result
    QString antwoord;        // the answer as typed
    bool goed = false;
    double seconden = 0;     // from the question appearing to "Juist ?"
    int punten = 0;          // the points after this answer
    QString uitwerking;      // the worked solution as the answer message showed it (CR LF)
    Modus modus = Modus::Vrij;   // the mode that chose the exercise
};

Q_DECLARE_METATYPE(Antwoordrecord)
