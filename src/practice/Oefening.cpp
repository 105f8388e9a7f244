#include "practice/Oefening.h"

#include "platform/platform.h"
#include "practice/Soorten.h"

#include <QStringList>

void MaakOefening(Oefening& o, int soort, int Niveau, int Bovengrens, RandomSource& random)
{
    const Soort& s = SoortVan(soort);
    const Pogingsregels regels{Niveau == 2, Bovengrens, random};
    o.Soort = soort;
    do {
        // The common draw; the kind's own draws follow in its pass.
        o.Getal1 = Trek(random, 9);
        o.Getal2 = Trek(random, 9);
        const int n = Niveau == 1 ? 9 : 99;
        o.Getal3 = Trek(random, n);
        o.Getal4 = Trek(random, n);
    } while (!s.poging(o, regels));
}

void MaakOefening(Oefening& o, int Niveau, int Bovengrens, RandomSource& random)
{
    random.reseed();
    const int soort = Trek(random, AantalSoorten);
    MaakOefening(o, soort, Niveau, Bovengrens, random);
}

namespace {

// Not QString::arg: a kind with three numbers would make it warn on
// standard error at every exercise.
QString metGetallen(const char* sjabloon, const Oefening& o)
{
    QString tekst = QString::fromLatin1(sjabloon);
    const int getallen[] = {o.Getal1, o.Getal2, o.Getal3, o.Getal4};
    for (int i = 0; i < 4; ++i)
        tekst.replace(QLatin1Char('%') + QString::number(i + 1), QString::number(getallen[i]));
    return tekst;
}

// The steps as "a - b = c" for the screen or "a min b is c" for the voice.
QStringList stappen(const Oefening& o, bool gesproken)
{
    QStringList regels;
    if (IsSoort(o.Soort))
        for (const Stap& s : SoortVan(o.Soort).stappen)
            regels << QString::number(o.*s.links)
                    + (gesproken ? QLatin1Char(' ') + QLatin1String(s.bewerking->woord) + QLatin1Char(' ')
                                 : QLatin1String(s.bewerking->teken))
                    + QString::number(o.*s.rechts) + (gesproken ? QStringLiteral(" is ") : QStringLiteral(" = "))
                    + QString::number(o.*s.uitkomst);
    return regels;
}

} // namespace

QString Vraagtekst(const Oefening& o)
{
    if (!IsSoort(o.Soort)) return {};
    return metGetallen(SoortVan(o.Soort).vraag, o) + QStringLiteral(" = ...  ?");
}

QString Uitwerking(const Oefening& o)
{
    return stappen(o, false).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\nHet juiste antwoord was dus : ")
        + QString::number(o.Uitkomst) + QStringLiteral(" .");
}

QString Uitspraak(const Oefening& o)
{
    if (!IsSoort(o.Soort)) return {};
    return QStringLiteral("Welke uitkomst heeft ") + metGetallen(SoortVan(o.Soort).uitspraak, o) + QStringLiteral("?");
}

QString UitwerkingUitspraak(const Oefening& o)
{
    if (!IsSoort(o.Soort)) return {};
    QStringList zinnen = stappen(o, true);
    zinnen << QStringLiteral("Het juiste antwoord was dus ") + QString::number(o.Uitkomst);
    return zinnen.join(QStringLiteral(". ")) + QLatin1Char('.');
}
