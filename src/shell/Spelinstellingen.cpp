#include "shell/Spelinstellingen.h"

#include "platform/qtplatform.h"
#include "shell/startoptions.h"

Spelinstellingen Spelinstellingen::Lees(const StartOptions& opdrachtregel)
{
    return Samenvoegen(readSettings(systemSettingsFiles(), userSettingsFile()), opdrachtregel, playerFolder());
}

Spelinstellingen Spelinstellingen::Samenvoegen(const Settings& bestanden, const StartOptions& opdrachtregel,
                                               const QString& eigenMap)
{
    Spelinstellingen s;
    s.oefenen.niveau = bestanden.level;
    s.oefenen.reeks = bestanden.seriesLength;
    s.oefenen.geluiden = bestanden.sounds;
    s.oefenen.muziek = bestanden.music;
    s.oefenen.voorlezen = bestanden.readAloud;
    s.oefenen.spreeksnelheid = bestanden.speechRate;
    s.oefenen.niveauVast = bestanden.locked.contains(QStringLiteral("oefenen/niveau"));
    s.oefenen.reeksVast = bestanden.locked.contains(QStringLiteral("oefenen/reeks"));
    s.oefenen.geluidenVast = bestanden.locked.contains(QStringLiteral("oefenen/geluiden"));
    s.oefenen.muziekVast = bestanden.locked.contains(QStringLiteral("oefenen/muziek"));
    s.oefenen.modus = bestanden.mode;
    s.oefenen.modusVast = bestanden.locked.contains(QStringLiteral("oefenen/modus"));
    s.oefenen.voorlezenVast = bestanden.locked.contains(QStringLiteral("oefenen/voorlezen"));
    // 0 is "auto": the screen decides, as without the key.
    const std::optional<double> schaal = opdrachtregel.scale ? opdrachtregel.scale : bestanden.scale;
    if (schaal && *schaal > 0) s.schaal = schaal;
    s.scores = chooseScoresFolder(opdrachtregel.scoresFolder, bestanden.scoresFolder, eigenMap);
    s.voortgang = bestanden.progressStore;
    s.links = bestanden.links.value_or(true);
    s.klaslijst = bestanden.classList;
    s.naamUitLijst = bestanden.nameFromList.value_or(false);
    s.pincode = bestanden.progressPin;
    s.meldingen = bestanden.warnings;
    return s;
}
