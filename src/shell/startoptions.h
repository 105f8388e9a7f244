#pragma once
// The program's name and version, and what its command line asks for.
#include <QString>
#include <QStringList>

#include <optional>

// Sets the names that --version, the desktop entry and the player's own data
// folder (~/.local/share/talmiro/zolvander) are found by. Call before anything
// asks for a standard path.
void nameProgram();

struct StartOptions {
    bool start = false;       // false: print the texts and end with exitCode
    int exitCode = 0;
    QString output;           // for standard output
    QString errors;           // for standard error
    QString scoresFolder;     // absolute; empty when none was named
    bool progressWindow = false;   // --voortgang: the progress window instead of the game
    QString progressCsv;      // --voortgang-csv FILE: the records as CSV, no window
    QString childName;        // --naam NAME; null when not given
    bool pinFromStdin = false;   // --pincode-stdin: with --voortgang-csv, the PIN as the first line of standard input
    bool setUpProgressServer = false;   // --voortgang-inrichten: the server's tables, no window
    bool makeProgressPin = false;       // --voortgang-pincode: a PIN from standard input as a settings line
    std::optional<double> scale;   // --schaal: 0 for auto, else the factor
    QString classExport;      // --klaslijst-edexml FILE: the class list from an EDEXML export, on standard output
};

// arguments as QCoreApplication::arguments() gives them, the program first.
// The scores folder is only made absolute here; chooseScoresFolder judges it.
StartOptions readStartOptions(const QStringList& arguments);
