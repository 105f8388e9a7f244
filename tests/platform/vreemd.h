#pragma once
// What anybody who can write the game's folders may put in place of a data
// file, and how a test tells that reading it neither hung nor read much.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <chrono>
#include <future>
#include <thread>

#include <sys/stat.h>

// The odd things, by the names legVreemd() takes.
inline const QStringList VreemdeSoorten{"named pipe", "link to /dev/zero", "2 GB sparse file"};

// Puts one of VreemdeSoorten at `pad` (its folder must exist); false when that fails.
inline bool legVreemd(const QString& pad, const QString& soort)
{
    QFile::remove(pad);
    if (soort == "named pipe") return ::mkfifo(QFile::encodeName(pad).constData(), 0644) == 0;
    if (soort == "link to /dev/zero") return QFile::link("/dev/zero", pad);
    if (soort == "2 GB sparse file") {
        QFile f(pad);
        return f.open(QIODevice::WriteOnly) && f.resize(qint64(2) << 30);
    }
    return false;
}

// Bytes this process has read so far, counted by the kernel.
inline qint64 gelezenBytes()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& regel : io.readAll().split('\n'))
        if (regel.startsWith("rchar:")) return regel.mid(6).trimmed().toLongLong();
    return -1;
}

// Runs `werk` here, on this thread, while a watchdog ends the whole test
// program with a message when it has not returned within `seconden`, as a
// blocked open() never would.
template <typename Werk>
void binnenSeconden(int seconden, const char* wat, Werk werk)
{
    std::promise<void> klaar;
    std::thread wachter([teken = klaar.get_future(), seconden, wat] {
        if (teken.wait_for(std::chrono::seconds(seconden)) != std::future_status::ready)
            qFatal("%s did not return within %d s", wat, seconden);
    });
    werk();
    klaar.set_value();
    wachter.join();
}
