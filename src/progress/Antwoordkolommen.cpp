#include "progress/Antwoordkolommen.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <iterator>

namespace {

// An empty text is bound as text, never as NULL.
QVariant tekst(const QString& t)
{
    return t.isNull() ? QString(QLatin1String("")) : t;
}

struct Kolom {
    const char* naam;
    QVariant (*waarde)(const Antwoordrecord&);
    void (*lees)(Antwoordrecord&, const QVariant&);
};

// utc_ms orders and filters; the record keeps the time from its own text,
// which holds the child's offset from UTC.
const Kolom Kolommen[] = {
    {"id", [](const Antwoordrecord& a) { return QVariant(a.id); },
     [](Antwoordrecord& a, const QVariant& v) { a.id = v.toString(); }},
    {"utc_ms", [](const Antwoordrecord& a) { return QVariant(a.tijdstip.toMSecsSinceEpoch()); },
     [](Antwoordrecord&, const QVariant&) {}},
    // Local time with its offset, so the child's own day and hour stay readable.
    {"tijdstip",
     [](const Antwoordrecord& a) {
         return QVariant(a.tijdstip.toOffsetFromUtc(a.tijdstip.offsetFromUtc()).toString(Qt::ISODateWithMs));
     },
     [](Antwoordrecord& a, const QVariant& v) { a.tijdstip = QDateTime::fromString(v.toString(), Qt::ISODateWithMs); }},
    {"naam", [](const Antwoordrecord& a) { return tekst(a.naam); },
     [](Antwoordrecord& a, const QVariant& v) { a.naam = v.toString(); }},
    {"account", [](const Antwoordrecord& a) { return tekst(a.account); },
     [](Antwoordrecord& a, const QVariant& v) { a.account = v.toString(); }},
    {"niveau", [](const Antwoordrecord& a) { return QVariant(a.niveau); },
     [](Antwoordrecord& a, const QVariant& v) { a.niveau = v.toInt(); }},
    {"reeks", [](const Antwoordrecord& a) { return QVariant(a.reeks); },
     [](Antwoordrecord& a, const QVariant& v) { a.reeks = v.toInt(); }},
    {"oefening", [](const Antwoordrecord& a) { return QVariant(a.oefening); },
     [](Antwoordrecord& a, const QVariant& v) { a.oefening = v.toInt(); }},
    {"soort", [](const Antwoordrecord& a) { return QVariant(a.soort); },
     [](Antwoordrecord& a, const QVariant& v) { a.soort = v.toInt(); }},
    {"vraag", [](const Antwoordrecord& a) { return tekst(a.vraag); },
     [](Antwoordrecord& a, const QVariant& v) { a.vraag = v.toString(); }},
    {"uitkomst", [](const Antwoordrecord& a) { return tekst(a.uitkomst); },
     [](Antwoordrecord& a, const QVariant& v) { a.uitkomst = v.toString(); }},
    {"antwoord", [](const Antwoordrecord& a) { return tekst(a.antwoord); },
     [](Antwoordrecord& a, const QVariant& v) { a.antwoord = v.toString(); }},
    {"goed", [](const Antwoordrecord& a) { return QVariant(a.goed ? 1 : 0); },
     [](Antwoordrecord& a, const QVariant& v) { a.goed = v.toInt() != 0; }},
    {"seconden", [](const Antwoordrecord& a) { return QVariant(a.seconden); },
     [](Antwoordrecord& a, const QVariant& v) { a.seconden = v.toDouble(); }},
    {"punten", [](const Antwoordrecord& a) { return QVariant(a.punten); },
     [](Antwoordrecord& a, const QVariant& v) { a.punten = v.toInt(); }},
    {"uitwerking", [](const Antwoordrecord& a) { return tekst(a.uitwerking); },
     [](Antwoordrecord& a, const QVariant& v) { a.uitwerking = v.toString(); }},
    // Last, so a table from before it (an older file opened only to read, a
    // server not yet brought up to date) is the list without it. NULL, as in
    // the rows from before it: "vrij", the only mode there was.
    {"modus",
     [](const Antwoordrecord& a) {
         return QVariant(Opslagnaam(a.modus));
     },
     // Empty in a record from before the mode was kept: the free mode, the only one then.
     [](Antwoordrecord& a, const QVariant& v) { a.modus = ModusUit(v.toString()).value_or(Modus::Vrij); }},
};

} // namespace

namespace Antwoordkolommen {

qsizetype Aantal(bool metModus)
{
    return qsizetype(std::size(Kolommen)) - (metModus ? 0 : 1);
}

QString Lijst(bool metModus)
{
    QStringList namen;
    for (qsizetype i = 0; i < Aantal(metModus); ++i) namen << QLatin1String(Kolommen[i].naam);
    return namen.join(QStringLiteral(", "));
}

QString Plaatsen(qsizetype aantal)
{
    QStringList p;
    for (qsizetype i = 0; i < aantal; ++i) p << QStringLiteral("?");
    return p.join(QStringLiteral(", "));
}

QVariantList Waarden(const Antwoordrecord& antwoord)
{
    QVariantList waarden;
    for (const Kolom& k : Kolommen) waarden << k.waarde(antwoord);
    return waarden;
}

Antwoordrecord Lees(const QSqlQuery& q, int eerste, bool metModus)
{
    Antwoordrecord a;
    for (qsizetype i = 0; i < Aantal(metModus); ++i) Kolommen[i].lees(a, q.value(eerste++));
    return a;
}

} // namespace Antwoordkolommen
