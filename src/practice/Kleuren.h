#pragma once
// The main screen's colours, shared by the parts drawn on it.
#include <QColor>

namespace Kleur {
inline const QColor Achtergrond(0xE0, 0xE0, 0xE0);
inline const QColor Lichtgeel(0xFF, 0xFF, 0xC0);
inline const QColor Rood(0xFF, 0x00, 0x00);
inline const QColor Donkerrood(0xC0, 0x00, 0x00);
inline const QColor Blauw(0x00, 0x00, 0xC0);
inline const QColor Marine(0x00, 0x00, 0x80);
} // namespace Kleur
