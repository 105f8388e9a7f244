#include "scores/Scoreslot.h"

#include "platform/files.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {
// Saves take milliseconds; a temporary file this old belongs to no live save.
constexpr int OudeTijdelijke = 5 * 60;
// A copy that makes the lock writes what identifies it straight after; an
// empty lock older than this was left by a copy that died in between.
constexpr int LegeSlotSeconden = 2;
} // namespace

Scoreslot::Scoreslot(const QString& scorepad, int wachttijd)
    : slot(scorepad + QStringLiteral(".lock"))
{
    if (scorepad.isEmpty()) return;
    QDir().mkpath(QFileInfo(scorepad).absolutePath());
    // QLockFile would wait the whole time on a path it can never use.
    const QFileInfo info(scorepad + QStringLiteral(".lock"));
    if (info.isSymLink() || (info.exists() && (!info.isFile() || !info.isReadable()))) return;
    // QLockFile cannot tell whose an empty lock is and would wait for it to
    // grow old (30 s), holding up every save until then.
    if (info.exists() && info.size() == 0
        && info.lastModified().secsTo(QDateTime::currentDateTime()) > LegeSlotSeconden)
        QFile::remove(info.absoluteFilePath());
    genomen = slot.tryLock(wachttijd);
    if (genomen) removeStaleTemporaries(scorepad, OudeTijdelijke);
}

Scoreslot::~Scoreslot() = default;
