#pragma once
// The judged answers that practice may read, from the progress file on this
// computer. That file holds every answer given here, also with a school's
// server, where each is written first and then sent on.
#include "practice/Geschiedenis.h"
#include "progress/Voortgangsopslag.h"

class Voortgangsgeschiedenis : public Geschiedenis {
public:
    // pad: the local progress file (Voortgangsbestand::padVoor); it is only
    // read, and a missing file is a child without answers.
    explicit Voortgangsgeschiedenis(const QString& pad) : opslag(pad) {}
    QVector<Eerder> Antwoorden(const QString& naam, int soort = 0) override;
    QVector<Opmaat::Juistetijden> JuisteTijden() override;

private:
    Voortgangsopslag opslag;
    bool gemeld = false;
};
