/*
 * Turns the progress figures into the Dutch texts of the progress window: numbers in Belgian Dutch
 * form, percentages, mastery and growth verdicts, a child's summary line, weekly lines, the rows
 * of the type table and the cells of the class table. Each function takes figures already worked
 * out (Telling, Inschatting, Kindcijfers, Klasrij, Groei) and only formats them. The explanation
 * texts of the column headers take their thresholds from the named constants, so they follow those
 * constants when they change. Klaswaarde gives the class table a number per column next to the
 * text cells.
 */
#include "progress/Voortgangsteksten.h"

#include <QLocale>

#include <cmath>

namespace {

// Dutch as written in Belgium puts a comma before the decimals, so Getaltekst(2.5, 1) gives "2,5".
const QLocale Nederlands(QLocale::Dutch, QLocale::Belgium);

QString procentVan(double kans)
{
    // A chance from 0 to 1 becomes a whole percentage with a space before the sign: 0.746 gives
    // lround(74.6) = 75, so "75 %".
    return QStringLiteral("%1 %").arg(std::lround(100 * kans));
}

QString modus(const Telling& t, const QString& naam)
{
    // For example "vrij gekozen: 12 (75 % juist)"; the percentage goes through Procenttekst, so an
    // empty tally shows a dash.
    return QStringLiteral("%1: %2 (%3 juist)").arg(naam).arg(t.aantal).arg(Procenttekst(t));
}

} // namespace

QString Getaltekst(double waarde, int decimalen)
{
    return Nederlands.toString(waarde, 'f', decimalen);
}

QString Procenttekst(const Telling& t)
{
    // An empty tally shows an en dash instead of a percentage, so no share is taken of zero
    // answers.
    return t.aantal ? Getaltekst(t.procent(), 0) + QStringLiteral(" %") : QStringLiteral("–");
}

QString Datumtekst(const QDate& d)
{
    return d.toString(QStringLiteral("dd-MM-yyyy"));
}

QString Oordeeltekst(const Inschatting& inschatting, int soort, int niveau)
{
    // The chance is looked up before the verdict is known, even for verdicts that do not show it,
    // so soort and niveau must be valid indices of kans.
    const QString kans = procentVan(inschatting.kans[soort][niveau]);
    switch (inschatting.oordeel(soort, niveau)) {
    case Beheersgraad::NietGeoefend:
        return QStringLiteral("nog niet geoefend");
    case Beheersgraad::TeWeinig:
        // Here the count of answers is shown instead of a chance, because a chance from so few
        // answers is not shown.
        return QStringLiteral("nog te weinig antwoorden (%1)").arg(inschatting.geoefend[soort][niveau]);
    case Beheersgraad::NogOefenen:
        return QStringLiteral("nog oefenen (%1)").arg(kans);
    case Beheersgraad::Bijna:
        return QStringLiteral("bijna (%1)").arg(kans);
    case Beheersgraad::Beheerst:
        // Beheerst leaves the switch, so the return below covers it and any value the switch does
        // not list.
        break;
    }
    return QStringLiteral("beheerst (%1)").arg(kans);
}

QString Vaardigheidstekst(const Inschatting& inschatting, int niveau)
{
    // The skill is rounded to a whole number, 63.5 giving "64"; an unplayed level gets words
    // instead of a number.
    return inschatting.niveauGeoefend(niveau) ? QString::number(std::lround(inschatting.vaardigheid[niveau]))
                                              : QStringLiteral("nog niet geoefend");
}

QString Groeitekst(const Groei& groei)
{
    // Both ends are rounded before subtracting, so the sign matches the rounded skills shown
    // elsewhere: van 61.4 and tot 63.6 give 61 and 64, so "+3", although the raw difference is
    // 2.2.
    const long verschil = std::lround(groei.tot) - std::lround(groei.van);
    // Losses use the typographic minus sign, not a hyphen; no change shows a bare "0" without a
    // sign.
    const QString getal = verschil > 0 ? QStringLiteral("+%1").arg(verschil)
                          : verschil < 0 ? QStringLiteral("−%1").arg(-verschil)
                                         : QStringLiteral("0");
    switch (groei.soort) {
    case Groei::Groeit:
        return QStringLiteral("↑ groeit (%1)").arg(getal);
    case Groei::Gelijk:
        return QStringLiteral("→ gelijk (%1)").arg(getal);
    case Groei::Minder:
        return QStringLiteral("↓ minder (%1)").arg(getal);
    case Groei::TeWeinig:
        break;
    }
    // Too few answers shows no number at all, unlike the three other kinds.
    return QStringLiteral("– te weinig");
}

