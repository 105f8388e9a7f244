#pragma once
// The twelve exercise kinds: drawing an exercise, its question and its
// worked solution. No widgets here, so it can be tested and measured alone.
#include <QString>

class RandomSource;

struct Oefening {
    int Soort = 0;   // kind, 1 to 12
    int Getal1 = 0, Getal2 = 0, Getal3 = 0, Getal4 = 0;
    int Hulp1 = 0, Hulp2 = 0, Hulp3 = 0;
    int Uitkomst = 0;
};

// Reseeds the generator, draws a kind and then operands until the kind's
// tests pass. Members that the kind does not set keep their earlier values.
// Niveau 2 counts to 1000; any other value uses the operands of level 1
// except where a kind asks for level 2 explicitly.
void MaakOefening(Oefening& oefening, int Niveau, int Bovengrens, RandomSource& random);

// One pass of the given kind with the current operands drawn afresh; true when
// all tests pass. Exposed so that tests can force a pass with chosen draws.
bool Poging(Oefening& oefening, int Niveau, int Bovengrens, RandomSource& random);

// A draw from 1..n.
int Trek(RandomSource& random, int n);

QString Vraagtekst(const Oefening& oefening);
QString Uitwerking(const Oefening& oefening);
