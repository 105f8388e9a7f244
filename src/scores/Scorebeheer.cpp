#include "scores/Scorebeheer.h"

#include "platform/platform.h"
#include "scores/Scoreslot.h"


Scorebeheer::Scorebeheer(Paths& paths, QObject* parent) : QObject(parent), paths(paths) {}

void Scorebeheer::Inschrijven(const QString& naam, const QString& score, const QString& niveau)
{
    Schrijfin({naam, score, niveau});
}

int Scorebeheer::InschrijvenReeks(const QString& naam, const QString& score, const QString& niveau)
{
    return Schrijfin({naam, score, niveau, true});
}

int Scorebeheer::Schrijfin(const Inschrijving& nieuw)
{
    // Another copy of the game may share the score file: hold it for the whole update.
    Scoreslot slot(paths.scoreFile(), Wachttijd);
    LeesScores();
    // Under the lock nobody else writes, so the table read again holds it there.
    const int plaats = PlaatsScore(tabel, nieuw);
    if (!BewaarScores(slot)) Houd(nieuw);
    LeesScores();
    emit RijenGewijzigd(Rijen());
    return plaats;
}

bool Scorebeheer::Bijwerken(int wachttijd)
{
    if (onbewaard.isEmpty()) {
        LeesScores();
    } else {
        Scoreslot slot(paths.scoreFile(), wachttijd);
        LeesScores();
        BewaarScores(slot);
        LeesScores();
    }
    emit RijenGewijzigd(Rijen());
    return onbewaard.isEmpty();
}

void Scorebeheer::LeesScores()
{
    tabel = Top10();
    LeesScorebestand(paths.scoreFileToRead(), tabel);
    // Scores that could not be saved yet stay in the table.
    for (const Inschrijving& i : onbewaard) PlaatsScore(tabel, i);
}

int Scorebeheer::PlaatsScore(Top10& in, const Inschrijving& i)
{
    return i.reeks ? PlaatsReeksscore(in, i.naam, i.score, i.niveau) : ::PlaatsScore(in, i.naam, i.score, i.niveau);
}

bool Scorebeheer::BewaarScores(const Scoreslot& slot)
{
    const QString pad = paths.scoreFile();
    QString fout;
    if (!slot.vast())
        fout = slot.reden();
    else if (Bewaar(pad, tabel, &fout)) {
        onbewaard.clear();   // the file now holds them
        return true;
    }
    reden = fout;
    if (!foutGemeld) {
        foutGemeld = true;
        qWarning("Zolvander: de scores konden niet bewaard worden in %s: %s; ze blijven in de lijst "
                 "en worden later nog eens bewaard",
                 qUtf8Printable(pad.isEmpty() ? QStringLiteral("-") : pad), qUtf8Printable(fout));
    }
    return false;
}

bool Scorebeheer::BewaarIn(const QString& pad)
{
    if (onbewaard.isEmpty()) return true;
    if (pad.isEmpty()) return false;
    Scoreslot slot(pad, Wachttijd);
    if (!slot.vast()) return false;
    Top10 daar;
    LeesScorebestand(QFileInfo::exists(pad) ? pad : paths.installedScoreFile(), daar);
    for (const Inschrijving& i : onbewaard) PlaatsScore(daar, i);
    QString fout;
    if (!Bewaar(pad, daar, &fout)) return false;
    onbewaard.clear();
    return true;
}

void Scorebeheer::Houd(const Inschrijving& nieuw)
{
    onbewaard.push_back(nieuw);
    // Only ten can ever stand in the table: drop the lowest, the latest of
    // equal ones, since it is placed below them.
    if (onbewaard.size() > 10) {
        auto laagste = onbewaard.begin();
        for (auto i = onbewaard.begin(); i != onbewaard.end(); ++i)
            if (LeidendGetal(i->score) <= LeidendGetal(laagste->score)) laagste = i;
        onbewaard.erase(laagste);
    }
}
