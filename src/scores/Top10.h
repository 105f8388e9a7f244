#pragma once
// The top-10 table, its score file and the ranking rule.
//
// File: ten lines "name",score,level each ended by CR LF, Windows-1252.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>

struct Top10 {
    // Index 0 is rank 1, the best entry.
    std::array<QString, 10> Namen;
    std::array<double, 10> Scores{};
    std::array<double, 10> Niveaus{};
};

// What is read of a score file at most: ten records of sane names take a
// few hundred bytes, and any number the table can hold fits a field. Names
// are cut to MaxNaam on the way in and on write, so ten records of the
// longest names and numbers still fit in MaxBestand.
constexpr qsizetype MaxBestand = 16 * 1024;
constexpr qsizetype MaxNaam = 255;
constexpr qsizetype MaxGetal = 400;
// A record: two quotes, two commas and CR LF around the three fields.
static_assert(10 * (MaxNaam + 2 * MaxGetal + 6) <= MaxBestand);

// Reads records into positions 1, 2, ... in file order; later positions keep
// what they held. Records after the tenth are ignored, longer fields are cut.
// Returns how many were read.
int LeesTabel(const QByteArray& bestand, Top10& tabel);
QByteArray SchrijfTabel(const Top10& tabel);

// Places the score when it beats the tenth entry, below equal scores; the
// name is cut to MaxNaam characters.
// Score and level are taken as the leading number of their texts.
// Returns the rank it took, 1 to 10, or 0 when it took none.
int PlaatsScore(Top10& tabel, const QString& naam, const QString& scoretekst,
                const QString& niveautekst);

// A whole series' total, as the "op maat" mode enters it: the child (by name,
// case aside, as the progress records match it) keeps one place for it. With
// no row of that name the ranking rule above applies. Otherwise only a total
// above the child's best row counts: that row leaves the table and the new one
// is placed by the same rule, so one child's series never push another child
// out and never add a row of their own. Rows of the same name below the best
// (left by the free mode, which enters every right answer) stay as they are.
// Returns the rank it took, 1 to 10, or 0 when it took none.
int PlaatsReeksscore(Top10& tabel, const QString& naam, const QString& scoretekst,
                     const QString& niveautekst);

QString Getaltekst(double getal);
double LeidendGetal(const QString& tekst);
QString Rij(const Top10& tabel, int rang);   // rang 1..10
QStringList Rijen(const Top10& tabel);

// The file on disk, its first MaxBestand bytes. A missing or unreadable file,
// one that is not a regular file, or a link out of its folder reads as no
// records.
int LeesScorebestand(const QString& pad, Top10& tabel);
// Replaces the file in one step (a new file renamed over the old one, a link
// included), so a failure leaves the old table whole and no link target is
// ever written. Creates the folder when it is missing; `fout` says why a save failed.
bool BewaarScorebestand(const QString& pad, const Top10& tabel, QString* fout = nullptr);

