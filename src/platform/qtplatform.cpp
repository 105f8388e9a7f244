#include "platform/qtplatform.h"

#include "platform/files.h"
#include "platform/fonts.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>
#include <QGridLayout>
#include <QSpacerItem>
#include <chrono>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
// Message texts carry CR LF; the toolkit wants plain line feeds.
QString forDisplay(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

bool fillsScreen(const QWidget* window)
{
    return window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

// Places a box over its owner and keeps it on the screen. Qt centres a box
// over its owner as the owner stands when the box opens; at start the name
// prompt opens while the window manager is still maximising the main
// screen, and so could land in a corner with its title bar off the screen.
class BoxPlacement : public QObject {
public:
    BoxPlacement(QDialog* box, QWidget* owner) : QObject(box), box(box), owner(owner)
    {
        box->adjustSize();
        box->move(place().topLeft());
        box->installEventFilter(this);
        // The window manager frames a box without telling it: until then,
        // for at most two seconds, it is looked at every 20 ms.
        settling.setInterval(20);
        connect(&settling, &QTimer::timeout, this, [this] { follow(); });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            shown.start();
            settling.start();
            follow();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            follow();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QRect place() const
    {
        QScreen* screen = owner ? owner->screen() : box->screen();
        if (!screen) return box->frameGeometry();
        const QRect available = screen->availableGeometry();
        // A maximised owner fills the available area, whatever its geometry
        // says while it is being maximised.
        QRect over = owner && owner->isVisible() && !fillsScreen(owner) ? owner->frameGeometry() & available : available;
        if (over.isEmpty()) over = available;
        // The box's own frame once the window manager has framed it; before
        // that, as thick as its owner's.
        QMargins frame;
        if (QWindow* handle = box->windowHandle(); handle && box->isVisible()) frame = handle->frameMargins();
        if (frame.isNull() && owner && owner->windowHandle()) frame = owner->windowHandle()->frameMargins();
        return boxPlace(box->size().grownBy(frame), over, available);
    }

    void follow()
    {
        if (!box->isVisible() || following) return;
        QWindow* handle = box->windowHandle();
        const bool framed = handle && !handle->frameMargins().isNull();
        // Until framed, kept where it belongs at its present size, the last
        // time with its own frame; later on only brought back inside the screen.
        const bool placing = settling.isActive();
        if (placing && (framed || shown.hasExpired(2000))) settling.stop();
        const QRect wanted = place();
        const QRect available = box->screen() ? box->screen()->availableGeometry() : wanted;
        if (placing ? box->frameGeometry() == wanted : available.contains(box->frameGeometry())) return;
        following = true;
        box->move(wanted.topLeft());
        following = false;
    }

    QDialog* box;
    QPointer<QWidget> owner;
    QTimer settling;
    QElapsedTimer shown;
    bool following = false;
};

// The window a box belongs to: the active one; else, at start, before the
// window manager has activated it, the game's maximised screen.
QWidget* boxOwner()
{
    if (QWidget* active = QApplication::activeWindow()) return active;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && fillsScreen(window)) return window;
    return nullptr;
}
}

QRect boxPlace(const QSize& frame, const QRect& over, const QRect& available)
{
    QRect place(QPoint(), frame);
    place.moveCenter(over.center());
    // Inside the available area; a box larger than it shows its title bar
    // and its left edge.
    place.moveLeft(std::max(available.left(), std::min(place.left(), available.right() + 1 - place.width())));
    place.moveTop(std::max(available.top(), std::min(place.top(), available.bottom() + 1 - place.height())));
    return place;
}

int QtDialogs::message(const QString& text, const QString& title, MessageIcon icon,
                       MessageButtons buttons)
{
    QMessageBox box(icon == MessageIcon::Information ? QMessageBox::Information
                                                      : QMessageBox::Warning,
                    title, forDisplay(text), QMessageBox::NoButton, boxOwner());
    if (scale != 1) {
        box.setFont(scaledFont(QApplication::font(), scale));
        // Wide enough for its longest line: the box would wrap a large text
        // at a fixed width of its own.
        int breedste = 0;
        const QFontMetrics maat(box.font());
        for (const QString& regel : forDisplay(text).split(QLatin1Char('\n')))
            breedste = std::max(breedste, maat.horizontalAdvance(regel));
        if (auto* rooster = qobject_cast<QGridLayout*>(box.layout()))
            rooster->addItem(new QSpacerItem(breedste + int(80 * scale), 0, QSizePolicy::Minimum), rooster->rowCount(),
                             0, 1, rooster->columnCount());
    }
    if (buttons == MessageButtons::YesNo) {
        box.addButton(QMessageBox::Yes);
        box.addButton(QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.addButton(QMessageBox::Ok);
    }
    new BoxPlacement(&box, box.parentWidget());
    const int answer = box.exec();
    if (answer == QMessageBox::Yes) return AnswerYes;
    if (answer == QMessageBox::No) return AnswerNo;
    return AnswerOk;
}

QString QtDialogs::input(const QString& prompt, const QString& title, int maxLength)
{
    QInputDialog box(boxOwner());
    if (scale != 1) box.setFont(scaledFont(QApplication::font(), scale));
    box.setWindowTitle(title);
    box.setLabelText(forDisplay(prompt));
    box.setInputMode(QInputDialog::TextInput);
    if (auto* tekstvak = box.findChild<QLineEdit*>()) tekstvak->setMaxLength(maxLength);
    new BoxPlacement(&box, box.parentWidget());
    if (box.exec() != QDialog::Accepted) return {};
    return box.textValue();
}

QString QtDialogs::inputWithChoices(const QString& prompt, const QString& title, int maxLength,
                                    const QStringList& choices)
{
    if (choices.isEmpty()) return input(prompt, title, maxLength);
    QInputDialog box(boxOwner());
    if (scale != 1) box.setFont(scaledFont(QApplication::font(), scale));
    box.setWindowTitle(title);
    box.setLabelText(forDisplay(prompt));
    box.setInputMode(QInputDialog::TextInput);
    auto* tekstvak = box.findChild<QLineEdit*>();
    if (tekstvak) {
        tekstvak->setMaxLength(maxLength);
        auto* voorstel = new QCompleter(choices, tekstvak);
        voorstel->setCaseSensitivity(Qt::CaseInsensitive);
        voorstel->setFilterMode(Qt::MatchStartsWith);
        voorstel->setCompletionMode(QCompleter::PopupCompletion);
        voorstel->setMaxVisibleItems(8);
        if (scale != 1) voorstel->popup()->setFont(scaledFont(QApplication::font(), scale));
        tekstvak->setCompleter(voorstel);
        // A name chosen is the answer: no further Enter or "OK".
        QObject::connect(voorstel, qOverload<const QString&>(&QCompleter::activated), &box, [&box](const QString& naam) {
            box.setTextValue(naam);
            box.accept();
        });
    }
    new BoxPlacement(&box, box.parentWidget());
    if (box.exec() != QDialog::Accepted) return {};
    return box.textValue();
}

StdRandom::StdRandom()
{
    reseed();
}

float StdRandom::next()
{
    // 24 random bits give every float in [0, 1) on a 2^-24 grid; never 1.
    return float(engine() >> 8) * (1.0f / 16777216.0f);
}

void StdRandom::reseed()
{
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::seed_seq seq{std::uint32_t(now), std::uint32_t(std::uint64_t(now) >> 32),
                      std::uint32_t(device()), std::uint32_t(engine())};
    engine.seed(seq);
}

bool folderAcceptsSaves(const QString& folder)
{
    // Judged by the folder's own permissions, never by a trial write: a
    // passing problem (a full disk) must not decide where a whole run's
    // scores go. A save makes a new file and renames it over the old one,
    // so the folder must take new entries; the file itself need not be ours.
#ifdef Q_OS_UNIX
    struct stat info;
    const QByteArray name = QFile::encodeName(folder);
    if (::stat(name.constData(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    // Sticky (like /tmp): one account may not replace another's file there.
    if (info.st_mode & S_ISVTX) return false;
    // access() knows read-only mounts and access lists.
    if (::access(name.constData(), W_OK | X_OK) != 0) return false;
    // Root passes every check; the folder's own bits still say what it is for.
    if (::geteuid() == 0) return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    return true;
#else
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
#endif
}

QString playerFolder()
{
#ifdef Q_OS_UNIX
    // Without a home the standard folder would become one under "/".
    if (qEnvironmentVariableIsEmpty("HOME") && qEnvironmentVariableIsEmpty("XDG_DATA_HOME")) return {};
#endif
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString accountName()
{
    for (const char* name : {"USER", "LOGNAME", "USERNAME"}) {
        const QString account = qEnvironmentVariable(name);
        if (!account.isEmpty()) return account;
    }
    return {};
}

QString chooseSaveFile(const QString& title, const QString& suggestion, const QString& filter)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), title,
                                        QDir::home().filePath(suggestion), filter);
}

QPixmap QtPictures::read(const QString& path)
{
    // The bytes are read here, so that a pipe or a huge file in the picture's
    // place is a missing picture; the decoder then tells the format by them.
    QPixmap picture;
    if (const auto bytes = readWholeFile(path, MaxBytes)) picture.loadFromData(*bytes);
    return picture;
}

void QtPictures::released()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void DesktopLinks::open(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}

void QtProgramEnd::endNow()
{
    if (silence) silence();
    QApplication::closeAllWindows();
    QCoreApplication::exit(0);
}
