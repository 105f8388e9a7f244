/*
 * Turns answer records into the figures the progress window shows. These are period bounds and
 * names, medians and durations, and per-child totals by mode, kind, week, day and series
 * (Bereken). They also include the mastery model's chances replayed over time (Schat, GroeiVan)
 * and class totals (Klasteller, Klastelling, MoeilijksteSoorten). Answers are expected oldest
 * first. Series detection, practice time taken from the gap to the previous answer, the weekly
 * ability snapshots and the growth window all rely on that order. Beheersing does the estimating;
 * this code only feeds it answers and reads its chances as percentages.
 */
#include "progress/Voortgangscijfers.h"

#include "practice/Beheersing.h"
#include "practice/Naamloos.h"

#include <QMap>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

QDateTime Periodebegin(Periode periode, const QDateTime& nu)
{
    const QDate vandaag = nu.toLocalTime().date();
    QDate begin;
    switch (periode) {
    case Periode::DezeWeek:
        // dayOfWeek runs from Monday as 1 to Sunday as 7, so a Thursday (4) goes back 3 days to
        // its Monday.
        begin = vandaag.addDays(1 - vandaag.dayOfWeek());
        break;
    case Periode::DezeMaand:
        begin = QDate(vandaag.year(), vandaag.month(), 1);
        break;
    case Periode::DitSchooljaar:
        // The school year starts on the first of September. A day in March therefore goes back to
        // the September of the previous year.
        begin = QDate(vandaag.month() >= 9 ? vandaag.year() : vandaag.year() - 1, 9, 1);
        break;
    case Periode::Alles:
        // An invalid QDateTime means no lower bound: Filter::past accepts every answer when
        // `vanaf` is invalid.
        return {};
    }
    return begin.startOfDay();
}

QString Periodenaam(Periode periode)
{
    switch (periode) {
    case Periode::DezeWeek:
        return QStringLiteral("deze week");
    case Periode::DezeMaand:
        return QStringLiteral("deze maand");
    case Periode::DitSchooljaar:
        return QStringLiteral("dit schooljaar");
    case Periode::Alles:
        break;
    }
    return QStringLiteral("alles");
}

// Taken by value because nth_element reorders the vector. It puts the middle element in place with
// nothing larger before it, so the largest of the lower half is the other middle value. For
// example, {4,1,3,2} gives midden 2, boven 3, onder 2 and a median of 2.5.
double Mediaan(QVector<double> waarden)
{
    if (waarden.isEmpty()) return 0;
    const qsizetype midden = waarden.size() / 2;
    std::nth_element(waarden.begin(), waarden.begin() + midden, waarden.end());
    const double boven = waarden.at(midden);
    if (waarden.size() % 2) return boven;
    const double onder = *std::max_element(waarden.begin(), waarden.begin() + midden);
    return (onder + boven) / 2;
}

bool Filter::past(const Antwoordrecord& a) const
{
    // A `niveau` of 0 means both levels.
    return (niveau == 0 || a.niveau == niveau) && (!vanaf.isValid() || a.tijdstip >= vanaf);
}

QVector<Antwoordrecord> Gefilterd(const QVector<Antwoordrecord>& antwoorden, const Filter& filter)
{
    QVector<Antwoordrecord> uit;
    uit.reserve(antwoorden.size());
    for (const Antwoordrecord& a : antwoorden)
        if (filter.past(a)) uit.push_back(a);
    return uit;
}

QString Soortnaam(int soort)
{
    return IsSoort(soort) ? QStringLiteral("Soort %1: %2").arg(soort).arg(Soortvorm(soort)) : QStringLiteral("–");
}

QString Niveaunaam(int niveau)
{
    switch (niveau) {
    case 1:
        return QStringLiteral("tot 100");
    case 2:
        return QStringLiteral("tot 1000");
    default:
        return QStringLiteral("beide");
    }
}

QString Niveausnaam(int niveaus)
{
    // Any value other than 1 or 2, such as 3 (both bits set in Reekscijfer::niveaus), reads
    // "beide".
    return Niveaunaam(niveaus == 1 ? 1 : niveaus == 2 ? 2 : 0);
}

