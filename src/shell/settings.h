#pragma once
// The school's settings file, talmiro/zolvander.conf in the XDG configuration
// folders. Read once at start, never written by the game. A value in the
// user's file wins over the system's, unless a system file names the key in
// its group [vergrendeld] (key=true), which locks it to the system's value.
#include "practice/Modus.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

struct Settings {
    std::optional<int> level;          // oefenen/niveau: 1 or 2
    std::optional<int> seriesLength;   // oefenen/reeks: 10, 20 or 30
    std::optional<bool> sounds;        // oefenen/geluiden
    std::optional<bool> music;         // oefenen/muziek
    std::optional<Modus> mode;         // oefenen/modus: vrij or op-maat
    std::optional<double> scale;       // oefenen/schaal: 0 for auto, else the factor
    std::optional<bool> readAloud;     // oefenen/voorlezen
    std::optional<double> speechRate;  // oefenen/spreeksnelheid: -1 (slowest) to 1, 0 the voice's own
    QString scoresFolder;              // opslag/scores: an absolute folder
    QString progressStore;             // opslag/voortgang: an absolute file or a postgresql:// URI
    std::optional<bool> links;         // school/links: the maker's mail and web links
    QString classList;                 // school/klaslijst: the class list, an absolute file
    std::optional<bool> nameFromList;  // school/naam-uit-lijst: a child must choose a name from the list
    QString progressPin;               // voortgang/pincode: the window's PIN as pincode.h keeps it
    // Keys a system file locks ("oefenen/niveau"): the account cannot change them.
    QSet<QString> locked;
    // One line per ignored entry, naming the file, the key and the value,
    // with unprintable characters written as escapes.
    QStringList warnings;
};

// A school's file is a few lines; a larger one is not read at all.
inline constexpr qint64 MaxSettingsSize = 64 * 1024;

// A factor of MinScale to MaxScale, or 0 for "auto"; none for anything else
// (nan and inf included).
std::optional<double> parseScale(const QString& text);

// `text` with every character that a terminal would not show as itself (a
// control, a format character such as a direction override, a lone surrogate,
// an unassigned one) written as \xNN or \u{NNNN}.
QString printable(const QString& text);

// systemFiles: most important first (the order of XDG_CONFIG_DIRS); files
// that do not exist are skipped.
Settings readSettings(const QStringList& systemFiles, const QString& userFile);

// The files as the XDG rules place them: $XDG_CONFIG_DIRS (or /etc/xdg) and
// $XDG_CONFIG_HOME (or ~/.config).
QStringList systemSettingsFiles();
QString userSettingsFile();
