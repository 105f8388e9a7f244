#pragma once
// The eight landscapes of the game's pictures: the background of the waiting
// screen, drawn at random, and what a child collects "op maat".
#include <array>

struct Landschap {
    const char* bestand;   // in Beeld
    const char* naam;      // as a child hears it
};

inline constexpr std::array<Landschap, 8> Landschappen{{{"bergmeer.jpg", "het bergmeer"},
                                                        {"bos.jpg", "het bos"},
                                                        {"eiland.jpg", "het eiland"},
                                                        {"herfst.jpg", "de herfst"},
                                                        {"kasteel.jpg", "het kasteel"},
                                                        {"weg.jpg", "de weg"},
                                                        {"winter.jpg", "de winter"},
                                                        {"woestijn.jpg", "de woestijn"}}};