double Oefenseconden(const Reeksstap* vorige, const Reeksstap& a)
{
    double s = a.seconden;
    // A clock set back tells nothing: the answer's own seconds then.
    if (vorige && ZelfdeReeks(*vorige, a) && a.oefening == vorige->oefening + 1 && a.utcMs >= vorige->utcMs)
        s = double(a.utcMs - vorige->utcMs) / 1000;
    if (!std::isfinite(s) || s < 0) return 0;
    // NaN or a negative value counts as 0, and any value is capped so that a long pause cannot
    // swell the practice time.
    return std::min(s, MaxOefensecondenPerAntwoord);
}

QString Duurtekst(double seconden)
{
    // Rounds to whole seconds first, so 59.6 s reads "1 min 00 s". From an hour up the value is
    // rounded to minutes: 3629 s gives (3629+30)/60 = 60, "1 u 00 min", and 3631 s gives 61, "1 u
    // 01 min".
    const qint64 s = std::llround(std::max(0.0, seconden));
    if (s < 60) return QStringLiteral("%1 s").arg(s);
    if (s < 3600) return QStringLiteral("%1 min %2 s").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
    const qint64 min = (s + 30) / 60;
    return QStringLiteral("%1 u %2 min").arg(min / 60).arg(min % 60, 2, 10, QLatin1Char('0'));
}

Kindcijfers Bereken(const QVector<Antwoordrecord>& antwoorden, int maxFouten)
{
    Kindcijfers c;
    QVector<double> seconden;
    seconden.reserve(antwoorden.size());
    // By the child's own calendar: the date as it was where the answer was
    // given. Keyed, so that answers whose local dates are out of order (a
    // computer in another zone) still make one entry per day and week.
    QMap<QDate, Weekcijfer> weken;
    QMap<QDate, QVector<double>> weekseconden;
    QMap<QDate, Dagcijfer> dagen;
    Reeksstap vorige;
    bool eerste = true;
    for (const Antwoordrecord& a : antwoorden) {
        const Reeksstap stap = ReeksstapVan(a);
        ++c.alles.aantal;
        c.alles.goed += a.goed;
        // Every mode other than OpMaat is counted as free practice.
        Telling& modus = a.modus == Modus::OpMaat ? c.opMaat : c.vrij;
        ++modus.aantal;
        modus.goed += a.goed;
        if (IsSoort(a.soort)) {
            ++c.soorten[a.soort].aantal;
            c.soorten[a.soort].goed += a.goed;
        }
        // The median uses each answer's own seconds, while the practice time uses the gaps between
        // answers.
        seconden.push_back(a.seconden);
        const double tijd = Oefenseconden(eerste ? nullptr : &vorige, stap);
        c.oefentijd += tijd;

        const QDate dag = a.tijdstip.date();
        const QDate maandag = dag.addDays(1 - dag.dayOfWeek());
        Weekcijfer& w = weken[maandag];
        w.maandag = maandag;
        ++w.telling.aantal;
        w.telling.goed += a.goed;
        w.oefentijd += tijd;
        weekseconden[maandag].push_back(a.seconden);
        Dagcijfer& d = dagen[dag];
        d.dag = dag;
        ++d.telling.aantal;
        d.telling.goed += a.goed;
        d.oefentijd += tijd;

        // A finished series ends there, whatever comes next.
        if (eerste || c.reeksenlijst.last().af || !ZelfdeReeks(vorige, stap))
            c.reeksenlijst.push_back({a.tijdstip, 0, a.modus, 0, false, {}, 0});
        Reekscijfer& r = c.reeksenlijst.last();
        // Length and finish are taken from the latest step, so they describe the series as far as
        // it has gone.
        r.lengte = Reekslengte(stap);
        r.af = ReeksAf(stap);
        // Once a step marks the series finished, the next answer opens a new series, so each
        // finished series adds 1 here once.
        c.reeksen += r.af;
        // The levels form a bit set: a series with both levels ends with 3, which Niveausnaam
        // reads as "beide".
        if (a.niveau == 1 || a.niveau == 2) r.niveaus |= a.niveau;
        ++r.telling.aantal;
        r.telling.goed += a.goed;
        r.oefentijd += tijd;
        vorige = stap;
        eerste = false;
    }
    for (auto w = weken.begin(); w != weken.end(); ++w) {
        // QMap iterates its keys in ascending order, so weeks and days come out in date order
        // whatever the order of the input.
        w->mediaanSeconden = Mediaan(weekseconden.value(w.key()));
        c.weken.push_back(*w);
    }
    c.dagen = QVector<Dagcijfer>(dagen.cbegin(), dagen.cend());
    c.mediaanSeconden = Mediaan(seconden);
    // Walks back from the newest answer, so the latest wrong answers come first, up to maxFouten
    // of them.
    for (auto a = antwoorden.crbegin(); a != antwoorden.crend() && c.fouten.size() < maxFouten; ++a)
        if (!a->goed) c.fouten.push_back(*a);
    return c;
}

