#pragma once
// File helpers for tests that lay out or inspect the game's files.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

// The whole file, or a marker no real file holds when it cannot be read.
inline QByteArray leesBytes(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<onleesbaar>");
}

// Replaces the file (making its folder when missing); false when that fails.
inline bool schrijfBytes(const QString& pad, const QByteArray& inhoud)
{
    QDir().mkpath(QFileInfo(pad).absolutePath());
    QFile f(pad);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(inhoud) == inhoud.size();
}
