#include "practice/Reeks.h"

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

Reeks::Reeks(Oefeningbron& bron) : bron(&bron) {}

void Reeks::Herstel(int aantal, int bovengrens)
{
    Aantal = aantal;
    txtBovengrens = QString::number(bovengrens);
    Niveau = bovengrens == 1000 ? 2 : 1;
    txtNiveau = QString::number(Niveau);
    Oefening = 0;
    Punten = 0;
    txtOplossing = QStringLiteral("0");
    teMelden = false;
}

void Reeks::MaakOefening()
{
    oefening = bron->Volgende({Niveau, txtBovengrens.toInt(), Oefening + 1, Aantal});
    opMaat = bron->OpMaat();
    txtKeuze = QString::number(oefening.Soort);
    txtOplossing = QString::number(oefening.Uitkomst);
    Vraag = Vraagtekst(oefening);
}

void Reeks::ToonOefening()
{
    ++Oefening;
    Vraagklok.start();
}

QString Reeks::Eindtekst() const
{
    return opScherm(eindregels(Aantal));
}

QString Reeks::EindtekstUitspraak() const
{
    return gesproken(eindregels(Aantal));
}

Oordeel Reeks::Beoordeel(const QString& getypt, const QString& getal)
{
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
        if (OefenNiveau() == 1) Punten += 1;
        if (OefenNiveau() == 2) Punten += 3;
    }
    o.titel = juist ? QStringLiteral("PRIMA ZO !") : QStringLiteral("OEPS !");
    o.tekst = opScherm(oordeelregels(juist, Uitwerking));
    o.uitspraak = gesproken(oordeelregels(juist, UitwerkingUitspraak(uitgewerkt)));
    return o;
}

void Reeks::Meld()
{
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
    a.opMaat = opMaat;
    emit Beoordeeld(a);
}
