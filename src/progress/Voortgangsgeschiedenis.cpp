#include "progress/Voortgangsgeschiedenis.h"

QVector<Eerder> Voortgangsgeschiedenis::Antwoorden(const QString& naam, int soort)
{
    // Numbers only: a child's school year is read each time the child starts
    // a series in the "op maat" mode.
    QVector<Eerder> uit;
    opslag.LeesGetallen(opslag.Spellingen(naam), {}, [&](const Reeksstap& s, int soortVan, bool goed) {
        if (soort == 0 || soortVan == soort)
            uit.push_back({QDateTime::fromMSecsSinceEpoch(s.utcMs, Qt::UTC), s.niveau, soortVan, goed, s.seconden, s.reeks,
                           s.oefening, s.modus});
    });
    return uit;
}
