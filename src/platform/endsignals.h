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
    explicit EndSignals(QObject* parent = nullptr);
    ~EndSignals() override;

signals:
    void requested();

private:
    void readPipe();
    QSocketNotifier* notifier_ = nullptr;
};
