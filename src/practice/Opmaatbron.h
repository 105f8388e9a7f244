#pragma once
// The exercises of the "op maat" mode: for each one the kind and level that
// the chooser takes from the child's ratings, made with the level's bound.
// The ratings are replayed, for every exercise, from the child's answers
// (Kindantwoorden: the records and this run's answers since, in their
// order), with the time limits the records' pooled times give and the
// items' difficulties where the school's server knows them; nothing else is kept.
#include "practice/Beheersing.h"
#include "practice/Kindantwoorden.h"
#include "practice/Oefeningbron.h"
#include "practice/Opmaatkiezer.h"

#include <optional>

struct Antwoordrecord;

class Opmaatbron : public Oefeningbron {
public:
    Opmaatbron(Kindantwoorden& kind, RandomSource& random) : kind(kind), random(random) {}

    // Each series has a chooser of its own.
    void NieuweReeks() override;
    Oefening Volgende(const Reeksstand& stand) override;

    // One judged answer of this series (Reeks::Beoordeeld), for its chooser;
    // the ratings find it in Kindantwoorden.
    void Beoordeeld(const Antwoordrecord& antwoord);

    // The ratings the next choice starts from.
    Beheersing Stand() const;
    // The time limits they are scored with: from the right answers' times
    // pooled in the records, read with the child's records.
    Opmaat::Tijdslimieten Limieten() const;
    // The item of the last exercise made.
    Opgave Laatste() const { return laatste; }

private:
    Kindantwoorden& kind;
    RandomSource& random;
    std::optional<Opmaatkiezer> kiezer;    // of the series under way
    Opgave laatste;
    // Numbers that a kind does not set stay from the one before, as in the
    // free mode.
    Oefening vorige;
};
