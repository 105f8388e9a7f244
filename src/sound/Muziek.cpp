#include "sound/Muziek.h"

#include "platform/platform.h"

#include <QFileInfo>

QString Muziek::Muziekpad(const QString& bestand) const
{
    const QString hier = paden.currentFolder() + QLatin1Char('/') + Layout::Sounds + QLatin1Char('/') + bestand;
    if (QFileInfo::exists(hier)) return hier;
    const QString naastProgramma = paden.gameFile(Layout::Sounds, bestand);
    return QFileInfo::exists(naastProgramma) ? naastProgramma : hier;
}

void Muziek::LaadMuziek()
{
    speler.setFileName(Muziekpad(QStringLiteral("cooleys.mid")));
    speler.play();
}

void Muziek::MuziekAanUit()
{
    if (speler.playState() == MediaPlayer::Playing) {
        speler.stop();
    } else if (speler.playState() == MediaPlayer::Stopped) {
        speler.play();
    }
}

void Muziek::KiesMuziek(const QString& txtMuziek)
{
    speler.stop();
    bool ok = false;
    const double nummer = txtMuziek.trimmed().toDouble(&ok);
    for (const Deuntje& d : Deuntjes)
        if (ok && nummer == d.nummer) speler.setFileName(Muziekpad(QString::fromLatin1(d.bestand)));
    speler.setPlayCount(20);
    speler.play();
}
