#include "progress/Voortgangscijfers.h"

#include "practice/Beheersing.h"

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
        begin = vandaag.addDays(1 - vandaag.dayOfWeek());
        break;
    case Periode::DezeMaand:
        begin = QDate(vandaag.year(), vandaag.month(), 1);
        break;
    case Periode::DitSchooljaar:
        begin = QDate(vandaag.month() >= 9 ? vandaag.year() : vandaag.year() - 1, 9, 1);
        break;
    case Periode::Alles:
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

QString Modusnaam(bool opMaat)
{
    return opMaat ? QStringLiteral("op maat") : QStringLiteral("vrij");
}

QString Niveausnaam(int niveaus)
{
    return Niveaunaam(niveaus == 1 ? 1 : niveaus == 2 ? 2 : 0);
}

Reeksstap ReeksstapVan(const Antwoordrecord& a)
{
    return {a.tijdstip.toMSecsSinceEpoch(), a.seconden, a.niveau, a.reeks, a.oefening, a.opMaat};
}

bool ZelfdeReeks(const Reeksstap& vorige, const Reeksstap& a)
{
    return a.oefening > vorige.oefening && a.reeks == vorige.reeks && a.opMaat == vorige.opMaat
           && (a.opMaat || a.niveau == vorige.niveau);
}

double Oefenseconden(const Reeksstap* vorige, const Reeksstap& a)
{
    double s = a.seconden;
    // A clock set back tells nothing: the answer's own seconds then.
    if (vorige && ZelfdeReeks(*vorige, a) && a.oefening == vorige->oefening + 1 && a.utcMs >= vorige->utcMs)
        s = double(a.utcMs - vorige->utcMs) / 1000;
    if (!std::isfinite(s) || s < 0) return 0;
    return std::min(s, MaxOefensecondenPerAntwoord);
}

QString Duurtekst(double seconden)
{
    const qint64 s = std::llround(std::max(0.0, seconden));
    if (s < 60) return QStringLiteral("%1 s").arg(s);
    if (s < 3600) return QStringLiteral("%1 min %2 s").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
    const qint64 min = (s + 30) / 60;
    return QStringLiteral("%1 u %2 min").arg(min / 60).arg(min % 60, 2, 10, QLatin1Char('0'));
}

QString Beheersingstekst(double kans)
{
    // Judged on the figure shown, so that "79 %" never reads "beheerst".
    const long figuur = std::lround(100 * kans);
    const QString graad = figuur >= std::lround(100 * KansBeheerst) ? QStringLiteral("beheerst")
                          : figuur >= std::lround(100 * KansBijna)  ? QStringLiteral("bijna")
                                                                    : QStringLiteral("nog oefenen");
    return QStringLiteral("%1 (%2 %)").arg(graad).arg(figuur);
}

QVector<int> MoeilijksteSoorten(const Telling (&soorten)[AantalSoorten + 1], int aantal)
{
    QVector<int> kandidaten;
    for (int s = 1; s <= AantalSoorten; ++s)
        if (soorten[s].aantal >= MinAntwoordenPerSoort) kandidaten.push_back(s);
    // Lowest share first; on a tie the kind with more answers, then the lower number.
    std::stable_sort(kandidaten.begin(), kandidaten.end(), [&soorten](int a, int b) {
        const qint64 links = qint64(soorten[a].goed) * soorten[b].aantal;
        const qint64 rechts = qint64(soorten[b].goed) * soorten[a].aantal;
        return links != rechts ? links < rechts : soorten[a].aantal > soorten[b].aantal;
    });
    if (kandidaten.size() > aantal) kandidaten.resize(aantal);
    return kandidaten;
}

int ZwaksteSoort(const Telling (&soorten)[AantalSoorten + 1])
{
    const QVector<int> een = MoeilijksteSoorten(soorten, 1);
    return een.isEmpty() ? 0 : een.front();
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
        Telling& modus = a.opMaat ? c.opMaat : c.vrij;
        ++modus.aantal;
        modus.goed += a.goed;
        if (a.reeks > 0 && a.oefening == a.reeks) ++c.reeksen;
        if (IsSoort(a.soort)) {
            ++c.soorten[a.soort].aantal;
            c.soorten[a.soort].goed += a.goed;
        }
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

        if (eerste || !ZelfdeReeks(vorige, stap))
            c.reeksenlijst.push_back({a.tijdstip, 0, a.opMaat, a.reeks, {}, 0});
        Reekscijfer& r = c.reeksenlijst.last();
        if (a.niveau == 1 || a.niveau == 2) r.niveaus |= a.niveau;
        ++r.telling.aantal;
        r.telling.goed += a.goed;
        r.oefentijd += tijd;
        vorige = stap;
        eerste = false;
    }
    for (auto w = weken.begin(); w != weken.end(); ++w) {
        w->mediaanSeconden = Mediaan(weekseconden.value(w.key()));
        c.weken.push_back(*w);
    }
    c.dagen = QVector<Dagcijfer>(dagen.cbegin(), dagen.cend());
    c.mediaanSeconden = Mediaan(seconden);
    c.zwaksteSoort = ZwaksteSoort(c.soorten);
    for (auto a = antwoorden.crbegin(); a != antwoorden.crend() && c.fouten.size() < maxFouten; ++a)
        if (!a->goed) c.fouten.push_back(*a);
    return c;
}

