#include "platform/files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
// A name that no person gives a file, so that the cleanup of leftovers never
// takes somebody's own copy ("scores1.dat.backup"): QTemporaryFile puts six
// letters or digits in place of XXXXXX.
const QString TemporaryMark = QStringLiteral(".zolvander-tmp-");

QString temporaryPattern(const QString& path)
{
    return QFileInfo(path).fileName() + TemporaryMark + QStringLiteral("XXXXXX");
}

#ifdef Q_OS_UNIX
// The mask of this process, without changing it: Linux tells it in
// /proc/self/status; elsewhere it is set and put back at once.
mode_t currentUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (!line.startsWith("Umask:")) continue;
            bool ok = false;
            const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
            if (ok) return mode_t(mask);
        }
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}
#endif

bool syncToDisk(QFile& file)
{
    if (!file.flush()) return false;
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0;
#else
    return true;
#endif
}
} // namespace

std::optional<QByteArray> readFileStart(const QString& path, qint64 limit)
{
    QFile file;
#ifdef Q_OS_UNIX
    // Non-blocking, so a named pipe cannot hold us at open(); the type is
    // checked on the opened descriptor, so nothing can be swapped in between.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
#else
    if (!QFileInfo(path).isFile()) return std::nullopt;
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
#endif
    QByteArray bytes = file.read(limit);
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return bytes;
}

bool replaceFile(const QString& path, const QByteArray& bytes, QString* error)
{
    const QFileInfo target(path);
    QDir().mkpath(target.absolutePath());
    QTemporaryFile temporary(target.absoluteDir().filePath(temporaryPattern(path)));
    const auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (!temporary.open()) return fail(temporary.errorString());
    // A short write or a failed flush (disk full) must not reach the rename.
    if (temporary.write(bytes) != bytes.size() || !syncToDisk(temporary))
        return fail(temporary.errorString());
    // The old file's permissions, or those of a file written the ordinary
    // way (0666 less the umask, so a class folder's group may replace it
    // too); never the temporary file's private 0600. The group comes from a
    // set-group-ID folder by itself.
    const bool keep = target.isFile() && !target.isSymLink();
#ifdef Q_OS_UNIX
    if (keep) {
        temporary.setPermissions(target.permissions());
    } else if (::fchmod(temporary.handle(), 0666 & ~currentUmask()) != 0) {
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    }
    temporary.close();
#else
    temporary.close();
    temporary.setPermissions(keep ? target.permissions()
                                  : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                        | QFileDevice::ReadOther);
#endif
    // rename() replaces the directory entry, a link included, in one step.
    std::error_code code;
    std::filesystem::rename(std::filesystem::path(temporary.fileName().toStdU16String()),
                            std::filesystem::path(target.absoluteFilePath().toStdU16String()), code);
    if (code) return fail(QString::fromStdString(code.message()));
    temporary.setAutoRemove(false);
    return true;
}

void removeStaleTemporaries(const QString& path, int minimumAgeSeconds)
{
    const QFileInfo target(path);
    const QRegularExpression name(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(target.fileName() + TemporaryMark) + QStringLiteral("[A-Za-z0-9]{6}")));
    const QDateTime limit = QDateTime::currentDateTimeUtc().addSecs(-minimumAgeSeconds);
    const QDir folder = target.absoluteDir();
    for (const QFileInfo& file : folder.entryInfoList({target.fileName() + TemporaryMark + QStringLiteral("??????")},
                                                      QDir::Files | QDir::Hidden | QDir::System)) {
        if (!name.match(file.fileName()).hasMatch()) continue;
        if (file.lastModified().toUTC() < limit) QFile::remove(file.absoluteFilePath());
    }
}

std::optional<QByteArray> readWholeFile(const QString& path, qint64 limit)
{
    // The size first, so a huge file costs nothing; one byte past the limit
    // still catches a file that grew in between.
    if (QFileInfo(path).size() > limit) return std::nullopt;
    auto bytes = readFileStart(path, limit + 1);
    if (!bytes || bytes->size() > limit) return std::nullopt;
    return bytes;
}
