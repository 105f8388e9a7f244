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
