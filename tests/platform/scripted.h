#pragma once
// Scripted stand-ins for the platform services: they answer from queues that
// a test fills and record every call, so a test can drive a screen headless.
#include "platform/platform.h"
#include "platform/speech.h"

#include <QDir>
#include <QQueue>
#include <QStringList>
#include <QVector>

#include <vector>

struct ShownMessage {
    QString text;
    QString title;
    MessageIcon icon;
    MessageButtons buttons;
};

class ScriptedDialogs : public Dialogs {
public:
    QQueue<int> answers;        // message box answers; OK when empty
    QQueue<QString> inputs;     // input box answers; cancel (empty) when empty
    QVector<ShownMessage> messages;
    QStringList prompts;
    QStringList promptTitles;
    std::function<void(const ShownMessage&)> onMessage; // runs while the box is "open"
    std::function<void()> onInput;

    int message(const QString& text, const QString& title, MessageIcon icon,
                MessageButtons buttons) override {
        messages.push_back({text, title, icon, buttons});
        if (onMessage) onMessage(messages.back());
        if (!answers.isEmpty()) return answers.dequeue();
        return buttons == MessageButtons::Ok ? AnswerOk : AnswerNo;
    }
    QString input(const QString& prompt, const QString& title, int maxLength) override {
        prompts << prompt;
        promptTitles << title;
        if (onInput) onInput();
        // The box takes no more than that, whatever is typed or pasted.
        return inputs.isEmpty() ? QString() : inputs.dequeue().left(maxLength);
    }
    QStringList choicesOffered;   // the last box's choices
    QString inputWithChoices(const QString& prompt, const QString& title, int maxLength,
                             const QStringList& choices) override {
        choicesOffered = choices;
        return input(prompt, title, maxLength);
    }
};

// Gives the queued values, then repeats `fallback`.
class ScriptedRandom : public RandomSource {
public:
    QQueue<float> values;
    float fallback = 0.5f;   // mid-range draws; a test that needs a given exercise queues its own
    int reseeds = 0;
    int draws = 0;
    float next() override {
        ++draws;
        return values.isEmpty() ? fallback : values.dequeue();
    }
    void reseed() override { ++reseeds; }
    // The value that makes a draw from 1..n give k.
    static float forDraw(int k, int n) { return (k - 0.5f) / float(n); }
};

class FixedPaths : public Paths {
public:
    QString program = QDir::currentPath();   // holds Beeld, Geluid and Data
    QString current = QDir::currentPath();
    QString scores;                          // the score file; empty: the one in program's Data
    QString dataFolder() const override { return program; }
    QString currentFolder() const override { return current; }
    QString scoreFile() const override { return scores.isEmpty() ? installedScoreFile() : scores; }
};

// Loads for real, and remembers what was asked for.
class RecordingPictures : public Pictures {
public:
    QStringList loaded;         // every file read, double-size ones included
protected:
    QPixmap read(const QString& path) override {
        loaded << path;
        return QPixmap(path);
    }
};

class RecordingSound : public EffectSound {
public:
    QVector<QByteArray> played;
    std::function<void()> whilePlaying;
    QVector<QByteArray> started;   // by play(), which does not wait
    void playSync(const QByteArray& wav) override {
        played.push_back(wav);
        if (whilePlaying) whilePlaying();
    }
    void play(const QByteArray& wav) override { started.push_back(wav); }
};

// Follows every command at once, unless a test forces a passing state.
class ScriptedPlayer : public MediaPlayer {
public:
    QStringList log;            // "FileName=...", "PlayCount=20", "Play", "Stop"
    QString fileName;
    int playCount = 20;
    int state = Stopped;
    void setFileName(const QString& path) override { fileName = path; log << "FileName=" + path; }
    void setPlayCount(int count) override { playCount = count; log << QString("PlayCount=%1").arg(count); }
    void play() override { state = Playing; log << "Play"; }
    void stop() override { state = Stopped; log << "Stop"; }
    int playState() override { return state; }
};

class RecordingLinks : public LinkOpener {
public:
    QVector<QUrl> opened;
    void open(const QUrl& url) override { opened.push_back(url); }
};

class RecordingEnd : public ProgramEnd {
public:
    int ends = 0;
    void endNow() override { ++ends; }
};

// All scripted services in one place, with the Platform view of them.
struct ScriptedPlatform {
    ScriptedDialogs dialogs;
    ScriptedRandom random;
    FixedPaths paths;
    RecordingPictures pictures;
    RecordingSound sound;
    ScriptedPlayer player;
    RecordingLinks links;
    RecordingEnd end;
    Platform platform{dialogs, random, paths, pictures, sound, player, links, end};
};

// Records what would have been said; available unless a test says otherwise.
class ScriptedSpeech : public Speech {
public:
    bool voice = true;
    QStringList said;           // every text handed to say()
    int stops = 0;
    double rate = DefaultSpeechRate;
    bool speaking = false;      // a sentence started and not yet stopped
    QString reason;             // the problem a lost voice gives
    std::vector<std::function<void()>> losing;
    bool available() const override { return voice; }
    void whenLost(std::function<void()> lost) override { losing.push_back(std::move(lost)); }
    QString problem() const override { return reason.isEmpty() ? Speech::problem() : reason; }
    // As a service that fails during the game.
    void lose(const QString& why)
    {
        voice = false;
        reason = why;
        for (const auto& lost : std::exchange(losing, {})) lost();
    }
    void say(const QString& text) override {
        if (!voice) return;
        said << text;
        speaking = true;
    }
    void stop() override {
        ++stops;
        speaking = false;
    }
    void setRate(double r) override { rate = r; }
};
