#include "practice/Kindantwoorden.h"

#include "practice/Antwoordrecord.h"

void Kindantwoorden::KiesKind(const QString& naam)
{
    const QString gevouwen = naam.toCaseFolded();
    if (gevouwen == kind) return;
    kind = gevouwen;
    gelezen = false;
    antwoorden.clear();
}

void Kindantwoorden::Beoordeeld(const Antwoordrecord& a)
{
    if (gelezen)
        antwoorden.push_back({a.tijdstip, a.niveau, a.soort, a.goed, a.seconden, a.reeks, a.oefening, a.modus});
}

const QVector<Eerder>& Kindantwoorden::Antwoorden()
{
    if (!gelezen) {
        gelezen = true;
        // The records match the name whatever its case.
        antwoorden = geschiedenis.Antwoorden(kind);
        school = geschiedenis.Schoolmoeilijkheden();
        tijden = geschiedenis.JuisteTijden();
    }
    return antwoorden;
}

const QVector<Opmaat::Schoolopgave>& Kindantwoorden::Schoolmoeilijkheden()
{
    Antwoorden();
    return school;
}

const QVector<Opmaat::Juistetijden>& Kindantwoorden::JuisteTijden()
{
    Antwoorden();
    return tijden;
}
