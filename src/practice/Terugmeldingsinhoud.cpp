/*
 * Builds the feedback shown after an answer, without its widget. A right answer gets a praise word
 * that follows the exercise's place in the series; a wrong one gets "Bijna!" or "Nog niet!",
 * depending on how close the typed number was. The question keeps its innermost bracket marked,
 * the first step its left side, and every part is also joined into one spoken text.
 */
#include "practice/Terugmeldingsinhoud.h"

#include "practice/Oefening.h"

#include <algorithm>
#include <cstdlib>

const QStringList& Lofwoorden()
{
    static const QStringList woorden{QStringLiteral("Goed zo!"), QStringLiteral("Knap!"), QStringLiteral("Super!"),
                                     QStringLiteral("Prima!"), QStringLiteral("Top!")};
    return woorden;
}

Markering BinnensteHaakjes(const QString& som)
{
    const qsizetype sluit = som.indexOf(QLatin1Char(')'));
    if (sluit < 0) return {};
    // Searches backwards from the first closing bracket, so "(5 x (4 + 2))" gives begin 5, length
    // 7.
    const qsizetype open = som.lastIndexOf(QLatin1Char('('), sluit);
    if (open < 0) return {};
    return {open, sluit - open + 1};
}

namespace {

// A wrong number near the answer was nearly right: within 2, or a tenth of
// the answer. Anything else (a slip of the keys, nothing typed) is "not yet".
bool bijna(const QString& antwoord, int uitkomst)
{
    bool getal = false;
    const int n = antwoord.trimmed().toInt(&getal);
    // For an answer of 50 the margin is max(2, 5) = 5, so 45 to 55 counts as nearly right.
    return getal && std::abs(n - uitkomst) <= std::max(2, uitkomst / 10);
}

QString punten(int n)
{
    return QString::number(n) + (n == 1 ? QStringLiteral(" punt") : QStringLiteral(" punten"));
}

} // namespace

Terugmeldingsinhoud MaakTerugmelding(const Oefening& oefening, const QString& antwoord, bool juist, int erbij,
                                     int totaal, int volgnummer)
{
    Terugmeldingsinhoud t;
    t.juist = juist;
    if (juist) {
        // The words cycle: volgnummer 1 gives index 0, and 6 gives 5 % 5 = 0 again; values below 1
        // are treated as 1.
        t.woord = Lofwoorden().at(std::max(0, volgnummer - 1) % Lofwoorden().size());
        t.aanloop = QStringLiteral("Zo reken je het uit:");
    } else {
        t.woord = bijna(antwoord, oefening.Uitkomst) ? QStringLiteral("Bijna!") : QStringLiteral("Nog niet!");
        t.aanloop = QStringLiteral("Kijk even mee:");
    }
    t.vraag = Vraagtekst(oefening);
    t.inVraag = BinnensteHaakjes(t.vraag);
    t.stappen = Stapregels(oefening);
    // "7 - 2 = 5" marks {0, 5}; without " = " the mark is empty.
    if (!t.stappen.isEmpty()) t.inStap = {0, qMax<qsizetype>(0, t.stappen.first().indexOf(QStringLiteral(" = ")))};
    t.slot = QStringLiteral("Het juiste antwoord is ") + QString::number(oefening.Uitkomst) + QLatin1Char('.');
    t.erbij = erbij;
    t.punten = totaal;

    QStringList zinnen{t.woord};
    if (erbij) zinnen << QStringLiteral("Je krijgt er ") + punten(erbij) + QStringLiteral(" bij.");
    zinnen << t.aanloop;
    // Uses the steps' spoken form, each made a sentence.
    for (const QString& stap : Stapregels(oefening, true)) zinnen << stap + QLatin1Char('.');
    zinnen << t.slot;
    t.uitspraak = zinnen.join(QLatin1Char(' '));
    return t;
}
