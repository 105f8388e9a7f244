#pragma once
// What the progress window and the CSV export read, and the one change they
// make: wiping a child's answers. Reads never create the database.
#include "progress/Antwoordrecord.h"
#include "progress/Voortgangsbestand.h"
#include "progress/Voortgangscijfers.h"

#include <QElapsedTimer>
#include <QVector>

class QIODevice;

struct Kindnaam {
    QString naam;
    QDate laatsteDag;   // local date of the child's last answer
};

class Voortgangsopslag {
public:
    explicit Voortgangsopslag(const QString& pad);

    bool Open();
    const Voortgangsbestand& Bestand() const { return bestand; }

    // Every child's name, in alphabetical order. A failure leaves it empty
    // and Bestand() saying why.
    QVector<Kindnaam> Kinderen();
    // One child's answers from `vanaf` (invalid: all), oldest first.
    QVector<Antwoordrecord> Antwoorden(const QString& naam, const QDateTime& vanaf = {});
    // Every child with its totals and the direction of its last weeks before `nu`.
    QVector<Klasrij> Klas(const QDateTime& nu);
    // The header and the answers (one child's when naam is not null), oldest first.
    bool SchrijfCsv(QIODevice& uit, const QString& naam = {});
    // Wipes a child's answers so that they cannot be read back from the file
    // either; the number wiped, or -1.
    int WisKind(const QString& naam);

private:
    Voortgangsbestand bestand;
    QElapsedTimer onbereikbaar;   // since a server could not be reached
};
