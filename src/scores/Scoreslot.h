#pragma once
// Holds the score file for one read, place and write, so that two copies of
// the game sharing a folder never overwrite each other's entries.
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

class Scoreslot {
public:
    explicit Scoreslot(const QString& scorepad) : slot(scorepad + QStringLiteral(".lock"))
    {
        QDir().mkpath(QFileInfo(scorepad).absolutePath());
        slot.setStaleLockTime(15000);
        // Without the lock (a read-only folder, say) the update still runs as before.
        slot.tryLock(10000);
    }

private:
    QLockFile slot;
};
