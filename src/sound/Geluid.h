#pragma once
#include <QByteArray>
#include <QString>

// The whole sound file Geluid/<naam> in the game's folder, byte for byte;
// empty when it cannot be read. Never creates or changes a file.
QByteArray LaadGeluid(const QString& programmamap, const QString& naam);