QString Itemnaam(const Soortniveau& item)
{
    return QStringLiteral("Soort %1 %2: %3").arg(item.soort).arg(Niveaunaam(item.niveau), Soortvorm(item.soort));
}

QString Oordeelregel()
{
    return QStringLiteral("De kans op een juist antwoord die het model van \"op maat\" nu schat, uit alle antwoorden van "
                          "het kind: beheerst vanaf %1 %, bijna vanaf %2 %, anders nog oefenen. Pas na %3 antwoorden "
                          "van die soort op dat niveau; daaronder \"nog te weinig antwoorden\", en op een niveau dat het "
                          "kind nog nooit speelde \"nog niet geoefend\".")
        .arg(std::lround(100 * KansBeheerst))
        .arg(std::lround(100 * KansBijna))
        .arg(MinAntwoordenVoorOordeel);
}

QString Vaardigheidsregel()
{
    return QStringLiteral("Vaardigheid (0 tot 100): het deel juist dat het model verwacht op alle twaalf soorten van een "
                          "niveau, elk zo moeilijk als het spel ze begint, uit alle antwoorden van het kind. Ze stijgt "
                          "als het kind vooruitgaat, ook wanneer \"op maat\" dan moeilijkere sommen kiest en het "
                          "% juist gelijk blijft.");
}

QString Groeiregel()
{
    return QStringLiteral("Groei: de vaardigheid bij het laatste antwoord tegenover %1 dagen eerder, op het gekozen niveau "
                          "(bij beide niveaus: het niveau dat het kind in die %1 dagen het meest speelde). ↑ groeit vanaf "
                          "%2 punten meer, ↓ minder vanaf %2 punten minder, anders → gelijk; te weinig met minder dan %3 "
                          "antwoorden in die %1 dagen of minder dan %3 ervoor.")
        .arg(GroeiDagen)
        .arg(std::lround(GroeiDrempel))
        .arg(MinAntwoordenVoorGroei);
}

QString Zwakstesoortregel()
{
    return QStringLiteral("Zwakste soort: de soort met de laagste geschatte kans op een juist antwoord, op het gekozen "
                          "niveau, onder de soorten met minstens %1 antwoorden van het kind op dat niveau; uit alle "
                          "antwoorden, niet alleen die van de gekozen periode.")
        .arg(MinAntwoordenVoorOordeel);
}

QString Oefentijdregel()
{
    // The seconds are divided by 60 and cut to a whole number, so 150 seconds would read as 2
    // minutes.
    return QStringLiteral("Oefentijd: van antwoord tot antwoord binnen een reeks, hoogstens %1 minuten per antwoord")
        .arg(int(MaxOefensecondenPerAntwoord / 60));
}

QString Samenvattingstekst(const Kindcijfers& c, int niveau)
{
    QString tekst = QStringLiteral("Reeksen afgewerkt: %1. Oefeningen gemaakt: %2. Juist: %3. "
                                   "Mediaan: %4 seconden per antwoord.")
                        .arg(c.reeksen)
                        .arg(c.alles.aantal)
                        .arg(Procenttekst(c.alles), Getaltekst(c.mediaanSeconden));
    // Practice time and modes follow only when there are answers; a mode without answers is left
    // out of the list.
    if (c.alles.aantal) {
        tekst += QStringLiteral(" Oefentijd: %1.").arg(Duurtekst(c.oefentijd));
        QStringList modi;
        if (c.vrij.aantal) modi << modus(c.vrij, QStringLiteral("vrij gekozen"));
        if (c.opMaat.aantal) modi << modus(c.opMaat, QStringLiteral("op maat"));
        tekst += QStringLiteral(" Modus: %1.").arg(modi.join(QStringLiteral(", ")));
    }
    // When the child has played neither level, the skill and weakest-type parts are left off
    // completely.
    if (c.niveauGeoefend(1) + c.niveauGeoefend(2) == 0) return tekst;
    // niveau 0 means both levels: each played level then gets its own skill part.
    for (int n : {1, 2})
        if (niveau == 0 || niveau == n)
            tekst += QStringLiteral(" Vaardigheid %1: %2.").arg(Niveaunaam(n), Vaardigheidstekst(c, n));
    // A zwakste.soort of 0 means no type has enough answers yet, so the sentence names the minimum
    // instead.
    tekst += c.zwakste.soort ? QStringLiteral(" Zwakste soort: %1 (%2 kans).")
                                   .arg(Itemnaam(c.zwakste), procentVan(c.kans[c.zwakste.soort][c.zwakste.niveau]))
                             : QStringLiteral(" Zwakste soort: nog geen soort met %1 antwoorden op één niveau.")
                                   .arg(MinAntwoordenVoorOordeel);
    return tekst;
}