int Inschatting::niveauGeoefend(int niveau) const
{
    int n = 0;
    for (int s = 1; s <= AantalSoorten; ++s) n += geoefend[s][niveau];
    return n;
}

Beheersgraad Inschatting::oordeel(int soort, int niveau) const
{
    // A level with no practice in any kind is "not practised"; an item that has some practice but
    // fewer than MinAntwoordenVoorOordeel answers gives "too few".
    if (!IsSoort(soort) || (niveau != 1 && niveau != 2) || niveauGeoefend(niveau) == 0) return Beheersgraad::NietGeoefend;
    if (geoefend[soort][niveau] < MinAntwoordenVoorOordeel) return Beheersgraad::TeWeinig;
    // Judged on the figure shown, so that "79 %" never reads "beheerst".
    const long figuur = std::lround(100 * kans[soort][niveau]);
    return figuur >= std::lround(100 * KansBeheerst) ? Beheersgraad::Beheerst
           : figuur >= std::lround(100 * KansBijna)  ? Beheersgraad::Bijna
                                                     : Beheersgraad::NogOefenen;
}

double Vaardigheid(const Beheersing& model, int niveau)
{
    double som = 0;
    for (int s = 1; s <= AantalSoorten; ++s) som += model.kans({s, niveau});
    // The mean chance over all kinds at one level, as a percentage from 0 to 100.
    return 100 * som / AantalSoorten;
}

void Neem(Inschatting& inschatting, const Beheersing& model)
{
    for (int s = 1; s <= AantalSoorten; ++s)
        for (int n = 1; n <= 2; ++n) inschatting.kans[s][n] = model.kans({s, n});
    for (int n = 1; n <= 2; ++n) inschatting.vaardigheid[n] = Vaardigheid(model, n);
}

Beoordeling BeoordelingVan(const Antwoordrecord& a)
{
    // An answer with no valid time is given 0 seconds since the epoch.
    return {a.soort, a.niveau, a.goed, a.seconden, a.tijdstip.isValid() ? a.tijdstip.toSecsSinceEpoch() : 0};
}

Beoordeling BeoordelingVan(const Reeksstap& stap, int soort, bool goed)
{
    // Milliseconds become whole seconds by integer division.
    return {soort, stap.niveau, goed, stap.seconden, stap.utcMs / 1000};
}

QVector<Soortniveau> ZwaksteSoorten(const Inschatting& inschatting, int niveau, int aantal)
{
    QVector<Soortniveau> kandidaten;
    for (int n = 1; n <= 2; ++n)
        if (niveau == 0 || niveau == n)
            for (int s = 1; s <= AantalSoorten; ++s)
                if (inschatting.geoefend[s][n] >= MinAntwoordenVoorOordeel) kandidaten.push_back({s, n});
    // The lowest chance first; on a tie the lower level, then the lower number.
    std::stable_sort(kandidaten.begin(), kandidaten.end(), [&inschatting](const Soortniveau& a, const Soortniveau& b) {
        return inschatting.kans[a.soort][a.niveau] < inschatting.kans[b.soort][b.niveau];
    });
    // Keeps only the `aantal` weakest; ZwaksteSoorten(..., 1) gives the single weakest or nothing.
    if (kandidaten.size() > aantal) kandidaten.resize(aantal);
    return kandidaten;
}

