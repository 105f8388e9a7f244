#pragma once
#include "practice/Beheersing.h"
// The figures of the progress window, worked out from the answers alone:
// no database and no window here, so they can be checked against a small
// hand-made set of answers.
#include "practice/Antwoordrecord.h"
#include "practice/Reeksverloop.h"
#include "practice/Soorten.h"
#include "practice/Beheersing.h"

#include <QDate>
#include <QStringList>
#include <QVector>

#include <vector>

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
// An answer's series (Reeksstap, ZelfdeReeks) follows practice/Reeksverloop.h.
// The seconds of practice `a` adds after `vorige` (nullptr: none before it).
double Oefenseconden(const Reeksstap* vorige, const Reeksstap& a);
// "45 s", "4 min 05 s", "1 u 05 min".
QString Duurtekst(double seconden);

struct Weekcijfer {
    QDate maandag;
    Telling telling;
    double mediaanSeconden = 0;
    double oefentijd = 0;       // seconds
    // The ability (Vaardigheid) at the week's end, by level (1, 2), from every
    // answer until then; -1 while the level had not been played.
    double vaardigheid[3] = {-1, -1, -1};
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
    Modus modus = Modus::Vrij;
    int lengte = 0;             // Reekslengte: the exercises it had when finished, else its length
    bool af = false;            // finished (ReeksAf) with its last answer in view
    Telling telling;
    double oefentijd = 0;       // seconds
};
// "tot 100", "tot 1000" or "beide" for Reekscijfer::niveaus.
QString Niveausnaam(int niveaus);

// The "op maat" model's chance that the child answers a kind right now, from
// every answer the child gave (not only those in view): "beheerst" from 0.80,
// "bijna" from 0.60, else "nog oefenen".
constexpr double KansBeheerst = 0.80;
constexpr double KansBijna = 0.60;

// Evidence before a verdict: a kind at a level is judged, and can be a
// child's weakest or among the class's hardest, only after this many answers
// of that kind at that level. The model's own part for a kind is settled
// after ten answers of it (its uncertainty falls by a tenth with each), and
// below ten a single answer moves the kind's chance by more than five points.
constexpr int MinAntwoordenVoorOordeel = 10;

enum class Beheersgraad { NietGeoefend, TeWeinig, NogOefenen, Bijna, Beheerst };

// An item in the progress figures: one kind at one level.
struct Soortniveau {
    int soort = 0;              // 0: none
    int niveau = 0;
    friend bool operator==(const Soortniveau&, const Soortniveau&) = default;
};

// What the model makes of one child's answers, all of them.
struct Inschatting {
    double kans[AantalSoorten + 1][3] = {};     // by kind (1 to 12) and level (1, 2)
    int geoefend[AantalSoorten + 1][3] = {};    // the child's answers of each
    double vaardigheid[3] = {};                 // by level, on the scale of Vaardigheid()
    int niveauGeoefend(int niveau) const;       // answers at a level, every kind
    Beheersgraad oordeel(int soort, int niveau) const;
};

// The ability on a fixed scale a parent can read: the share right, 0 to 100,
// the model expects on all twelve kinds of a level, that is the mean of the
// twelve chances the per-kind table shows. It is the model's own estimate,
// whatever items "op maat" chose, so it grows as the child learns while the
// share right stays near three in four.
double Vaardigheid(const Beheersing& model, int niveau);
// The model's estimates of `model` for `inschatting` (kans and vaardigheid).
void Neem(Inschatting& inschatting, const Beheersing& model);
Beoordeling BeoordelingVan(const Antwoordrecord& a);
Beoordeling BeoordelingVan(const Reeksstap& stap, int soort, bool goed);

// The weakest items among those with enough evidence (at the level in view;
// niveau 0: both), by the model's chance, the lowest first.
QVector<Soortniveau> ZwaksteSoorten(const Inschatting& inschatting, int niveau, int aantal);

