#include "shell/Spreker.h"

#include "platform/qtspeech.h"

Spreker::Spreker() : maakStem([] { return std::make_unique<QtSpeech>(); }) {}

Spreker::~Spreker()
{
    Stop();
}

void Spreker::Zet(bool nieuw, double snelheid)
{
    if (!nieuw) Stop();
    aan = nieuw;
    if (aan && !stem) stem = maakStem();
    if (stem) stem->setRate(snelheid);
    // Last: it may switch reading aloud off again.
    if (aan)
        stem->whenKnown([this](bool beschikbaar) {
            if (!beschikbaar && aan && zonderStem) zonderStem();
        });
}

void Spreker::Zeg(const QString& tekst)
{
    // Said once the voice is found, if it is.
    if (aan && stem) stem->say(tekst);
}

void Spreker::Stop()
{
    if (stem) stem->stop();
}
