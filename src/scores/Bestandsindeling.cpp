#include "scores/Bestandsindeling.h"

#include "platform/qtplatform.h"

#include <QDir>
#include <QFileInfo>

FileLayout findFileLayout(const QString& programFolder, const QString& scoresFolder,
                          const QString& userFolder,
                          const std::function<bool(const QString&)>& acceptsSaves)
{
    // A build or unpacked folder has the game's folders beside the program;
    // an installed program has none there. One folder missing on either side
    // must not send the other two elsewhere.
    const QDir beside(programFolder);
    const bool besideProgram = beside.exists(Layout::Pictures) || beside.exists(Layout::Sounds)
        || beside.exists(Layout::Data);
    const QString installed =
        QDir::cleanPath(programFolder + QStringLiteral("/" ZOLVANDER_INSTALLED_DATA));

    FileLayout layout;
    layout.dataFolder = besideProgram || !QFileInfo(installed).isDir() ? programFolder : installed;
    const QString shared = programFolder + QLatin1Char('/') + Layout::Data;
    if (!scoresFolder.isEmpty())
        layout.scoreFile = scoreFileIn(scoresFolder);
    // An installed program's folders belong to the package manager, never to the game.
    else if (besideProgram && acceptsSaves(shared))
        layout.scoreFile = scoreFileIn(shared);
    else if (!userFolder.isEmpty())
        layout.scoreFile = scoreFileIn(userFolder);
    return layout;
}

QString findGuide(const QString& programFolder)
{
    for (const QString& folder : {programFolder + QStringLiteral("/doc"),
                                  programFolder + QStringLiteral("/" ZOLVANDER_INSTALLED_DOC)}) {
        const QFileInfo guide(QDir::cleanPath(folder + QStringLiteral("/" ZOLVANDER_GUIDE)));
        if (guide.isFile()) return guide.absoluteFilePath();
    }
    return {};
}

ScoresChoice chooseScoresFolder(const QString& commandLine, const QString& fromSettings, const QString& ownFolder)
{
    const QString given = commandLine.isEmpty() ? fromSettings : commandLine;
    if (given.isEmpty()) return {};
    const QFileInfo info(given);
    const QString folder = info.absoluteFilePath();
    QString why;
    if (!info.exists()) why = QStringLiteral("deze map bestaat niet");
    else if (!info.isDir()) why = QStringLiteral("dit is geen map");
    else if (!folderAcceptsSaves(folder))
        why = QStringLiteral("niet elke speler kan er de scores in bewaren");
    if (why.isEmpty()) return {folder, {}};

    ScoresChoice choice;
    choice.folder = ownFolder;
    choice.problem = QStringLiteral("De scores kunnen niet bewaard worden in de map\r\n%1\r\n(%2).\r\n\r\n").arg(folder, why)
        + (ownFolder.isEmpty()
               ? QStringLiteral("Deze keer blijven ze alleen bewaard zolang het spel loopt.\r\n\r\n")
               : QStringLiteral("Deze keer komen ze in de eigen map van de speler:\r\n%1\r\n\r\n").arg(ownFolder))
        + QStringLiteral("Een klasmap voor alle spelers: een map van een gedeelde groep, met het "
                         "set-group-ID-bit, bijvoorbeeld\r\n"
                         "    chgrp klas MAP\r\n"
                         "    chmod 2775 MAP\r\n"
                         "met de spelers in die groep en umask 002. Een map met het sticky-bit "
                         "(zoals /tmp) werkt niet voor meer spelers.");
    return choice;
}

AppPaths::AppPaths(const QString& programFolder, const QString& scoresFolder)
    : layout(findFileLayout(programFolder, scoresFolder, playerFolder(), folderAcceptsSaves))
{
}

QString AppPaths::dataFolder() const
{
    return layout.dataFolder;
}

QString AppPaths::scoreFile() const
{
    return layout.scoreFile;
}

QString AppPaths::currentFolder() const
{
    return QDir::currentPath();
}
