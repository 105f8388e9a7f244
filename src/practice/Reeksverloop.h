#pragma once
// Which answers make one series, and when a series is finished: the one rule
// that the series itself, the reward, the top 10, the progress figures and
// the reports follow.
//
// A series ends when its number of exercises reaches its length. The length
// may be changed during a series and counts at once: a series of 20 set to
// 10 during exercise 12 ends after exercise 12, a finished series of 12
// exercises; one of 10 set to 20 during exercise 5 goes on to 20. Every view
// counts such a series once, finished, with the exercises it had.
#include "practice/Antwoordrecord.h"
#include "practice/Geschiedenis.h"
#include "practice/Modus.h"

#include <QtGlobal>

// What a judged answer says about its series.
struct Reeksstap {
    qint64 utcMs = 0;           // the judgement
    double seconden = 0;        // from the question appearing to the judgement
    int niveau = 0;
    int reeks = 0;              // the length in force as it was judged
    int oefening = 0;           // its number in the series, from 1
    Modus modus = Modus::Vrij;
};
Reeksstap ReeksstapVan(const Antwoordrecord& a);
Reeksstap ReeksstapVan(const Eerder& e);

// The series ends with the exercise numbered `oefening` when the length in
// force then is `lengte` (0: unknown, in records from before lengths were kept).
constexpr bool ReeksAf(int oefening, int lengte)
{
    return lengte > 0 && oefening >= lengte;
}
inline bool ReeksAf(const Reeksstap& laatste)
{
    return ReeksAf(laatste.oefening, laatste.reeks);
}

// Whether `a` goes on with the series of `vorige`, the answer before it in
// view: a later exercise in the same mode, and in the free mode at the same
// level (the "op maat" chooser changes the level within a series). The
// length is not compared, as it may change during a series; later, not the
// next number, so that a view of one level or period still joins what it shows.
bool ZelfdeReeks(const Reeksstap& vorige, const Reeksstap& a);

// Every exercise of a finished series is there, numbered 1 to its last: how
// the reward, which reads all of a child's answers, knows a series from
// pieces of two (answers of one name from two games at once).
inline bool HeleReeks(int antwoorden, const Reeksstap& laatste)
{
    return antwoorden == laatste.oefening;
}

// The length of a series whose last answer in view is `laatste`: the number
// of exercises it had when it finished, else the length it was set to.
inline int Reekslengte(const Reeksstap& laatste)
{
    return ReeksAf(laatste) ? laatste.oefening : laatste.reeks;
}
