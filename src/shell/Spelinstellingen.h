#pragma once
// Everything that sets the game up from outside, merged in one place: the
// computer's settings files, the account's file, the computer's locks and
// the command line, which wins over all three. The screens are handed its
// typed values; nothing else reads the files or the options.
#include "practice/Oefeninstellingen.h"
#include "scores/Bestandsindeling.h"
#include "shell/settings.h"

#include <QString>
#include <QStringList>

#include <optional>

struct StartOptions;

struct Spelinstellingen {
    Oefeninstellingen oefenen;      // level, series, sounds, music, mode and their locks
    std::optional<double> schaal;   // a forced factor; none: follow the screen
    ScoresChoice scores;            // the top-10 folder, and what to tell the adult
    QString voortgang;              // the records' file or server address; empty: beside the scores
    bool links = true;              // the maker's mail and web links
    QString klaslijst;              // the class list as set; empty: klaslijst.csv beside the scores, if there
    bool naamUitLijst = false;      // with a class list: only a name from it
    QString pincode;                // the progress window's PIN, as pincode.h keeps it; empty: none
    QStringList meldingen;          // for standard error, one line each

    // The files where the XDG rules place them, and the player's own folder
    // for a scores folder that cannot be used.
    static Spelinstellingen Lees(const StartOptions& opdrachtregel);
    static Spelinstellingen Samenvoegen(const Settings& bestanden, const StartOptions& opdrachtregel,
                                        const QString& eigenMap);
};
