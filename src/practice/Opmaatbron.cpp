#include "practice/Opmaatbron.h"

#include "progress/Antwoordrecord.h"

namespace {

Beoordeling beoordeling(int soort, int niveau, bool goed, double seconden, const QDateTime& tijdstip)
{
    return {soort, niveau, goed, seconden, tijdstip.isValid() ? tijdstip.toSecsSinceEpoch() : 0};
}

} // namespace

void Opmaatbron::KiesKind(const QString& naam)
{
    const QString gevouwen = naam.toCaseFolded();
    if (gelezen && gevouwen == kind) return;
    kind = gevouwen;
    gelezen = false;
    antwoorden.clear();
}

void Opmaatbron::Lees()
{
    gelezen = true;
    antwoorden.clear();
    // The records match the name whatever its case.
    for (const Eerder& e : geschiedenis.Antwoorden(kind))
        antwoorden.push_back(beoordeling(e.soort, e.niveau, e.goed, e.seconden, e.tijdstip));
    const QVector<Opmaat::Juistetijden> pool = geschiedenis.JuisteTijden();
    limieten = Opmaat::tijdslimieten(std::span(pool.constData(), std::size_t(pool.size())));
}

Oefening Opmaatbron::Volgende(const Reeksstand& stand)
{
    if (!gelezen) Lees();
    if (stand.nummer <= 1 || !kiezer) kiezer.emplace(random);
    laatste = kiezer->kies(Stand());
    // Each level has its own bound, whatever the panel says.
    MaakOefening(vorige, laatste.soort, laatste.niveau, laatste.niveau == 2 ? 1000 : 100, random);
    vorige.Niveau = laatste.niveau;
    return vorige;
}

void Opmaatbron::Beoordeeld(const Antwoordrecord& antwoord)
{
    if (!gelezen) return;
    const Beoordeling b = beoordeling(antwoord.soort, antwoord.niveau, antwoord.goed, antwoord.seconden,
                                      antwoord.tijdstip);
    antwoorden.push_back(b);
    if (kiezer) kiezer->beoordeeld(b);
}
