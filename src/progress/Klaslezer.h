#pragma once
// The class table's rows, counted on a thread of their own: a school's year
// of answers takes seconds to replay, and the window must answer meanwhile.
// A newer request replaces one in progress, which stops between children;
// only the newest one's rows are handed over, on the thread that asked.
#include "progress/Voortgangscijfers.h"

#include <QDateTime>
#include <QObject>
#include <QVector>

#include <memory>

class QThread;

class Klaslezer : public QObject {
    Q_OBJECT
public:
    // `databank`: the window's file or server, opened on the thread afresh.
    explicit Klaslezer(const QString& databank, QObject* ouder = nullptr);
    // Waits at most Stopwachttijd ms for a count under way, which stops at
    // the next child; one held up by a server or a slow disk ends with the program.
    ~Klaslezer() override;
    static constexpr int Stopwachttijd = 1000;

    void Lees(const QDateTime& nu, const Filter& filter);
    // Waits for the newest request's rows and hands them over now; false
    // when they did not come within `ms`.
    bool Wacht(int ms);

    // Hands over the newest request's rows once they are there (Gelezen).
    void Afleveren();

    struct Staat;

signals:
    // The class's rows, and why there are none when reading failed (else empty).
    void Gelezen(const QVector<Klasrij>& rijen, const QString& melding);

private:
    std::shared_ptr<Staat> staat;
    QThread* draad;
    bool bezig = false;   // a request whose rows have not been handed over yet
};
