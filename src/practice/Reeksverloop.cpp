/*
 * Turns fresh and stored answers into series steps and decides whether one step continues
 * another's series.
 */
#include "practice/Reeksverloop.h"

Reeksstap ReeksstapVan(const Antwoordrecord& a)
{
    return {a.tijdstip.toMSecsSinceEpoch(), a.seconden, a.niveau, a.reeks, a.oefening, a.modus};
}

Reeksstap ReeksstapVan(const Eerder& e)
{
    return {e.tijdstip.toMSecsSinceEpoch(), e.seconden, e.niveau, e.reeks, e.oefening, e.modus};
}

bool ZelfdeReeks(const Reeksstap& vorige, const Reeksstap& a)
{
    // The number must be strictly greater, so a repeated number starts a new series.
    return a.oefening > vorige.oefening && a.modus == vorige.modus
           && (a.modus == Modus::OpMaat || a.niveau == vorige.niveau);
}
