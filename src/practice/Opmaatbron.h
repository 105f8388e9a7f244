#pragma once
// The exercises of the "op maat" mode: for each one the kind and level that
// the chooser takes from the child's ratings, made with the level's bound.
// The ratings are replayed, for every exercise, from the child's recorded
// answers and this run's answers since, in their order, with the time limits
// the records' pooled times give when the child's records are read; nothing
// else is kept.
#include "practice/Beheersing.h"
#include "practice/Geschiedenis.h"
#include "practice/Oefeningbron.h"
#include "practice/Opmaatkiezer.h"

#include <QString>

#include <optional>
#include <vector>

struct Antwoordrecord;

class Opmaatbron : public Oefeningbron {
public:
    Opmaatbron(Geschiedenis& geschiedenis, RandomSource& random) : geschiedenis(geschiedenis), random(random) {}

    // The child whose answers count, by name as typed; case does not matter,
    // as in the progress window. Another child's records are read anew.
    void KiesKind(const QString& naam);

    // The first exercise of a series starts a new chooser.
    Oefening Volgende(const Reeksstand& stand) override;
    bool OpMaat() const override { return true; }

    // One judged answer of this run (Reeks::Beoordeeld), the chosen child's.
    // Answers before the records are first read are in them already.
    void Beoordeeld(const Antwoordrecord& antwoord);

    // The ratings the next choice starts from.
    Beheersing Stand() const { return Beheersing::uitAntwoorden(antwoorden, limieten); }
    // The time limits they are scored with: from the right answers' times
    // pooled in the records, read with the child's records.
    const Opmaat::Tijdslimieten& Limieten() const { return limieten; }
    // The item of the last exercise made.
    Opgave Laatste() const { return laatste; }

private:
    void Lees();

    Geschiedenis& geschiedenis;
    RandomSource& random;
    QString kind;                          // case-folded
    bool gelezen = false;
    std::vector<Beoordeling> antwoorden;   // the records', then this run's
    Opmaat::Tijdslimieten limieten = Opmaat::startTijdslimieten();
    std::optional<Opmaatkiezer> kiezer;    // of the series under way
    Opgave laatste;
    // Numbers that a kind does not set stay from the one before, as in the
    // free mode.
    Oefening vorige;
};
