#pragma once
// What the main screen is set to from outside (the school's settings and the
// command line): a value that is absent leaves the screen's own; a locked one
// cannot be changed by the child.
#include "practice/Modus.h"

#include <optional>

struct Oefeninstellingen {
    std::optional<int> niveau;      // 1: tot 100, 2: tot 1000
    std::optional<int> reeks;       // 10, 20 or 30 exercises
    std::optional<bool> geluiden;   // the sounds after an answer
    std::optional<bool> muziek;     // false: the start-up tune is switched off
    bool niveauVast = false;
    bool reeksVast = false;
    bool geluidenVast = false;
    bool muziekVast = false;
    std::optional<Modus> modus;     // the practice mode
    bool modusVast = false;
    // After the others, so their order stays as it was.
    std::optional<bool> voorlezen;  // exercises and messages read aloud
    std::optional<double> spreeksnelheid;   // -1 to 1; none: a little slower than the voice
    bool voorlezenVast = false;
};