QVector<Kolom> Soortkolommen()
{
    // Each header comes with its explanatory text, empty where none is given; both chance columns
    // share the same rule text.
    return {{QStringLiteral("Soort"), {}},
            {QStringLiteral("Oefeningen"), QStringLiteral("Antwoorden in de gekozen periode")},
            {QStringLiteral("Juist"), {}},
            {QStringLiteral("% juist"), QStringLiteral("In \"op maat\" blijft dit rond drie op vier juist: zo kiest die "
                                                        "modus de sommen")},
            {QStringLiteral("Kans tot 100"), Oordeelregel()},
            {QStringLiteral("Kans tot 1000"), Oordeelregel()}};
}

QVector<Soortregel> Soortregels(const Kindcijfers& c)
{
    QVector<Soortregel> regels;
    // Per form, a header row (true) carries the summed tally of its types and empty verdict cells;
    // it is followed by one row per type with the verdicts for levels 1 and 2.
    for (const Vorm& vorm : Vormen()) {
        Telling samen;
        for (int s : vorm.soorten) {
            samen.aantal += c.soorten[s].aantal;
            samen.goed += c.soorten[s].goed;
        }
        regels.push_back({true, {vorm.naam, QString::number(samen.aantal), QString::number(samen.goed),
                                 Procenttekst(samen), {}, {}}});
        for (int s : vorm.soorten) {
            const Telling& t = c.soorten[s];
            regels.push_back({false, {Soortnaam(s), QString::number(t.aantal), QString::number(t.goed),
                                      Procenttekst(t), Oordeeltekst(c, s, 1), Oordeeltekst(c, s, 2)}});
        }
    }
    return regels;
}

QString Weektekst(const Weekcijfer& w)
{
    QString tekst = QStringLiteral("week van %1: %2 juist van %3, mediaan %4 seconden, oefentijd %5")
                        .arg(Datumtekst(w.maandag), Procenttekst(w.telling))
                        .arg(w.telling.aantal)
                        .arg(Getaltekst(w.mediaanSeconden), Duurtekst(w.oefentijd));
    // A negative skill marks a level with no skill that week, and that level is left out of the
    // line.
    for (int n : {1, 2})
        if (w.vaardigheid[n] >= 0)
            tekst += QStringLiteral(", vaardigheid %1: %2").arg(Niveaunaam(n)).arg(std::lround(w.vaardigheid[n]));
    return tekst;
}

QVector<Kolom> Klaskolommen()
{
    return {{QStringLiteral("Naam"), {}},
            {QStringLiteral("Laatst geoefend"), {}},
            {QStringLiteral("Oefeningen"), QStringLiteral("Antwoorden in de gekozen periode")},
            {QStringLiteral("% juist"), QStringLiteral("In \"op maat\" blijft dit rond drie op vier juist: zo kiest die "
                                                        "modus de sommen. De vaardigheid toont de groei.")},
            {QStringLiteral("Oefentijd"), Oefentijdregel()},
            {QStringLiteral("Vaardigheid"), Vaardigheidsregel()},
            {QStringLiteral("Groei (4 weken)"), Groeiregel()},
            {QStringLiteral("Zwakste soort"), Zwakstesoortregel()}};
}

