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

// Reads records into positions 1, 2, ... in file order; later positions keep
// what they held. Records after the tenth are ignored. Returns how many were read.
int LeesTabel(const QByteArray& bestand, Top10& tabel);
QByteArray SchrijfTabel(const Top10& tabel);

// Places the score when it beats the tenth entry, below equal scores.
// Score and level are taken as the leading number of their texts.
void PlaatsScore(Top10& tabel, const QString& naam, const QString& scoretekst,
                 const QString& niveautekst);

QString Getaltekst(double getal);
double LeidendGetal(const QString& tekst);
QString Rij(const Top10& tabel, int rang);   // rang 1..10
QStringList Rijen(const Top10& tabel);

// The file on disk. A missing or unreadable file reads as no records.
int LeesScorebestand(const QString& pad, Top10& tabel);
// Replaces the file in one step (a new file renamed over the old one), so a
// failure leaves the old table whole. Creates the folder when it is missing.
bool BewaarScorebestand(const QString& pad, const Top10& tabel);

QString Scorepad(const QString& programmamap);
