#include "shell/Spreker.h"

#include "platform/ssipspeech.h"

Spreker::Spreker() : maakStem([] { return std::make_unique<SsipSpeech>(); }) {}

Spreker::~Spreker()
{
    Stop();
}

void Spreker::Zet(bool nieuw, double snelheid)
{
    if (!nieuw) Stop();
    aan = nieuw;
    if (aan) MaakStem();
    if (stem) stem->setRate(snelheid);
    // Last: it may switch reading aloud off again.
    if (aan)
        stem->whenKnown([this](bool beschikbaar) {
            if (!beschikbaar && aan && zonderStem) zonderStem();
        });
}

void Spreker::Bereid()
{
    MaakStem();
}

void Spreker::MaakStem()
{
    if (stem) return;
    stem = maakStem();
    // A service that fails later on turns reading aloud off for the run.
    stem->whenLost([this] {
        if (aan && zonderStem) zonderStem();
    });
}

QString Spreker::Reden() const
{
    return stem ? stem->problem() : Speech::noDutchVoiceProblem();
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
