#include "practice/Opmaatbron.h"

#include "practice/Antwoordrecord.h"

namespace {

Beoordeling beoordeling(int soort, int niveau, bool goed, double seconden, const QDateTime& tijdstip)
{
    return {soort, niveau, goed, seconden, tijdstip.isValid() ? tijdstip.toSecsSinceEpoch() : 0};
}

} // namespace

void Opmaatbron::NieuweReeks()
{
    kiezer.emplace(random);
}

Beheersing Opmaatbron::Stand() const
{
    const QVector<Eerder>& antwoorden = kind.Antwoorden();
    std::vector<Beoordeling> beoordelingen;
    beoordelingen.reserve(size_t(antwoorden.size()));
    for (const Eerder& e : antwoorden)
        beoordelingen.push_back(beoordeling(e.soort, e.niveau, e.goed, e.seconden, e.tijdstip));
    return Beheersing::uitAntwoorden(beoordelingen, Limieten(), Opmaat::startwaarden(kind.Schoolmoeilijkheden()));
}

Opmaat::Tijdslimieten Opmaatbron::Limieten() const
{
    const QVector<Opmaat::Juistetijden>& pool = kind.JuisteTijden();
    return Opmaat::tijdslimieten(std::span(pool.constData(), std::size_t(pool.size())));
}

Oefening Opmaatbron::Volgende(const Reeksstand&)
{
    if (!kiezer) kiezer.emplace(random);
    laatste = kiezer->kies(Stand());
    // Each level has its own bound, whatever the panel says.
    MaakOefening(vorige, laatste.soort, laatste.niveau, laatste.niveau == 2 ? 1000 : 100, random);
    vorige.Niveau = laatste.niveau;
    return vorige;
}

void Opmaatbron::Beoordeeld(const Antwoordrecord& antwoord)
{
    if (kiezer)
        kiezer->beoordeeld(beoordeling(antwoord.soort, antwoord.niveau, antwoord.goed, antwoord.seconden,
                                       antwoord.tijdstip));
}
