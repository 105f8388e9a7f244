#pragma once
// Where the game finds its files and where the scores are saved: the
// folder's permissions and the player's own folder come from the system
// (platform/qtplatform.h); the choice between them is made here.
#include "platform/platform.h"

#include <QString>

#include <functional>

// Where the game's files and its score file are.
struct FileLayout {
    QString dataFolder;
    QString scoreFile;
};

// The game's files are beside the executable (a build or unpacked folder,
// known by any of Beeld, Geluid or Data there), or else in ../share/zolvander
// (an installed program). Scores go to scoresFolder when one is named, to
// Data beside the executable when that folder accepts saves, and otherwise
// to the player's own folder; with none of these, to no file at all.
FileLayout findFileLayout(const QString& programFolder, const QString& scoresFolder,
                          const QString& userFolder,
                          const std::function<bool(const QString&)>& acceptsSaves);

// The guide for parents and teachers: in doc/ beside the program (a build
// folder), or else in the installed documentation (../share/doc/zolvander).
// Empty when neither holds it.
QString findGuide(const QString& programFolder);

// Where the scores go this run and what to tell the adult who set it up.
struct ScoresChoice {
    QString folder;        // empty: the game's usual place
    QString problem;       // a Dutch message when the named folder cannot be used
};

// commandLine wins over fromSettings. A folder that cannot be used (missing,
// not a folder, or not one where every account can replace the file) is
// replaced by `ownFolder` for this run, and `problem` says why and how to fix it.
ScoresChoice chooseScoresFolder(const QString& commandLine, const QString& fromSettings,
                                const QString& ownFolder);

class AppPaths : public Paths {
public:
    // scoresFolder: the folder named on the command line, or empty.
    AppPaths(const QString& programFolder, const QString& scoresFolder);
    QString dataFolder() const override;
    QString currentFolder() const override;
    QString scoreFile() const override;

private:
    FileLayout layout;
};
