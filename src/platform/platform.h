#pragma once
// The services the screens take from the system. Each screen gets a Platform
// handed in; the real implementations live beside this file, tests use the
// scripted ones in tests/platform/scripted.h.
#include <QByteArray>
#include <QFileInfo>
#include <QPixmap>
#include <QString>
#include <QUrl>

enum class MessageIcon { Information, Warning };
enum class MessageButtons { Ok, YesNo };

// Values as the message box gives them back.
constexpr int AnswerOk = 1;
constexpr int AnswerYes = 6;
constexpr int AnswerNo = 7;

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // text uses CR LF between lines; blocks until answered.
    virtual int message(const QString& text, const QString& title, MessageIcon icon,
                        MessageButtons buttons) = 0;
    // Empty text when the box is cancelled; the box takes at most
    // `maxLength` characters.
    virtual QString input(const QString& prompt, const QString& title, int maxLength = 32767) = 0;
};

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Uniform in [0, 1).
    virtual float next() = 0;
    virtual void reseed() = 0;
};

// The top-10 file's name in whichever folder keeps it.
inline QString scoreFileIn(const QString& folder)
{
    return folder + QStringLiteral("/scores1.dat");
}

// Where the game's files are. Decided once at start-up; every reader asks here.
class Paths {
public:
    virtual ~Paths() = default;
    // The folder holding Beeld, Geluid and Data.
    virtual QString dataFolder() const = 0;
    virtual QString currentFolder() const = 0;
    // The top-10 file that saves go to; its lock lies beside it.
    virtual QString scoreFile() const = 0;

    // The empty table laid out with the game's files.
    QString installedScoreFile() const { return scoreFileIn(dataFolder() + QStringLiteral("/Data")); }
    // Until the first save has made the score file, reads start from the installed table.
    QString scoreFileToRead() const
    {
        const QString file = scoreFile();
        return QFileInfo::exists(file) ? file : installedScoreFile();
    }
};

class Pictures {
public:
    virtual ~Pictures() = default;
    // The picture at `path` for a screen of device pixel ratio `ratio`: above
    // 1 the double-size "name@2x.ext" beside it when that one reads, so the
    // picture stays sharp; otherwise the file itself. A null pixmap when the
    // file is missing or unreadable.
    QPixmap load(const QString& path, qreal ratio = 1)
    {
        const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
        if (ratio > 1 && dot > path.lastIndexOf(QLatin1Char('/'))) {
            QPixmap sharp = read(path.left(dot) + QStringLiteral("@2x") + path.mid(dot));
            if (!sharp.isNull()) {
                sharp.setDevicePixelRatio(2);
                return sharp;
            }
        }
        return read(path);
    }

protected:
    // One file as it is; a null pixmap when it is missing or unreadable.
    virtual QPixmap read(const QString& path) = 0;
};

class EffectSound {
public:
    virtual ~EffectSound() = default;
    // Plays a WAV image held in memory and returns when it has finished.
    // An empty image plays nothing.
    virtual void playSync(const QByteArray& wav) = 0;
};

class MediaPlayer {
public:
    virtual ~MediaPlayer() = default;
    static constexpr int Stopped = 0;
    static constexpr int Playing = 2;
    virtual void setFileName(const QString& path) = 0;
    virtual void setPlayCount(int count) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    // 0 stopped, 2 playing, anything else a passing state.
    virtual int playState() = 0;
};

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual void open(const QUrl& url) = 0;
};

class ProgramEnd {
public:
    virtual ~ProgramEnd() = default;
    // Closes every window and stops the program.
    virtual void endNow() = 0;
};

struct Platform {
    Dialogs& dialogs;
    RandomSource& random;
    Paths& paths;
    Pictures& pictures;
    EffectSound& sound;
    MediaPlayer& player;
    LinkOpener& links;
    ProgramEnd& end;
};
