#include "progress/Voortgangsgeschiedenis.h"

QVector<Eerder> Voortgangsgeschiedenis::Antwoorden(const QString& naam, int soort)
{
    QVector<Eerder> uit;
    for (const Antwoordrecord& a : opslag.Antwoorden(naam))
        if (soort == 0 || a.soort == soort) uit.push_back({a.tijdstip, a.niveau, a.soort, a.goed, a.seconden, a.reeks, a.oefening, a.opMaat});
    return uit;
}
