#pragma once
// Careful file access for the game's own data files, which anybody who can
// write the folder may have replaced by something odd.
#include <QByteArray>
#include <QString>

#include <optional>

// At most `limit` bytes from the start of a regular file. Pipes, devices and
// folders are never opened (so nothing can block); they read as nothing.
std::optional<QByteArray> readFileStart(const QString& path, qint64 limit);

// Replaces `path` in one step with a new regular file holding `bytes`: a
// temporary file beside it, written, flushed to disk and renamed over it. A
// symbolic link at `path` is itself replaced, its target is never written.
// On failure the old file is left as it was and `error` says why.
bool replaceFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Removes the temporary files of replaceFile() for `path` that an
// interrupted run left behind, when older than `minimumAgeSeconds`.
void removeStaleTemporaries(const QString& path, int minimumAgeSeconds);

// The whole of a regular file of at most `limit` bytes, read as
// readFileStart() reads; nothing when it is bigger (a bigger file is never
// read at all), not a regular file, or unreadable.
std::optional<QByteArray> readWholeFile(const QString& path, qint64 limit);
