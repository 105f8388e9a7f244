#include "sound/frmMuziek.h"

#include "platform/platform.h"
#include "sound/Muziek.h"

frmMuziek::frmMuziek(Muziek& muziek, MediaPlayer& speler) : muziek(muziek), speler(speler)
{
    setWindowTitle(QStringLiteral("MUZIEK"));
    speler.setPlayCount(20);
    Form_Load();
}

void frmMuziek::Form_Load()
{
    muziek.LaadMuziek();
    muziek.MuziekAanUit();
    muziek.MuziekAanUit();
}

void frmMuziek::closeEvent(QCloseEvent* event)
{
    if (speler.playState() == MediaPlayer::Playing) speler.stop();
    QWidget::closeEvent(event);
}
