#pragma once
#include <QByteArray>
#include <QString>

// An effect sound is well under 100 KB; a file above this is taken for
// missing and never read.
inline constexpr qint64 MaxGeluid = 4 << 20;

// The whole sound file Geluid/<naam> in the game's folder, byte for byte;
// empty when it cannot be read, is no regular file or is above MaxGeluid.
// Never creates or changes a file, and never waits on a pipe or device.
QByteArray LaadGeluid(const QString& programmamap, const QString& naam);
