#pragma once
// The practice mode: the game's own free choice of exercises, or exercises
// that follow the child ("op maat"). One spelling for the settings file and
// the records, one name for what the child and the adults read.
#include <QString>
#include <QStringView>

#include <optional>

enum class Modus { Vrij, OpMaat };

// As the settings file (`modus=`) and the records' column `modus` write it:
// "vrij", "op-maat".
QString Opslagnaam(Modus modus);
// The mode a stored spelling names; none for any other text (a record from
// before the mode was kept has an empty one: the free mode, the only one then).
std::optional<Modus> ModusUit(QStringView opslag);
// As the settings panel, the progress window and the reports name it: "vrij", "op maat".
QString Modusnaam(Modus modus);
