#pragma once
// The real platform services on Qt.
#include "platform/platform.h"

#include <functional>
#include <random>

class QtDialogs : public Dialogs {
public:
    int message(const QString& text, const QString& title, MessageIcon icon,
                MessageButtons buttons) override;
    QString input(const QString& prompt, const QString& title) override;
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

class AppPaths : public Paths {
public:
    QString programFolder() const override;
    QString currentFolder() const override;
};

class QtPictures : public Pictures {
public:
    QPixmap load(const QString& path) override;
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
