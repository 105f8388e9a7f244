#pragma once
// The one writer of the progress records: every judged answer goes into the
// database, in a transaction of its own, before its message box appears.
// It never throws and never asks anything: a failure gives one line on
// standard error per run, and the answers that could not be written wait in
// memory for the next try (at the next answer and at the end); what still
// waits at the end can go to another file.
// With a school's server the file is where answers wait to be sent: a
// Voortgangszender takes them there off the screen's thread.
#include "practice/Antwoordrecord.h"
#include "progress/Voortgangsbestand.h"
#include "progress/Voortgangszender.h"

#include <QVector>
#include <memory>

class QSqlQuery;

class Voortgangsrecorder {
public:
    // The database is opened at the first answer, so a start costs nothing.
    // server: a postgresql:// address, or empty; sending starts at once.
    Voortgangsrecorder(const QString& pad, const QString& account, const QString& server = {});
    ~Voortgangsrecorder();

    // True when this answer and every one waiting before it are on disk.
    bool Bewaar(const Antwoordrecord& antwoord);
    // Writes what waits; true when nothing waits any more.
    bool BewaarWachtend();
    // Writes what waits into the file at `pad` instead (kept there only);
    // true when nothing waits any more.
    bool BewaarIn(const QString& pad);
    int Wachtend() const { return int(wachtend.size()); }
    // The file in the player's own folder where BewaarIn() parked answers of
    // an earlier run: they come back into this recorder's file (and so to
    // the server) the first time it takes answers, each once. Told on
    // standard error only when that fails.
    void HaalTerugUit(const QString& pad) { geparkeerd = pad; }
    // Once per run, the Dutch text for the adult when the file is there but
    // this account may not write it; empty otherwise.
    QString Melding();
    // The database as far as this run has found it.
    const Voortgangsbestand& Bestand() const { return bestand; }
    // The sender, when a server is set.
    Voortgangszender* Zender() const { return zender.get(); }

    static constexpr int MaxWachtend = 1000;

private:
    bool Open();
    void Meld(const QString& reden);
    void HaalGeparkeerdTerug();

    Voortgangsbestand bestand;
    QString account;
    std::unique_ptr<QSqlQuery> invoegen;
    QVector<Antwoordrecord> wachtend;
    bool gemeld = false;
    bool getoond = false;
    QVariant verzonden;       // what a new row's column verzonden gets (Voortgangsbestand::Wacht, ...)
    QString geparkeerd;       // HaalTerugUit()
    std::unique_ptr<Voortgangszender> zender;   // last, so it goes first: its thread also uses the file
};
