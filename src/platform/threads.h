#pragma once
#include <QDeadlineTimer>
#include <QObject>
#include <QThread>

// Waits at most `ms` for a worker thread that may be held up by the network.
// One still running then ends with the program and deletes itself when it
// finishes, so ending never waits for a server.
inline void releaseThread(QThread* thread, int ms)
{
    if (thread->wait(QDeadlineTimer(ms))) {
        delete thread;
        return;
    }
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    if (thread->isFinished()) delete thread;
}
