#pragma once
// Where the series gets its exercises. The series asks for the next one and
// shows whatever comes; which kind and which numbers is the source's choice.
#include "practice/Oefening.h"

class RandomSource;

// What a source is told about the series when it is asked.
struct Reeksstand {
    int Niveau = 1;        // the level whose operands are drawn: 1 or 2
    int Bovengrens = 100;  // every answer is tested against it
    int nummer = 1;        // the exercise's number in the series, from 1
    int Aantal = 10;       // exercises in the series
};

class Oefeningbron {
public:
    virtual ~Oefeningbron() = default;
    // A series begins: the next exercise asked for is its first.
    virtual void NieuweReeks() {}
    virtual Oefening Volgende(const Reeksstand& stand) = 0;
};

// The game's own choice: every kind with the same chance, each exercise from
// a freshly seeded generator.
class Willekeurig : public Oefeningbron {
public:
    explicit Willekeurig(RandomSource& random) : random(random) {}
    Oefening Volgende(const Reeksstand& stand) override;

private:
    RandomSource& random;
    // Numbers that a kind does not set stay from the one before, as they
    // always have.
    Oefening vorige;
};
