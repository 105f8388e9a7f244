#include "scores/Scoreslot.h"

#include "platform/files.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Saves take milliseconds; a temporary file this old belongs to no live save.
constexpr int OudeTijdelijke = 5 * 60;
}

Scoreslot::Scoreslot(const QString& scorepad, int wachttijd)
    : slot(scorepad + QStringLiteral(".lock"))
{
    QDir().mkpath(QFileInfo(scorepad).absolutePath());
    // QLockFile would wait the whole time on a path it can never use.
    const QFileInfo info(scorepad + QStringLiteral(".lock"));
    if (info.isSymLink() || (info.exists() && (!info.isFile() || !info.isReadable()))) return;
    genomen = slot.tryLock(wachttijd);
    if (genomen) removeStaleTemporaries(scorepad, OudeTijdelijke);
}

Scoreslot::~Scoreslot() = default;
