/*
 * Runs one practice series: Herstel applies the chosen level and mode and fetches that mode's
 * source, MaakOefening draws the next exercise from it, ToonOefening counts it and starts its
 * clock, Beoordeel judges the typed text and adds points, and Meld emits the record of that
 * judgement. Herstel must come first, since the source pointer is null until then. Beoordeel sets
 * a one-shot flag that Meld clears, and the summary Meld may build is what Einde later returns.
 */
#include "practice/Reeks.h"
#include "practice/Antwoordinvoer.h"

#include "practice/Reeksverloop.h"

#include <QStringList>

namespace {

// A message's lines, an empty one between paragraphs: on screen with CR LF
// between them, for the voice as one run of sentences, the screen's loose
// " :" and " !" closed up so no voice reads them as signs.
QString opScherm(const QStringList& regels)
{
    return regels.join(QStringLiteral("\r\n"));
}

QString gesproken(const QStringList& regels)
{
    QStringList zinnen;
    for (const QString& r : regels)
        if (!r.trimmed().isEmpty())
            zinnen << r.trimmed().replace(QStringLiteral(" :"), QStringLiteral(":")).replace(QStringLiteral(" !"), QStringLiteral("!"));
    return zinnen.join(QLatin1Char(' '));
}

QStringList eindregels(int aantal)
{
    return {QStringLiteral("Deze oefeningenreeks is ten einde."),
            QStringLiteral("Je hebt ") + QString::number(aantal) + QStringLiteral(" oefeningen gemaakt."), QString(),
            QStringLiteral("Klik op 'Starten' als je nog eens wil oefenen.")};
}

QStringList oordeelregels(bool juist, const QString& uitwerking)
{
    QStringList r{juist ? QStringLiteral("Je antwoord is juist.") : QStringLiteral("Helaas ! Fout !"), QString(),
                  QStringLiteral("De oplossing is : "), uitwerking, QString()};
    if (!juist) r << QStringLiteral("Dat moet je toch beter kunnen.") << QString();
    return r << QStringLiteral("Probeer de volgende oefening eens.");
}

} // namespace

Reeks::Reeks(Bronkeuze bronkeuze) : bronkeuze(std::move(bronkeuze)) {}

// The lambda ignores the mode, so both modes draw from the same source, which must outlive this
// object.
Reeks::Reeks(Oefeningbron& bron) : Reeks([&bron](Modus) -> Oefeningbron& { return bron; }) {}

void Reeks::KiesNiveau(int niveau)
{
    gekozenNiveau = niveau;
    // Level 2 gives "1000" and any other number gives "100"; Niveau itself stays as it was until
    // Herstel.
    txtBovengrens = QString::number(niveau == 2 ? 1000 : 100);
}

void Reeks::Herstel()
{
    Niveau = gekozenNiveau;
    txtBovengrens = QString::number(Niveau == 2 ? 1000 : 100);
    txtNiveau = QString::number(Niveau);
    inGebruik = gekozenModus;
    // The source is fetched anew on every reset and then told that a new series starts.
    bron = &bronkeuze(inGebruik);
    bron->NieuweReeks();
    Oefening = 0;
    Punten = 0;
    txtOplossing = QStringLiteral("0");
    teMelden = false;
    // Clearing the old summary makes Einde fall back to the free-mode message until Meld builds a
    // new one.
    overzicht.reset();
    emit Hersteld(inGebruik);
}

void Reeks::MaakOefening()
{
    // Oefening + 1 because the exercise being made is the next one, counted only when ToonOefening
    // shows it.
    oefening = bron->Volgende({Niveau, txtBovengrens.toInt(), Oefening + 1, Aantal});
    txtKeuze = QString::number(oefening.Soort);
    txtOplossing = QString::number(oefening.Uitkomst);
    Vraag = Vraagtekst(oefening);
}

void Reeks::ToonOefening()
{
    ++Oefening;
    Vraagklok.start();
}

bool Reeks::Klaar() const
{
    return ReeksAf(Oefening, Aantal);
}

Reekseinde Reeks::Einde() const
{
    if (overzicht) return {overzicht, {}, {}, {}};
    return {std::nullopt, QStringLiteral("EINDE !"), Eindtekst(), EindtekstUitspraak()};
}

QString Reeks::Eindtekst() const
{
    return opScherm(eindregels(Aantal));
}

QString Reeks::EindtekstUitspraak() const
{
    return gesproken(eindregels(Aantal));
}

bool Reeks::Beoordeelbaar(const QString& getypt) const
{
    return inGebruik != Modus::OpMaat || LeesAntwoord(getypt).has_value();
}

Oordeel Reeks::Beoordeel(const QString& getypt)
{
    // An unreadable "op maat" answer is compared as typed, so it is judged wrong rather than
    // rejected.
    const QString getal = inGebruik == Modus::OpMaat ? LeesAntwoord(getypt).value_or(getypt) : getypt;
    // Zero seconds when ToonOefening never started the clock.
    seconden = Vraagklok.isValid() ? Vraagklok.nsecsElapsed() / 1e9 : 0;
    // The worked solution follows the kind as it was handed on.
    ::Oefening uitgewerkt = oefening;
    uitgewerkt.Soort = txtKeuze.toInt();
    Uitwerking = ::Uitwerking(uitgewerkt);

    antwoord = getypt;
    juist = getal == txtOplossing;
    teMelden = true;
    Oordeel o;
    o.juist = juist;
    if (juist) {
        // Points follow the exercise's own level: a right answer earns 1 at level 1, 3 at level 2
        // and nothing at any other, so ten right answers at level 2 make 30.
        if (OefenNiveau() == 1) o.erbij = 1;
        if (OefenNiveau() == 2) o.erbij = 3;
    }
    Punten += o.erbij;
    o.titel = juist ? QStringLiteral("PRIMA ZO !") : QStringLiteral("OEPS !");
    o.tekst = opScherm(oordeelregels(juist, Uitwerking));
    o.uitspraak = gesproken(oordeelregels(juist, UitwerkingUitspraak(uitgewerkt)));
    if (inGebruik == Modus::OpMaat)
        o.terugmelding = MaakTerugmelding(oefening, getal, juist, o.erbij, Punten, Oefening);
    return o;
}

void Reeks::Meld()
{
    // Repeated calls after one judgement emit nothing until Beoordeel sets the flag again.
    if (!teMelden) return;
    teMelden = false;
    Antwoordrecord a;
    a.tijdstip = QDateTime::currentDateTime();
    a.niveau = OefenNiveau();
    a.reeks = Aantal;
    a.oefening = Oefening;
    a.soort = txtKeuze.toInt();
    a.vraag = Vraag;
    a.uitkomst = txtOplossing;
    a.antwoord = antwoord;
    a.goed = juist;
    a.seconden = seconden;
    a.punten = Punten;
    a.uitwerking = Uitwerking;
    a.modus = inGebruik;
    emit Beoordeeld(a);
    // Made after the answer has been recorded and learnt from, so the
    // summary counts it.
    if (inGebruik == Modus::OpMaat && Klaar() && maakEindoverzicht) overzicht = maakEindoverzicht(a);
}
