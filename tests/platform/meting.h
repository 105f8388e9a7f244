#pragma once
// Measures of work that do not change when the machine is busy: the bytes
// this process read, and the processor time it used. A test bounds these,
// and the wall clock only to catch a hang, in seconds.
#include <QByteArray>
#include <QFile>

#include <ctime>
#include <optional>

// Bytes this process has read so far (read() and its kin, files and pipes);
// none where the system does not count them. Mapped files are not counted.
inline std::optional<qint64> gelezenBytes()
{
    QFile f(QStringLiteral("/proc/self/io"));
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    for (const QByteArray& regel : f.readAll().split('\n'))
        if (regel.startsWith("rchar:")) return regel.mid(6).trimmed().toLongLong();
    return std::nullopt;
}

// Processor time used by this process, all its threads, in seconds. Waiting
// for the disk or for a turn on a busy processor does not count.
inline double processorSeconden()
{
    return double(std::clock()) / CLOCKS_PER_SEC;
}
