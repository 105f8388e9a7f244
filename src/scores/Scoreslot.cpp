#include "scores/Scoreslot.h"

#include "platform/files.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Saves take milliseconds; a temporary file this old belongs to no live save.
constexpr int OudeTijdelijke = 5 * 60;
}

Scoreslot::Scoreslot(const QString& scorepad, int wachttijd)
    : pad(scorepad + QStringLiteral(".lock")), slot(pad)
{
    QDir().mkpath(QFileInfo(scorepad).absolutePath());
    // QLockFile would wait the whole time on a path it can never use.
    const QFileInfo info(pad);
    if (info.exists() || info.isSymLink()) {
        if (info.isSymLink() || !info.isFile() || !info.isReadable()) return;
    }
    genomen = slot.tryLock(wachttijd);
    if (genomen) removeStaleTemporaries(scorepad, OudeTijdelijke);
}

Scoreslot::~Scoreslot() = default;
