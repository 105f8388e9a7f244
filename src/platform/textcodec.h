#pragma once
// Windows-1252, the 8-bit code page of the game's text files.
#include <QByteArray>
#include <QString>

QString fromWindows1252(const QByteArray& bytes);
// Letters the code page has stay as they are. A character it lacks becomes
// its nearest letters: "Łukasz" is "Lukasz", "Nguyễn" "Nguyen", a name in
// another script its Latin transcription ("Ωμέγα" is "Omega"). What has no
// such letters (an emoji) is left out, never written as '?'.
QByteArray toWindows1252(const QString& text);
