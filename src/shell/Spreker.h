#pragma once
// Says the main screen's texts when reading aloud is on, with one voice for
// the whole game. The voice is made when reading aloud is switched on, so a
// game that does not read aloud never reaches the speech service.
#include "platform/speech.h"

#include <QString>

#include <functional>
#include <memory>

class Spreker {
public:
    Spreker();
    ~Spreker();
    // The real voice (SsipSpeech) unless a test hands in another.
    std::function<std::unique_ptr<Speech>()> maakStem;

    // Called when reading aloud is on and no Dutch voice turns out to be
    // there, or the speech service fails later on (it said so on standard
    // error); perhaps only after Zet returned. Reden() says why.
    std::function<void()> zonderStem;

    // The voice made ahead, when reading aloud will be switched on: the
    // speech service is reached while the game starts, so the first sum is
    // heard as it appears. Says nothing, and reading aloud stays off.
    void Bereid();
    // Why there is no voice, for the switch's tip.
    QString Reden() const;

    // On: the voice is made now, and looked for without holding up the game.
    void Zet(bool aan, double snelheid = DefaultSpeechRate);
    bool Aan() const { return aan; }
    // A voice that can speak; false while reading aloud is off or the voice
    // is still being looked for.
    bool Beschikbaar() const { return stem && stem->available(); }
    // In place of what is being said; returns at once. Nothing when off.
    void Zeg(const QString& tekst);
    void Stop();

private:
    void MaakStem();

    std::unique_ptr<Speech> stem;
    bool aan = false;
};
