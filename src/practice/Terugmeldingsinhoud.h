#pragma once
// What the play area says after an answer in the "op maat" mode, without its
// widget: a short word of praise or comfort, the points, the worked solution
// as lines with the innermost bracket marked, and all of it as the voice
// reads it. Kind and short: a child reads it at a glance and goes on.
#include "practice/Oefeningswaarden.h"

#include <QString>
#include <QStringList>

// A stretch of a text: from `begin`, `lengte` characters.
struct Markering {
    qsizetype begin = 0;
    qsizetype lengte = 0;
    bool operator==(const Markering&) const = default;
};

struct Terugmeldingsinhoud {
    bool juist = false;
    QString woord;            // in large letters: "Goed zo!", "Bijna!"
    QString aanloop;          // before the steps: "Kijk even mee:"
    QString vraag;            // the sum as the question shows it
    Markering inVraag;        // its innermost bracket, the brackets with it
    QStringList stappen;      // "7 - 2 = 5", innermost bracket first
    Markering inStap;         // the same bracket's sum in the first step
    QString slot;             // "Het juiste antwoord is 11."
    int erbij = 0;            // the points this answer earned
    int punten = 0;           // the series' points now
    QString uitspraak;        // everything, as the voice reads it

    // The earned points as shown: "+3"; empty after a wrong answer.
    QString Erbij() const { return erbij ? QStringLiteral("+%1").arg(erbij) : QString(); }
};

// The words of praise, one after another through a series.
const QStringList& Lofwoorden();

// The feedback on `oefening`, answered `antwoord` (as typed), the
// `volgnummer`th exercise of its series.
Terugmeldingsinhoud MaakTerugmelding(const Oefening& oefening, const QString& antwoord, bool juist, int erbij,
                                     int punten, int volgnummer);

// The innermost bracket of a sum, the leftmost of several: the pair that the
// first closing bracket closes, which the worked solution works out first.
// Empty when the text holds no pair.
Markering BinnensteHaakjes(const QString& som);
