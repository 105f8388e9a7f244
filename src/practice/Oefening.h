#pragma once
// One exercise: its kind, numbers and answer, how it is drawn, its question
// and its worked solution. No widgets here, so it can be tested and measured
// alone; what differs per kind is in the catalogue (practice/Soorten.h).
#include "practice/Oefeningswaarden.h"

#include <QString>
#include <QStringList>

class RandomSource;

// Draws operands for kind `soort` until its tests pass; the generator is not
// reseeded. Members that the kind does not set keep their earlier values.
// Niveau 2 counts to 1000; any other value uses the operands of level 1
// except where a kind asks for level 2 explicitly.
void MaakOefening(Oefening& oefening, int soort, int Niveau, int Bovengrens, RandomSource& random);

// The free choice: reseeds the generator, draws a kind from 1..12 and then
// its operands as above.
void MaakOefening(Oefening& oefening, int Niveau, int Bovengrens, RandomSource& random);


QString Vraagtekst(const Oefening& oefening);
QString Uitwerking(const Oefening& oefening);
// The worked solution's step lines alone, innermost bracket first: "7 - 2 = 5"
// for the screen, "7 min 2 is 5" for the voice.
QStringList Stapregels(const Oefening& oefening, bool gesproken = false);
// The question and the worked solution as the voice reads them: made from
// the kind's spoken form, numbers as digits. Empty for a number that is no kind.
QString Uitspraak(const Oefening& oefening);
QString UitwerkingUitspraak(const Oefening& oefening);
