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
    // A file that cannot be read (a pipe in its place, a foreign trigger):
    // the child plays on as a new child, and the adult reads why once.
    const Voortgangsbestand& bestand = opslag.Bestand();
    if (!gemeld && !bestand.isOpen() && bestand.toestand() != Voortgangsbestand::Toestand::Ontbreekt) {
        gemeld = true;
        qWarning("Zolvander: de eerdere antwoorden worden niet gelezen: %s", qUtf8Printable(bestand.melding()));
    }
    return uit;
}

QVector<Opmaat::Juistetijden> Voortgangsgeschiedenis::JuisteTijden()
{
    QVector<Opmaat::Juistetijden> uit;
    opslag.LeesJuisteTijden([&](int soort, int niveau, int aantal, double p90) {
        uit.push_back({soort, niveau, aantal, p90});
    });
    return uit;
}
