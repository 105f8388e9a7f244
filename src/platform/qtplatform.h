#pragma once
// The real platform services on Qt.
#include "platform/platform.h"

#include <functional>
#include <random>

class QRect;
class QSize;

// Where a box with this frame size stands: centred over `over`, moved as
// little as needed to lie inside `available`, its top left corner first.
QRect boxPlace(const QSize& frame, const QRect& over, const QRect& available);

// Boxes open centred over the window they belong to and inside the screen.
class QtDialogs : public Dialogs {
public:
    // The game's factor: the boxes' text and icons grow with it.
    double scale = 1;

    int message(const QString& text, const QString& title, MessageIcon icon,
                MessageButtons buttons) override;
    QString input(const QString& prompt, const QString& title, int maxLength = 32767) override;
    QString inputWithChoices(const QString& prompt, const QString& title, int maxLength,
                             const QStringList& choices) override;
};

// Reseeding mixes the clock into a strong engine, so two calls within one
// clock tick still give different draws.
class StdRandom : public RandomSource {
public:
    StdRandom();
    float next() override;
    void reseed() override;

private:
    std::mt19937 engine;
    std::random_device device;
};

// True when the folder's permissions let this program create and replace
// files in it, for every account that shares it (not sticky).
bool folderAcceptsSaves(const QString& folder);

// The player's own data folder; empty when the account has no home.
QString playerFolder();

// The name of the computer account the program runs under; empty when unknown.
QString accountName();

// Asks where to save a file; empty when cancelled.
QString chooseSaveFile(const QString& title, const QString& suggestion, const QString& filter);

class QtPictures : public Pictures {
public:
    // The game's pictures are a few hundred KB; a file above this is taken
    // for missing and never read.
    static constexpr qint64 MaxBytes = 8 << 20;

protected:
    QPixmap read(const QString& path) override;
    // Hands the freed memory of a large drawing back to the system, so the
    // game does not keep it for the rest of the run.
    void released() override;
};

class DesktopLinks : public LinkOpener {
public:
    void open(const QUrl& url) override;
};

class QtProgramEnd : public ProgramEnd {
public:
    explicit QtProgramEnd(std::function<void()> silence) : silence(std::move(silence)) {}
    void endNow() override;

private:
    std::function<void()> silence;
};
