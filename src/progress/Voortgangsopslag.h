#pragma once
// What the progress window and the CSV export read, and the one change they
// make: wiping a child's answers. Reads never create the database.
#include "practice/Antwoordrecord.h"
#include "progress/Voortgangsbestand.h"
#include "progress/Voortgangscijfers.h"

#include <QElapsedTimer>
#include <QVector>

#include <functional>

class QSqlError;

struct Kindnaam {
    QString naam;
    QDate laatsteDag;   // local date of the child's last answer
    qint64 laatsteMs = 0;   // its moment, ms since 1970 UTC
};

class Voortgangsopslag {
public:
    explicit Voortgangsopslag(const QString& pad);

    bool Open();
    const Voortgangsbestand& Bestand() const { return bestand; }

    // Every child's name, in Dutch alphabetical order (case aside, Ł with L),
    // the name given without typing last; names that differ only in case are
    // one child. A failure leaves it empty and Bestand() saying why.
    QVector<Kindnaam> Kinderen();
    // The names as recorded that are `naam` but for case; empty when none or on failure.
    QStringList Spellingen(const QString& naam);
    // One child's answers (every spelling of its name) from `vanaf` (invalid: all), oldest first.
    QVector<Antwoordrecord> Antwoorden(const QString& naam, const QDateTime& vanaf = {});
    // Every child with its figures over the answers `filter` lets through, and the
    // direction of its last weeks before `nu`; a child with none there has a row of zeros.
    // Asked between children, `doorgaan` may stop it: then it gives nothing.
    QVector<Klasrij> Klas(const QDateTime& nu, const Filter& filter = {}, const std::function<bool()>& doorgaan = {});
    // One child's answers (every spelling) that `filter` lets through, oldest
    // first, as numbers only: what the class view and practice need, read
    // through the index on the name without the texts. False on a failure.
    bool LeesGetallen(const QStringList& spellingen, const Filter& filter,
                      const std::function<void(const Reeksstap& stap, int soort, bool goed)>& per);
    // Per item (kind and level), over every child's answers among the last LaatsteVoorTijden in
    // the file: the number of right answers taking more than 0 s and at most 600 s, and the time
    // within which nine in ten of them came (the ceil(0.9 n)-th shortest). What practice sets its
    // time limits from. False on a failure; true, with nothing handed over, when nothing is
    // recorded yet.
    static constexpr int LaatsteVoorTijden = 20000;
    bool LeesJuisteTijden(const std::function<void(int soort, int niveau, int aantal, double p90)>& per);
    // The time limits the game scores answers with, from those times (the
    // start values when nothing can be read): the window's chances are the game's.
    Opmaat::Tijdslimieten Limieten();
    // Every answer (one child's, every spelling, when naam is not null), oldest first, each handed
    // to `per` until it returns false. True when all were handed over, also when nothing is
    // recorded yet or no child has that name; false on a failure (Bestand() says why) or a stop.
    bool LeesAntwoorden(const std::function<bool(const Antwoordrecord&)>& per, const QString& naam = {});
    // Wipes a child's answers (every spelling) so that they cannot be read back from the file
    // either; the number wiped, or -1.
    int WisKind(const QString& naam);
    // The answers the server refused for their content, set aside in the
    // local file where they waited (`lokaal`), named for the adult at the
    // window; empty when there are none.
    static QString OpzijMelding(const QString& lokaal);
    // Whether two spellings can be joined here: a local file that may be
    // written (the window's role on a server may only read).
    bool KanSamenvoegen() const;
    // Puts every answer of `van` (every spelling) under the name `naar`, as
    // one child, and notes it in the table `samenvoeging` (when, from, to, the
    // account, how many). Every answer is kept. The number moved, or -1.
    int VoegSamen(const QString& van, const QString& naar);

private:
    bool teWachten() const;              // the server is out of reach or busy
    void mislukt(const QSqlError& fout);
    // The answers of `namen` (nullptr: everyone) from `vanaf` (invalid: all), oldest first.
    bool lees(const QStringList* namen, const QDateTime& vanaf, const std::function<bool(const Antwoordrecord&)>& per);

    Voortgangsbestand bestand;
    QElapsedTimer sindsMislukt;   // since the server was out of reach or busy
};
