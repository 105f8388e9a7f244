#pragma once
// The services the screens take from the system. Each screen gets a Platform
// handed in; the real implementations live beside this file (but for Paths,
// whose choice of folders is the game's: AppPaths in scores/Bestandsindeling.h),
// tests use the scripted ones in tests/platform/scripted.h.
#include <QByteArray>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <iterator>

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
    // As input(), offering those of `choices` that start with what is typed
    // (case aside): choosing one, with a click or the arrow keys and Enter,
    // answers the box at once with it.
    virtual QString inputWithChoices(const QString& prompt, const QString& title, int maxLength,
                                     const QStringList& choices)
    {
        (void)choices;
        return input(prompt, title, maxLength);
    }
};

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Uniform in [0, 1).
    virtual float next() = 0;
    virtual void reseed() = 0;
};

// The names of the game's own folders and files, as the build lays them out
// beside the program and the package installs them; every reader takes them
// from here.
namespace Layout {
inline const QString Pictures = QStringLiteral("Beeld");
inline const QString Sounds = QStringLiteral("Geluid");   // effect sounds, and tunes in the current folder
inline const QString Data = QStringLiteral("Data");       // the help text and the empty top-10 table
inline const QString ScoreFile = QStringLiteral("scores1.dat");
inline const QString ProgressFile = QStringLiteral("voortgang.sqlite");   // beside the score file
inline const QString HelpFile = QStringLiteral("Help.txt");              // in Data
inline const QString HelpFileOpMaat = QStringLiteral("HelpOpMaat.txt");  // in Data, the help of "op maat"
} // namespace Layout

// The top-10 file's name in whichever folder keeps it.
inline QString scoreFileIn(const QString& folder)
{
    return folder + QLatin1Char('/') + Layout::ScoreFile;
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

    // A file of the game's folders Beeld, Geluid or Data (Layout).
    QString gameFile(const QString& folder, const QString& name) const
    {
        return dataFolder() + QLatin1Char('/') + folder + QLatin1Char('/') + name;
    }
    // The empty table laid out with the game's files.
    QString installedScoreFile() const { return scoreFileIn(dataFolder() + QLatin1Char('/') + Layout::Data); }
    // Until the first save has made the score file, reads start from the installed table.
    QString scoreFileToRead() const
    {
        const QString file = scoreFile();
        return QFileInfo::exists(file) ? file : installedScoreFile();
    }
};

class Pictures {
public:
    // The zooms at which the build draws each picture besides its own size,
    // as "name@1.5x.ext" beside "name.ext".
    static constexpr double Zooms[] = {1.5, 2, 2.5, 3, 4};

    virtual ~Pictures() = default;
    // The picture at `path` for `zoom` screen pixels per layout pixel (the
    // game's factor times the device pixel ratio): above 1 the smallest
    // drawing of at least that zoom that reads, so the picture is never an
    // enlargement of a smaller one; otherwise the file itself. Fitted
    // smoothly to `pixels` when that is given. A null pixmap when no file
    // reads.
    QPixmap load(const QString& path, double zoom = 1, const QSize& pixels = QSize())
    {
        QPixmap picture;
        for (const QString& file : drawings(path, zoom)) {
            picture = read(file);
            if (!picture.isNull()) break;
        }
        if (picture.isNull() || pixels.isEmpty() || picture.size() == pixels) return picture;
        // The picture itself as a label stretches it; a larger drawing is
        // only a little larger than needed, and a plain smooth fit of it
        // takes a fraction of the time.
        if (zoom <= 1)
            return QPixmap::fromImage(picture.toImage().scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        QImage drawing = picture.toImage();
        picture = QPixmap();
        // Premultiplied, the format the painter blends fastest.
        const bool clear = drawing.hasAlphaChannel();
        if (clear) drawing.convertTo(QImage::Format_ARGB32_Premultiplied);
        QImage fitted(pixels, clear ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        if (clear) fitted.fill(Qt::transparent);
        {
            QPainter painter(&fitted);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(fitted.rect(), drawing);
        }
        drawing = QImage();
        released();
        return QPixmap::fromImage(std::move(fitted));
    }

    // The files tried for `zoom`, best first.
    static QStringList drawings(const QString& path, double zoom)
    {
        QStringList files;
        const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
        if (zoom > 1 && dot > path.lastIndexOf(QLatin1Char('/'))) {
            const auto named = [&](double z) {
                return path.left(dot) + QLatin1Char('@') + QString::number(z) + QLatin1Char('x') + path.mid(dot);
            };
            for (double z : Zooms)
                if (z >= zoom - 1e-6) files << named(z);
            // Beyond the largest drawing, the largest is the least enlarged.
            if (files.isEmpty()) files << named(Zooms[std::size(Zooms) - 1]);
        }
        files << path;
        return files;
    }

protected:
    // One file as it is; a null pixmap when it is missing or unreadable.
    virtual QPixmap read(const QString& path) = 0;
    // A large drawing read for a smaller picture has been let go.
    virtual void released() {}
};

class EffectSound {
public:
    virtual ~EffectSound() = default;
    // Plays a WAV image held in memory and returns when it has finished.
    // An empty image plays nothing.
    virtual void playSync(const QByteArray& wav) = 0;
    // Starts it and returns at once; it plays on while the game goes on,
    // until it ends or the next sound starts.
    virtual void play(const QByteArray& wav) = 0;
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
