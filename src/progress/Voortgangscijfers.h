#pragma once
#include "practice/Beheersing.h"
// The figures of the progress window, worked out from the answers alone:
// no database and no window here, so they can be checked against a small
// hand-made set of answers.
#include "practice/Soorten.h"
#include "progress/Antwoordrecord.h"

#include <QDate>
#include <QStringList>
#include <QVector>

enum class Periode { DezeWeek, DezeMaand, DitSchooljaar, Alles };

// The first moment of the period around `nu`, in local time: a week starts on
// Monday, a school year on 1 September. Invalid for Alles.
QDateTime Periodebegin(Periode periode, const QDateTime& nu);
QString Periodenaam(Periode periode);

struct Telling {
    int aantal = 0;
    int goed = 0;
    double procent() const { return aantal ? 100.0 * goed / aantal : 0; }
};

// Which answers a view shows: from a moment on, one level or both.
struct Filter {
    QDateTime vanaf;    // invalid: from the first answer
    int niveau = 0;     // 1: to 100, 2: to 1000, 0: both
    bool past(const Antwoordrecord& a) const;
};
QVector<Antwoordrecord> Gefilterd(const QVector<Antwoordrecord>& antwoorden, const Filter& filter);
// "beide", "tot 100", "tot 1000" for 0, 1, 2.
QString Niveaunaam(int niveau);
// "Soort 4: a x (b : c)"; "–" for a number that is no kind.
QString Soortnaam(int soort);

// Practice time: an answer counts from the judgement of the one before it in
// the same series (for the first of a series, from its question appearing),
// at most this many seconds, so that a child who walks away from the game is
// not counted as practising.
constexpr double MaxOefensecondenPerAntwoord = 120;
// What an answer's series and practice time depend on.
struct Reeksstap {
    qint64 utcMs = 0;           // the judgement
    double seconden = 0;        // from the question appearing to the judgement
    int niveau = 0;
    int reeks = 0;
    int oefening = 0;
    bool opMaat = false;
};
Reeksstap ReeksstapVan(const Antwoordrecord& a);
// Whether `a` follows `vorige` in one series: a later exercise of the same
// length and mode, and in the free mode of the same level (the chooser of
// the "op maat" mode changes the level within a series).
bool ZelfdeReeks(const Reeksstap& vorige, const Reeksstap& a);
// The seconds of practice `a` adds after `vorige` (nullptr: none before it).
double Oefenseconden(const Reeksstap* vorige, const Reeksstap& a);
// "45 s", "4 min 05 s", "1 u 05 min".
QString Duurtekst(double seconden);

struct Weekcijfer {
    QDate maandag;
    Telling telling;
    double mediaanSeconden = 0;
    double oefentijd = 0;       // seconds
};

struct Dagcijfer {
    QDate dag;
    Telling telling;
    double oefentijd = 0;       // seconds
};

// One series as played: its answers in the view, which may be fewer than its
// length (not finished, or the rest at the other level).
struct Reekscijfer {
    QDateTime begin;            // the first answer's judgement, local time
    int niveaus = 0;            // bit 0: to 100 played, bit 1: to 1000 played
    bool opMaat = false;
    int lengte = 0;             // exercises in the series: 10, 20 or 30
    Telling telling;
    double oefentijd = 0;       // seconds
};
// "tot 100", "tot 1000" or "beide" for Reekscijfer::niveaus.
QString Niveausnaam(int niveaus);
// "op maat" or "vrij", as the settings panel names the modes.
QString Modusnaam(bool opMaat);

// The "op maat" model's chance that the child answers a kind right now, from
// every answer the child gave (not only those in view), as
// "beheerst" (at least 0.80), "bijna" (0.60 to 0.80) or "nog oefenen".
constexpr double KansBeheerst = 0.80;
constexpr double KansBijna = 0.60;
QString Beheersingstekst(double kans);   // "bijna (72 %)"

// A kind is weakest or hardest only with at least this many answers: below
// that one slip moves its share by more than five points.
constexpr int MinAntwoordenPerSoort = 20;
// The kind with the lowest share right among those with enough answers; 0: none.
int ZwaksteSoort(const Telling (&soorten)[AantalSoorten + 1]);
// Up to `aantal` such kinds, the lowest share first.
QVector<int> MoeilijksteSoorten(const Telling (&soorten)[AantalSoorten + 1], int aantal);

struct Kindcijfers {
    int reeksen = 0;            // series played to their last exercise
    Telling alles;
    double mediaanSeconden = 0;
    double oefentijd = 0;       // seconds
    Telling vrij, opMaat;       // by the mode that chose the exercise
    Telling soorten[AantalSoorten + 1];   // by kind, 1 to 12
    int zwaksteSoort = 0;       // 0: none with enough answers
    QVector<Weekcijfer> weken;  // only weeks with answers, oldest first
    QVector<Dagcijfer> dagen;   // only days with answers, oldest first
    QVector<Reekscijfer> reeksenlijst;   // oldest first
    QVector<Antwoordrecord> fouten;   // the latest wrong answers, newest first
    // The model's chance of a right answer by kind (1 to 12) and level (1, 2),
    // and the child's answers of each over all time (Schat fills both).
    double kans[AantalSoorten + 1][3] = {};
    int geoefend[AantalSoorten + 1][3] = {};
};

// antwoorden: one child's, oldest first.
Kindcijfers Bereken(const QVector<Antwoordrecord>& antwoorden, int maxFouten = 10);
// Fills c.kans and c.geoefend from every answer of the child, oldest first,
// scored with the time limits the game uses (from the pooled right answers'
// times, Opmaat::tijdslimieten).
void Schat(Kindcijfers& c, const QVector<Antwoordrecord>& alleAntwoorden,
           const Opmaat::Tijdslimieten& limieten = Opmaat::startTijdslimieten());

double Mediaan(QVector<double> waarden);   // 0 for none

// Which way a child's answers went lately: the share of right answers in the
// week (Monday to Sunday, this computer's calendar) of the child's last answer
// before `nu`, against the three weeks before that week; at least 10 answers
// in each part, and 5 points or more apart to be better or worse. So two
// weeks of practice, one after the other, are enough to say something.
enum class Richting { Onbekend, Beter, Gelijk, Minder };
struct Moment {
    qint64 utcMs;
    bool goed;
};
Richting RichtingVan(const QVector<Moment>& antwoorden, const QDateTime& nu);
QString Richtingtekst(Richting richting);

// A row of the class view.
struct Klasrij {
    QString naam;
    QDate laatsteDag;           // local date of the last answer
    int oefeningen = 0;
    int goed = 0;
    double oefentijd = 0;       // seconds
    Telling soorten[AantalSoorten + 1];
    int zwaksteSoort = 0;       // 0: none with enough answers
    Richting richting = Richting::Onbekend;
    double procent() const { return oefeningen ? 100.0 * goed / oefeningen : 0; }
};
// Adds one answer in view to a child's row; answers come oldest first.
// Klasteller::Sluit then completes the row.
class Klasteller {
public:
    void Tel(Klasrij& rij, const Reeksstap& stap, int soort, bool goed);
    void Sluit(Klasrij& rij, const QDateTime& nu);

private:
    bool begonnen = false;
    Reeksstap vorige;
    QVector<Moment> momenten;
};
// The class's answers by kind.
void Klastelling(const QVector<Klasrij>& rijen, Telling (&soorten)[AantalSoorten + 1]);
// "Moeilijkste soorten voor de klas: Soort 8: … (55 % juist van 40); …."
QString Moeilijkstetekst(const QVector<Klasrij>& rijen);
