#pragma once
#include <QString>

// The name the game keeps for what the child typed in the name prompt: the
// blanks before and after it dropped (a blank typed by mistake would make
// " Deler" another child than "Deler", with a top-10 row and records of its
// own), "vriendje" when nothing is left. Every way a name is accepted goes
// through here, in both modes.
QString Spelersnaam(const QString& getypt);
