#include "sound/frmMuziek.h"

#include "platform/platform.h"
#include "shell/Toepassing.h"

frmMuziek::frmMuziek(Toepassing& toepassing) : toepassing(toepassing)
{
    setWindowTitle(QStringLiteral("MUZIEK"));
    toepassing.platform.player.setPlayCount(20);
    Form_Load();
}

void frmMuziek::Form_Load()
{
    toepassing.muziek.LaadMuziek();
    toepassing.muziek.MuziekAanUit();
    toepassing.muziek.MuziekAanUit();
}

void frmMuziek::closeEvent(QCloseEvent* event)
{
    if (toepassing.platform.player.playState() == MediaPlayer::Playing)
        toepassing.platform.player.stop();
    QWidget::closeEvent(event);
}
