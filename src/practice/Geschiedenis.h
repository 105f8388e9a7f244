#pragma once
// What practice may know of a child's earlier answers, for a choice of
// exercises that follows the child. The progress records implement it;
// practice reads them only through this.
#include "practice/Modus.h"
#include "practice/Beheersing.h"

#include <QDateTime>
#include <QString>
#include <QVector>

// One judged answer as practice sees it.
struct Eerder {
    QDateTime tijdstip;      // the moment of the judgement (in UTC as read from the records)
    int niveau = 0;          // 1: to 100, 2: to 1000
    int soort = 0;           // kind, 1 to 12
    bool goed = false;
    double seconden = 0;     // from the question appearing to "Juist ?"
    int reeks = 0;           // exercises in its series: 10, 20 or 30
    int oefening = 0;        // its number in the series, from 1
    Modus modus = Modus::Vrij;   // the mode that chose it
};

class Geschiedenis {
public:
    virtual ~Geschiedenis() = default;
    // The child's judged answers (the name in any capitals), oldest first: of one kind, or of every
    // kind for 0. Empty when there are none or none can be read.
    virtual QVector<Eerder> Antwoorden(const QString& naam, int soort = 0) = 0;
    // The child's name is known: a history that lies elsewhere may start
    // fetching it now, so that the first series need not wait.
    virtual void Vooraf(const QString& naam) { (void)naam; }
    // The items' difficulties from every child of the school, where a server
    // keeps them; empty otherwise (the catalogue's start values serve).
    virtual QVector<Opmaat::Schoolopgave> Schoolmoeilijkheden() { return {}; }
    // The times of right answers pooled over every child the records hold
    // (their latest answers, when they hold many: the local file's last
    // 20,000), per item (a kind at a level): how many, and the time within which nine
    // in ten came (the nearest rank: the ceil(0.9 n)-th shortest), counting
    // only times above 0 s and at most 600 s. Items without right answers are
    // left out; empty when nothing can be read, and then the model keeps its
    // start values. The same figures may come from elsewhere (a school's).
    virtual QVector<Opmaat::Juistetijden> JuisteTijden() { return {}; }
};