void Schat(Kindcijfers& c, const QVector<Antwoordrecord>& alleAntwoorden, const Opmaat::Tijdslimieten& limieten)
{
    std::vector<Beoordeling> beoordelingen;
    beoordelingen.reserve(size_t(alleAntwoorden.size()));
    for (const Antwoordrecord& a : alleAntwoorden) {
        beoordelingen.push_back({a.soort, a.niveau, a.goed, a.seconden,
                                 a.tijdstip.isValid() ? a.tijdstip.toSecsSinceEpoch() : 0});
        if (IsSoort(a.soort) && (a.niveau == 1 || a.niveau == 2)) ++c.geoefend[a.soort][a.niveau];
    }
    const Beheersing model = Beheersing::uitAntwoorden(beoordelingen, limieten);
    for (int s = 1; s <= AantalSoorten; ++s)
        for (int n = 1; n <= 2; ++n) c.kans[s][n] = model.kans({s, n});
}

void Klasteller::Tel(Klasrij& rij, const Reeksstap& stap, int soort, bool goed)
{
    ++rij.oefeningen;
    rij.goed += goed;
    rij.oefentijd += Oefenseconden(begonnen ? &vorige : nullptr, stap);
    if (IsSoort(soort)) {
        ++rij.soorten[soort].aantal;
        rij.soorten[soort].goed += goed;
    }
    momenten.push_back({stap.utcMs, goed});
    vorige = stap;
    begonnen = true;
}

void Klasteller::Sluit(Klasrij& rij, const QDateTime& nu)
{
    rij.zwaksteSoort = ZwaksteSoort(rij.soorten);
    rij.richting = RichtingVan(momenten, nu);
}

void Klastelling(const QVector<Klasrij>& rijen, Telling (&soorten)[AantalSoorten + 1])
{
    for (Telling& t : soorten) t = {};
    for (const Klasrij& rij : rijen)
        for (int s = 1; s <= AantalSoorten; ++s) {
            soorten[s].aantal += rij.soorten[s].aantal;
            soorten[s].goed += rij.soorten[s].goed;
        }
}

QString Moeilijkstetekst(const QVector<Klasrij>& rijen)
{
    Telling soorten[AantalSoorten + 1];
    Klastelling(rijen, soorten);
    QStringList moeilijk;
    for (int s : MoeilijksteSoorten(soorten, 3))
        moeilijk << QStringLiteral("%1 (%2 % juist van %3)").arg(Soortnaam(s)).arg(std::lround(soorten[s].procent())).arg(soorten[s].aantal);
    return moeilijk.isEmpty()
               ? QStringLiteral("Moeilijkste soorten voor de klas: nog geen soort met %1 antwoorden of meer.")
                     .arg(MinAntwoordenPerSoort)
               : QStringLiteral("Moeilijkste soorten voor de klas: %1.").arg(moeilijk.join(QStringLiteral("; ")));
}

Richting RichtingVan(const QVector<Moment>& antwoorden, const QDateTime& nu)
{
    constexpr qint64 Dag = 24LL * 3600 * 1000;
    // Fewer answers than this in either part say too little.
    constexpr int Genoeg = 10;
    const qint64 grens = nu.toMSecsSinceEpoch();
    qint64 laatste = std::numeric_limits<qint64>::min();
    for (const Moment& m : antwoorden)
        if (m.utcMs <= grens) laatste = std::max(laatste, m.utcMs);
    if (laatste == std::numeric_limits<qint64>::min()) return Richting::Onbekend;
    // The Monday of the last answer's week, on this computer's calendar.
    const QDate dag = QDateTime::fromMSecsSinceEpoch(laatste).date();
    const qint64 maandag = dag.addDays(1 - dag.dayOfWeek()).startOfDay().toMSecsSinceEpoch();
    Telling recent, ervoor;
    for (const Moment& m : antwoorden) {
        if (m.utcMs > grens) continue;
        Telling* t = m.utcMs >= maandag ? &recent : m.utcMs >= maandag - 21 * Dag ? &ervoor : nullptr;
        if (!t) continue;
        ++t->aantal;
        t->goed += m.goed;
    }
    if (recent.aantal < Genoeg || ervoor.aantal < Genoeg) return Richting::Onbekend;
    const double verschil = recent.procent() - ervoor.procent();
    if (verschil >= 5) return Richting::Beter;
    if (verschil <= -5) return Richting::Minder;
    return Richting::Gelijk;
}

QString Richtingtekst(Richting richting)
{
    switch (richting) {
    case Richting::Beter:
        return QStringLiteral("↑ beter");
    case Richting::Gelijk:
        return QStringLiteral("→ gelijk");
    case Richting::Minder:
        return QStringLiteral("↓ minder");
    case Richting::Onbekend:
        break;
    }
    return QStringLiteral("– te weinig");
}