QStringList Klascellen(const Klasrij& rij)
{
    const Groei& g = rij.groei;
    // The skill cell shows the level the growth was measured on, which is why it reads from groei
    // rather than from a level the caller chooses.
    const QString vaardigheid = !g.niveau || !g.niveauGeoefend
                                    ? QStringLiteral("nog niet geoefend")
                                    : QStringLiteral("%1 (%2)").arg(std::lround(g.tot)).arg(Niveaunaam(g.niveau));
    const QString zwakst = rij.zwakste.soort ? QStringLiteral("Soort %1 %2 (%3)")
                                                   .arg(rij.zwakste.soort)
                                                   .arg(Niveaunaam(rij.zwakste.niveau),
                                                        procentVan(rij.kans[rij.zwakste.soort][rij.zwakste.niveau]))
                                             : QStringLiteral("–");
    // The percentage is built from a tally made on the spot from this row's answer count and
    // number correct.
    return {Kindnaamtekst(rij.naam), Datumtekst(rij.laatsteDag), QString::number(rij.oefeningen),
            Procenttekst({rij.oefeningen, rij.goed}), Duurtekst(rij.oefentijd), vaardigheid, Groeitekst(g), zwakst};
}

double Klaswaarde(const Klasrij& rij, int kolom)
{
    switch (kolom) {
    case KLaatst:
        return double(rij.laatsteDag.toJulianDay());
    case KOefeningen:
        return rij.oefeningen;
    case KProcent:
        return rij.procent();
    case KOefentijd:
        return rij.oefentijd;
    case KVaardigheid:
        // Rows without a skill get -1, below any real skill.
        return rij.groei.niveau && rij.groei.niveauGeoefend ? rij.groei.tot : -1;
    case KGroei:
        // Too few answers for growth gives -1000, so such rows stand beyond every real difference.
        return rij.groei.soort == Groei::TeWeinig ? -1000 : rij.groei.verschil();
    case KZwakste:
        // Without a weakest type the value is 2, above any chance from 0 to 1.
        return rij.zwakste.soort ? rij.kans[rij.zwakste.soort][rij.zwakste.niveau] : 2;
    default:
        return 0;
    }
}

QString Klasteltekst(const QVector<Klasrij>& rijen)
{
    // Named rows count as children, while nameless rows add their answers: two named rows and a
    // nameless row with 3 answers give "2 kinderen, en 3 antwoorden zonder naam."
    int kinderen = 0, zonderNaam = 0;
    for (const Klasrij& rij : rijen) {
        if (IsZonderNaam(rij.naam)) zonderNaam += rij.oefeningen;
        else ++kinderen;
    }
    QString tekst = kinderen == 1 ? QStringLiteral("1 kind") : QStringLiteral("%1 kinderen").arg(kinderen);
    if (zonderNaam == 1) tekst += QStringLiteral(", en 1 antwoord zonder naam");
    else if (zonderNaam) tekst += QStringLiteral(", en %1 antwoorden zonder naam").arg(zonderNaam);
    return tekst + QLatin1Char('.');
}

QString Moeilijkstetekst(const QVector<Klasrij>& rijen, int niveau)
{
    // Nameless rows are removed first, so answers without a name never make a type look hard for
    // the class; at most three types are asked for.
    QVector<Klasrij> kinderen;
    for (const Klasrij& rij : rijen)
        if (!IsZonderNaam(rij.naam)) kinderen << rij;
    QStringList moeilijk;
    for (const Klasmoeilijkheid& m : MoeilijksteSoorten(kinderen, niveau, 3))
        moeilijk << QStringLiteral("%1 (gemiddelde kans %2 bij %3)")
                        .arg(Itemnaam(m.item), procentVan(m.kans),
                             m.kinderen == 1 ? QStringLiteral("1 kind") : QStringLiteral("%1 kinderen").arg(m.kinderen));
    return moeilijk.isEmpty()
               ? QStringLiteral("Moeilijkste soorten voor de klas: nog geen soort met %1 antwoorden van een kind op "
                                "één niveau.")
                     .arg(MinAntwoordenVoorOordeel)
               : QStringLiteral("Moeilijkste soorten voor de klas: %1.").arg(moeilijk.join(QStringLiteral("; ")));
}

QString Kindnaamtekst(const QString& naam)
{
    return IsZonderNaam(naam) ? QStringLiteral("zonder naam") : naam;
}
