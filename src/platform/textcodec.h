#pragma once
// Windows-1252, the 8-bit code page of the game's text files.
#include <QByteArray>
#include <QString>

QString fromWindows1252(const QByteArray& bytes);
// Characters the code page lacks become '?'.
QByteArray toWindows1252(const QString& text);
