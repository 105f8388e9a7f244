#include "shell/Instellingen.h"

#include "platform/widgets.h"
#include "practice/frmZolvander.h"
#include "shell/frmGebruik.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

void PasInstellingenToe(frmZolvander& hoofd, const Settings& instellingen)
{
    if (instellingen.seriesLength) {
        QRadioButton* keuze = *instellingen.seriesLength == 30 ? hoofd.opt3
            : *instellingen.seriesLength == 20                 ? hoofd.opt2
                                                               : hoofd.opt1;
        keuze->click();
    }
    if (instellingen.level) {
        QRadioButton* keuze = *instellingen.level == 2 ? hoofd.opt1000 : hoofd.opt100;
        if (!keuze->isChecked()) {
            keuze->click();
            // The level follows the option only at the panel's reset, as
            // after "Sluiten".
            hoofd.cmdInstellen->click();
        }
    }
    if (instellingen.sounds && hoofd.chkGeluid->isChecked() != *instellingen.sounds) hoofd.chkGeluid->click();
    // The start-up tune is playing; the loudspeaker switches it off.
    if (instellingen.music && !*instellingen.music) hoofd.imgMuziek->click();
}

void PasLinksToe(frmGebruik& gebruik, const Settings& instellingen)
{
    if (instellingen.links.value_or(true)) return;
    for (QWidget* link : {static_cast<QWidget*>(gebruik.lblEmail), static_cast<QWidget*>(gebruik.lblMail),
                          static_cast<QWidget*>(gebruik.lblWebsite), static_cast<QWidget*>(gebruik.lblURL)}) {
        link->hide();
        link->setEnabled(false);
    }
}
