#pragma once
// The background music: the start-up tune, the on/off switch and the choice
// of tunes, driving the media player.
#include <QString>
#include <array>

class MediaPlayer;
class Paths;

struct Deuntje {
    int nummer;
    const char* bestand;
};

// Numbers as the choice panel's buttons carry them; 8 is the start-up tune.
inline constexpr std::array<Deuntje, 8> Deuntjes{{
    {1, "wilucome.mid"}, {2, "ballet.mid"}, {3, "highreel.mid"}, {4, "furelise2.mid"},
    {5, "duits.mid"}, {6, "singingrain.mid"}, {7, "pipeswed.mid"}, {8, "cooleys.mid"}}};

struct Muziekknop {
    const char* opschrift;
    const char* nummer;
};

// The choice panel from top to bottom.
inline constexpr std::array<Muziekknop, 7> Muziekknoppen{{
    {"even dansen ?", "5"}, {"Iers deuntje 1", "1"}, {"kleine symfonie", "2"},
    {"Iers deuntje 2", "7"}, {"piano-muziek", "4"}, {"Iers deuntje 3", "3"},
    {"regendansje", "6"}}};

class Muziek {
public:
    Muziek(MediaPlayer& speler, Paths& paden) : speler(speler), paden(paden) {}

    void LaadMuziek();
    void MuziekAanUit();
    // Plays the tune whose number is in txtMuziek; an unknown number keeps the last file.
    void KiesMuziek(const QString& txtMuziek);

    // Geluid/<bestand> under the current folder; when the tune is not there
    // (the program was started from elsewhere), the one among the game's files.
    QString Muziekpad(const QString& bestand) const;

private:
    MediaPlayer& speler;
    Paths& paden;
};