void Schat(Kindcijfers& c, const QVector<Antwoordrecord>& alleAntwoorden, int niveau,
           const Opmaat::Tijdslimieten& limieten)
{
    Beheersing model(limieten);
    // Answers counted per level so far; a week closed before any answer at a level gets -1 for
    // that level.
    int perNiveau[3] = {};
    // Each week's ability at its end (Sunday, the child's calendar): the
    // answers are replayed in order and the week is read before the first
    // answer of a later week.
    qsizetype week = 0;
    const auto sluitWeken = [&](const QDate& totMaandag) {
        // Closes, in order, every week whose Monday lies before `totMaandag`, using the model as
        // it stands; an invalid date closes all the rest. With weeks A < B < C, an answer in C
        // closes A and B with all their answers counted. This relies on c.weken being sorted by
        // Monday, as Bereken leaves it.
        while (week < c.weken.size() && (!totMaandag.isValid() || c.weken[week].maandag < totMaandag)) {
            for (int n = 1; n <= 2; ++n) c.weken[week].vaardigheid[n] = perNiveau[n] ? Vaardigheid(model, n) : -1;
            ++week;
        }
    };
    for (const Antwoordrecord& a : alleAntwoorden) {
        const QDate dag = a.tijdstip.date();
        sluitWeken(dag.addDays(1 - dag.dayOfWeek()));
        model.verwerk(BeoordelingVan(a));
        if (IsSoort(a.soort) && (a.niveau == 1 || a.niveau == 2)) {
            ++c.geoefend[a.soort][a.niveau];
            ++perNiveau[a.niveau];
        }
    }
    // Weeks still open after the last answer get the final model.
    sluitWeken({});
    Neem(c, model);
    const QVector<Soortniveau> zwakst = ZwaksteSoorten(c, niveau, 1);
    c.zwakste = zwakst.isEmpty() ? Soortniveau{} : zwakst.front();
}

Groei GroeiVan(const std::vector<Beoordeling>& antwoorden, int niveau, const QDateTime& nu,
              const Opmaat::Tijdslimieten& limieten)
{
    Groei g;
    // Answers dated after `nu` (a clock set ahead) are left out of every count and of the model.
    const std::int64_t grens = nu.toSecsSinceEpoch();
    std::int64_t laatste = std::numeric_limits<std::int64_t>::min();
    for (const Beoordeling& b : antwoorden)
        if (b.tijdstip <= grens) laatste = std::max(laatste, b.tijdstip);
    if (laatste == std::numeric_limits<std::int64_t>::min()) return g;
    // The window counts GroeiDagen days back from the last answer, not from `nu`, so a child who
    // stopped practising still shows growth over their last active period.
    const std::int64_t begin = laatste - std::int64_t(GroeiDagen) * 86400;
    int ervoor = 0, erin = 0, erinPerNiveau[3] = {};
    bool gespeeld[3] = {};
    for (const Beoordeling& b : antwoorden) {
        if (b.tijdstip > grens) continue;
        if (b.niveau == 1 || b.niveau == 2) gespeeld[b.niveau] = true;
        if (b.tijdstip < begin) {
            ++ervoor;
        } else {
            ++erin;
            if (b.niveau == 1 || b.niveau == 2) ++erinPerNiveau[b.niveau];
        }
    }
    // Without a chosen level, the level with more answers in the window is used; on a tie level 2
    // wins only when it has any. For example, 5 and 5 give 2, and 0 and 0 give 1.
    g.niveau = niveau ? niveau : erinPerNiveau[2] >= erinPerNiveau[1] && erinPerNiveau[2] ? 2 : 1;
    g.niveauGeoefend = gespeeld[g.niveau];
    Beheersing model(limieten);
    bool vanGelezen = false;
    for (const Beoordeling& b : antwoorden) {
        if (b.tijdstip > grens) continue;
        if (!vanGelezen && b.tijdstip >= begin) {
            // `van` is the ability just before the first answer inside the window; `tot` is the
            // ability after every answer up to `nu`.
            g.van = Vaardigheid(model, g.niveau);
            vanGelezen = true;
        }
        model.verwerk(b);
    }
    if (!vanGelezen) g.van = Vaardigheid(model, g.niveau);
    g.tot = Vaardigheid(model, g.niveau);
    // With too few answers on either side of the window start, `soort` keeps its default and only
    // the two figures are given.
    if (ervoor < MinAntwoordenVoorGroei || erin < MinAntwoordenVoorGroei || !g.niveauGeoefend) return g;
    // Judged on the rounded figures shown.
    const long verschil = std::lround(g.tot) - std::lround(g.van);
    g.soort = verschil >= GroeiDrempel ? Groei::Groeit : verschil <= -GroeiDrempel ? Groei::Minder : Groei::Gelijk;
    return g;
}

