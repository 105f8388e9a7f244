#pragma once
// The one owner of the top-10 file during a run. After a right answer it
// takes the lock and reads, places, saves and reads again; a score that
// cannot be saved then (no lock within the wait, a failed write, no folder
// to save in) is kept, shown in the table all the same, and saved with the
// next update under the lock. The top-10 window hears of new rows by signal.
#include "scores/Top10.h"

#include <QObject>
#include <QStringList>
#include <QVector>

#include <functional>

class Paths;
class Scoreslot;

class Scorebeheer : public QObject {
    Q_OBJECT
public:
    explicit Scorebeheer(Paths& paths, QObject* parent = nullptr);

    // The table as shown: the file's, with the kept scores placed in it.
    const Top10& Tabel() const { return tabel; }
    QStringList Rijen() const { return ::Rijen(tabel); }
    int AantalOnbewaard() const { return onbewaard.size(); }

    // After a right answer: the child's running points at this level.
    void Inschrijven(const QString& naam, const QString& score, const QString& niveau);
    // At the end of an "op maat" series: its total, by PlaatsReeksscore.
    // Returns the rank it took in the table as shown, or 0.
    int InschrijvenReeks(const QString& naam, const QString& score, const QString& niveau);
    // Saves the kept scores, if any, and reads the table again; true when
    // nothing is left unsaved. Run at the closing and at the end.
    bool Bijwerken(int wachttijd);
    // Saves the kept scores into the score file at `pad` instead (the
    // player's own, when the end comes); true when nothing is left unsaved.
    bool BewaarIn(const QString& pad);
    // Why the last save failed, in words for standard error and the adult.
    QString Reden() const { return reden; }

    // How long an update waits for another copy's update to finish.
    int Wachttijd = 1000;
    // The save itself; a test slows it down or makes it fail here.
    std::function<bool(const QString& pad, const Top10& tabel, QString* fout)> Bewaar = BewaarScorebestand;

signals:
    void RijenGewijzigd(const QStringList& rijen);

private:
    struct Inschrijving {
        QString naam, score, niveau;
        bool reeks = false;   // a series' total, placed by its own rule
    };

    int Schrijfin(const Inschrijving& nieuw);
    void LeesScores();
    static int PlaatsScore(Top10& in, const Inschrijving& inschrijving);
    bool BewaarScores(const Scoreslot& slot);
    void Houd(const Inschrijving& inschrijving);

    Paths& paths;
    Top10 tabel;
    QVector<Inschrijving> onbewaard;   // in the order they were placed
    bool foutGemeld = false;
    QString reden;
};
