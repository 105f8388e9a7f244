#pragma once
// Logout, kill and Ctrl+C (SIGHUP, SIGTERM, SIGINT) arrive as a Qt signal on
// the user-interface thread, so the program can end as it always does: music
// stopped, device closed, no save cut in half. A save runs to its end on the
// UI thread before the event loop sees the request.
#include <QObject>

class QSocketNotifier;

class EndSignals : public QObject {
    Q_OBJECT
public:
    // Catches the signals from now on, before Qt or any window exists; one
    // that arrives early is kept for the watcher. Call first thing in main.
    static void install();
    // True once one of the signals has arrived.
    static bool arrived();

    // While one of these lives on any thread, and ending at once was
    // allowed, a signal ends the process at once (_exit) instead of asking
    // the event loop, which waits for the call in progress. For calls that
    // only read and may wait on something outside the program (a server, a
    // file), in a program that has nothing of its own to save: the progress
    // window and the export.
    class Blocking {
    public:
        Blocking();
        ~Blocking();
        Blocking(const Blocking&) = delete;
        Blocking& operator=(const Blocking&) = delete;
    };
    // `always`: every signal ends the process at once, also outside a
    // Blocking (a program without an event loop: the export).
    static void allowEndAtOnce(bool always = false);

    // While one lives, what is typed on the terminal on standard input is not
    // shown (a PIN); a signal that ends the process at once puts the
    // terminal back as it was first.
    class HiddenTyping {
    public:
        HiddenTyping();
        ~HiddenTyping();
        HiddenTyping(const HiddenTyping&) = delete;
        HiddenTyping& operator=(const HiddenTyping&) = delete;
    };

    // The watcher; installs the handlers if install() was not called. A
    // signal that arrived before it existed is reported once the event loop runs.
    explicit EndSignals(QObject* parent = nullptr);
    ~EndSignals() override;

signals:
    void requested();

private:
    void readPipe();
    QSocketNotifier* notifier_ = nullptr;
};