void Klasteller::Tel(Klasrij& rij, const Reeksstap& stap, int soort, bool goed, bool inBeeld)
{
    // Every answer feeds the model and the counts of practice, even those out of view; only
    // answers in view add to the totals shown and to practice time. Calls must come oldest first,
    // one Klasteller per child.
    alle.push_back(BeoordelingVan(stap, soort, goed));
    if (IsSoort(soort) && (stap.niveau == 1 || stap.niveau == 2)) ++rij.geoefend[soort][stap.niveau];
    if (!inBeeld) return;
    ++rij.oefeningen;
    rij.goed += goed;
    rij.oefentijd += Oefenseconden(begonnen ? &vorige : nullptr, stap);
    if (IsSoort(soort)) {
        ++rij.soorten[soort].aantal;
        rij.soorten[soort].goed += goed;
    }
    vorige = stap;
    begonnen = true;
}

void Klasteller::Sluit(Klasrij& rij, const QDateTime& nu, int niveau)
{
    // Meant to be called once, after every Tel for the child, since it rebuilds the model from all
    // of `alle`.
    Neem(rij, Beheersing::uitAntwoorden(alle, limieten));
    const QVector<Soortniveau> zwakst = ZwaksteSoorten(rij, niveau, 1);
    rij.zwakste = zwakst.isEmpty() ? Soortniveau{} : zwakst.front();
    rij.groei = GroeiVan(alle, niveau, nu, limieten);
}

void Klastelling(const QVector<Klasrij>& rijen, Telling (&soorten)[AantalSoorten + 1])
{
    // Index 0 is unused; the totals are cleared first so that the array can be reused.
    for (Telling& t : soorten) t = {};
    for (const Klasrij& rij : rijen)
        for (int s = 1; s <= AantalSoorten; ++s) {
            soorten[s].aantal += rij.soorten[s].aantal;
            soorten[s].goed += rij.soorten[s].goed;
        }
}

QVector<Klasmoeilijkheid> MoeilijksteSoorten(const QVector<Klasrij>& rijen, int niveau, int aantal)
{
    QVector<Klasmoeilijkheid> items;
    for (int n = 1; n <= 2; ++n) {
        if (niveau && niveau != n) continue;
        for (int s = 1; s <= AantalSoorten; ++s) {
            Klasmoeilijkheid m{{s, n}, 0, 0};
            for (const Klasrij& rij : rijen)
                if (rij.geoefend[s][n] >= MinAntwoordenVoorOordeel) {
                    m.kans += rij.kans[s][n];
                    ++m.kinderen;
                }
            if (m.kinderen == 0) continue;
            m.kans /= m.kinderen;
            items.push_back(m);
        }
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const Klasmoeilijkheid& a, const Klasmoeilijkheid& b) { return a.kans < b.kans; });
    if (items.size() > aantal) items.resize(aantal);
    return items;
}

bool IsZonderNaam(const QString& naam)
{
    // Compared case-folded, so any capitalisation of the no-name label counts as having no name.
    return naam.toCaseFolded() == Naamloos().toCaseFolded();
}
