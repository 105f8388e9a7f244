#pragma once
// The school's settings put into the screens, each control in the state a
// click on it would give, with the same effects.
#include "platform/settings.h"

class frmZolvander;
class frmGebruik;

// Level, series length, sounds and music; run once the main screen exists
// and the start-up tune has been started.
void PasInstellingenToe(frmZolvander& hoofd, const Settings& instellingen);
// The maker's mail and web links, hidden when the school turned them off.
void PasLinksToe(frmGebruik& gebruik, const Settings& instellingen);
