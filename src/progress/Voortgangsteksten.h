#pragma once
// Every text the progress window and its reports show about the figures,
// composed once: the summary, the per-kind rows, the class's columns and
// cells with their explanations, and the rules behind them, worded from the
// same constants the figures are computed with. The window and the reports
// only lay these out.
#include "progress/Voortgangscijfers.h"

#include <QString>
#include <QStringList>
#include <QVector>

// "1.234,5" as a Dutch reader writes it.
QString Getaltekst(double waarde, int decimalen = 1);
// "72 %", or "–" for no answers.
QString Procenttekst(const Telling& t);
QString Datumtekst(const QDate& d);   // "dd-MM-yyyy"

// "beheerst (81 %)", "bijna (64 %)", "nog oefenen (41 %)",
// "nog te weinig antwoorden (3)", "nog niet geoefend".
QString Oordeeltekst(const Inschatting& inschatting, int soort, int niveau);
// "82", or "nog niet geoefend" for a level never played.
QString Vaardigheidstekst(const Inschatting& inschatting, int niveau);
// "↑ groeit (+12)", "→ gelijk (+2)", "↓ minder (−7)", "– te weinig".
QString Groeitekst(const Groei& groei);
// "Soort 8 tot 1000: a x (b : c)".
QString Itemnaam(const Soortniveau& item);

// The rules, as the tooltips and the guide state them.
QString Oordeelregel();
QString Vaardigheidsregel();
QString Groeiregel();
QString Zwakstesoortregel();
QString Oefentijdregel();

// One child's summary over the view (niveau: the level in view, 0 both).
QString Samenvattingstekst(const Kindcijfers& c, int niveau);

struct Kolom {
    QString kop;
    QString uitleg;             // the tooltip: the rule behind the column
};

// The per-kind table: a row per shape of sum, then a row per kind under it.
struct Soortregel {
    bool groep = false;         // a shape's total
    QStringList cellen;         // as Soortkolommen()
};
QVector<Kolom> Soortkolommen();   // the last two: the model's verdict to 100 and to 1000
QVector<Soortregel> Soortregels(const Kindcijfers& c);

// The weekly chart's text for one week (on hover, read aloud, in the report).
QString Weektekst(const Weekcijfer& w);

// The class's table: columns, and a child's cells in that order.
enum Klaskolom { KNaam, KLaatst, KOefeningen, KProcent, KOefentijd, KVaardigheid, KGroei, KZwakste, AantalKlaskolommen };
QVector<Kolom> Klaskolommen();
QStringList Klascellen(const Klasrij& rij);
// The number a class cell sorts by.
double Klaswaarde(const Klasrij& rij, int kolom);
// "28 kinderen" and, apart, the answers given without a name.
QString Klasteltekst(const QVector<Klasrij>& rijen);
// "Moeilijkste soorten voor de klas: …."
QString Moeilijkstetekst(const QVector<Klasrij>& rijen, int niveau);
// "Naam" or "zonder naam" for the name the game gives without typing.
QString Kindnaamtekst(const QString& naam);