// The growth of a child's ability over the last four weeks: from just before
// the 28 days that end with the child's last answer (before `nu`) to that last
// answer, at the level in view (niveau 0: the level the child answered most in
// those 28 days, the higher one on a tie). It needs at least
// MinAntwoordenVoorGroei answers before those days and as many in them; a
// change of GroeiDrempel points or more is growth or decline.
constexpr int GroeiDagen = 28;
constexpr int MinAntwoordenVoorGroei = 10;
constexpr double GroeiDrempel = 5;
struct Groei {
    enum Soort { TeWeinig, Groeit, Gelijk, Minder } soort = TeWeinig;
    int niveau = 0;             // 0: no answers
    double van = 0, tot = 0;    // the ability before the 28 days and now
    bool niveauGeoefend = false;   // the child has answered at `niveau`
    double verschil() const { return tot - van; }
};
// antwoorden: oldest first.
Groei GroeiVan(const std::vector<Beoordeling>& antwoorden, int niveau, const QDateTime& nu,
              const Opmaat::Tijdslimieten& limieten = Opmaat::startTijdslimieten());

struct Kindcijfers : Inschatting {
    int reeksen = 0;            // series finished (ReeksAf), their last answer in view
    Telling alles;
    double mediaanSeconden = 0;
    double oefentijd = 0;       // seconds
    Telling vrij, opMaat;       // by the mode that chose the exercise
    Telling soorten[AantalSoorten + 1];   // by kind, 1 to 12
    Soortniveau zwakste;        // soort 0: none with enough answers (Schat)
    QVector<Weekcijfer> weken;  // only weeks with answers, oldest first
    QVector<Dagcijfer> dagen;   // only days with answers, oldest first
    QVector<Reekscijfer> reeksenlijst;   // oldest first
    QVector<Antwoordrecord> fouten;   // the latest wrong answers, newest first
};

// antwoorden: one child's, oldest first.
Kindcijfers Bereken(const QVector<Antwoordrecord>& antwoorden, int maxFouten = 10);
// The model's part from every answer of the child, oldest first, scored
// with the time limits the game uses (from the pooled right answers' times,
// Opmaat::tijdslimieten): kans, geoefend, vaardigheid, the weakest kind at
// `niveau` (0: both) and each week's ability at the week's end.
void Schat(Kindcijfers& c, const QVector<Antwoordrecord>& alleAntwoorden, int niveau = 0,
           const Opmaat::Tijdslimieten& limieten = Opmaat::startTijdslimieten());

double Mediaan(QVector<double> waarden);   // 0 for none

// A row of the class view.
struct Klasrij : Inschatting {
    QString naam;
    QDate laatsteDag;           // local date of the last answer
    int oefeningen = 0;
    int goed = 0;
    double oefentijd = 0;       // seconds
    Telling soorten[AantalSoorten + 1];
    Soortniveau zwakste;        // soort 0: none with enough answers
    Groei groei;
    double procent() const { return oefeningen ? 100.0 * goed / oefeningen : 0; }
};
// Adds one answer of a child to its row; answers come oldest first, every one
// of the child's (the model learns from all), `inBeeld` those the view counts.
// Klasteller::Sluit then completes the row.
class Klasteller {
public:
    // Scored with the time limits the game uses (Voortgangsopslag::Limieten).
    explicit Klasteller(const Opmaat::Tijdslimieten& limieten = Opmaat::startTijdslimieten()) : limieten(limieten) {}
    void Tel(Klasrij& rij, const Reeksstap& stap, int soort, bool goed, bool inBeeld = true);
    void Sluit(Klasrij& rij, const QDateTime& nu, int niveau = 0);

private:
    Opmaat::Tijdslimieten limieten;
    bool begonnen = false;
    Reeksstap vorige;
    std::vector<Beoordeling> alle;
};
// The class's answers by kind.
void Klastelling(const QVector<Klasrij>& rijen, Telling (&soorten)[AantalSoorten + 1]);
// The items the class finds hardest: the lowest mean chance over the children
// with enough evidence on them, at the level in view (0: both).
struct Klasmoeilijkheid {
    Soortniveau item;
    double kans = 0;            // mean over `kinderen`
    int kinderen = 0;
};
QVector<Klasmoeilijkheid> MoeilijksteSoorten(const QVector<Klasrij>& rijen, int niveau, int aantal);

// The name the game gives a child who starts without typing one (Escape):
// not a child of its own, counted apart as "zonder naam".
bool IsZonderNaam(const QString& naam);
