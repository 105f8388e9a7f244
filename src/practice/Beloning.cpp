/*
 * Works out the reward at the end of a series from the answer records alone. AfgemaakteReeksen
 * cuts the answers into finished "op maat" series, and Sterren, VerdientLandschap, Verzameling and
 * GoudenLijsten score that list. MaakEindoverzicht compares the list with and without its last
 * series to find what that series newly won. Eindoverzicht then turns the result into screen lines
 * and one spoken text.
 */
#include "practice/Beloning.h"

#include "practice/Landschappen.h"
#include "practice/Reeksverloop.h"

#include <algorithm>

namespace {

// a < b in share right, the larger series first of equal shares.
bool slechter(const Reeksuitslag& a, const Reeksuitslag& b)
{
    // Compares goed/aantal by cross-multiplying in 64 bits instead of dividing. On equal shares
    // the one with fewer right loses: 8 of 10 against 16 of 20 gives 160 against 160, so 8 of 10
    // is worse.
    const long long links = qint64(a.goed) * b.aantal, rechts = qint64(b.goed) * a.aantal;
    return links != rechts ? links < rechts : a.goed < b.goed;
}

QString vanDe(const Reeksuitslag& r)
{
    return QStringLiteral("%1 van %2").arg(r.goed).arg(r.aantal);
}

} // namespace

QVector<Reeksuitslag> AfgemaakteReeksen(const QVector<Eerder>& antwoorden)
{
    QVector<Reeksuitslag> uit;
    Reeksuitslag lopend;
    int niveau2 = 0;
    Reeksstap vorige;
    bool lopendeReeks = false;   // vorige belongs to a series not yet finished
    for (int i = 0; i < antwoorden.size(); ++i) {
        const Reeksstap stap = ReeksstapVan(antwoorden[i]);
        if (!lopendeReeks || !ZelfdeReeks(vorige, stap)) {
            lopend = {};
            niveau2 = 0;
        }
        vorige = stap;
        lopendeReeks = true;
        ++lopend.aantal;
        if (antwoorden[i].goed) ++lopend.goed;
        if (stap.niveau == 2) ++niveau2;
        // Counting goes on only at the step that ends a series. A series ended outside "op maat",
        // or one shorter than a whole series, is dropped here.
        if (!ReeksAf(stap)) continue;
        lopendeReeks = false;
        if (stap.modus != Modus::OpMaat || !HeleReeks(lopend.aantal, stap)) continue;
        // A tie goes to the higher level: 10 answers with 5 at level 2 give 10 >= 10, so level 2.
        lopend.niveau = 2 * niveau2 >= lopend.aantal ? 2 : 1;
        lopend.laatste = i;
        uit.push_back(lopend);
    }
    return uit;
}

int Sterren(const Reeksuitslag& reeks)
{
    if (VerdientLandschap(reeks)) return 3;
    if (2 * reeks.goed >= reeks.aantal) return 2;
    return reeks.goed > 0 ? 1 : 0;
}

bool VerdientLandschap(const Reeksuitslag& reeks)
{
    // This is goed/aantal >= 4/5 in integers, so 8 of 10 gives 40 >= 40. Without the aantal check
    // an empty series would pass as 0 >= 0.
    return reeks.aantal > 0 && 5 * reeks.goed >= 4 * reeks.aantal;
}

QVector<int> Verzameling(const QVector<Reeksuitslag>& reeksen)
{
    QVector<int> uit;
    for (const Reeksuitslag& r : reeksen)
        if (VerdientLandschap(r) && uit.size() < int(Landschappen.size())) uit.push_back(uit.size());
    return uit;
}

int GoudenLijsten(const QVector<Reeksuitslag>& reeksen)
{
    const int acht = int(Landschappen.size());
    const auto verdiend = std::count_if(reeksen.begin(), reeksen.end(), VerdientLandschap);
    // Earning series beyond the collection count as golden frames. With eight landscapes, 11
    // earning series give 3, and 20 still give 8.
    return int(std::clamp<qsizetype>(verdiend - acht, 0, acht));
}

// (4n + 4) / 5 rounds 4n/5 up: 10 answers need 8 right, 12 need 10 (9.6 rounded up).
int TekortVoorLandschap(const Reeksuitslag& reeks)
{
    // The least number right that is four in five, less what was right.
    return std::max(0, (4 * reeks.aantal + 4) / 5 - reeks.goed);
}

std::optional<Eindoverzicht> MaakEindoverzicht(const QVector<Eerder>& antwoorden)
{
    const QVector<Reeksuitslag> reeksen = AfgemaakteReeksen(antwoorden);
    // There is a summary only when the very last answer closed a series that counts; an answer in
    // the middle of a series gives none.
    if (reeksen.isEmpty() || reeksen.last().laatste != antwoorden.size() - 1) return std::nullopt;
    Eindoverzicht o;
    o.reeks = reeksen.last();
    o.sterren = Sterren(o.reeks);
    const QVector<Reeksuitslag> eerder = reeksen.mid(0, reeksen.size() - 1);
    if (!eerder.isEmpty()) {
        o.vorige = eerder.last();
        o.beste = eerder.first();
        // beste is replaced only by a strictly better series, so among equal ones the earliest
        // stays.
        for (const Reeksuitslag& r : eerder)
            if (slechter(*o.beste, r)) o.beste = r;
    }
    const QVector<int> voordien = Verzameling(eerder);
    o.verzameling = Verzameling(reeksen);
    o.goudenLijsten = GoudenLijsten(reeksen);
    // A new landscape comes first. Otherwise a new gold count k frames the collection's k-th
    // landscape; a third frame, for instance, goes to verzameling[2].
    if (o.verzameling.size() > voordien.size()) o.landschap = o.verzameling.last();
    else if (o.goudenLijsten > GoudenLijsten(eerder)) o.gouden = o.verzameling[o.goudenLijsten - 1];
    o.verzamelingVol = VerdientLandschap(o.reeks) && o.landschap < 0 && o.gouden < 0;
    const int acht = int(Landschappen.size());
    // The near miss is worked out only while a frame is still to be won. tekortGouden is set when
    // all landscapes were already collected before this series.
    if (GoudenLijsten(eerder) < acht) {
        o.tekort = TekortVoorLandschap(o.reeks);
        o.tekortGouden = voordien.size() == acht;
    }
    return o;
}

QString Eindoverzicht::Kop() const
{
    return vanDe(reeks) + QStringLiteral(" juist");
}

QStringList Eindoverzicht::Regels() const
{
    QStringList r;
    if (vorige) r << QStringLiteral("Vorige keer ") + vanDe(*vorige);
    if (beste)
        r << (slechter(*beste, reeks) ? QStringLiteral("Je beste reeks tot nu toe!")
                                      : QStringLiteral("Je beste tot nu toe: ") + vanDe(*beste));
    if (plaats > 0) r << QStringLiteral("Plaats %1 in de top 10").arg(plaats);
    if (landschap >= 0)
        r << QStringLiteral("Nieuw in je verzameling: ") + QString::fromUtf8(Landschappen[landschap].naam);
    if (gouden >= 0)
        r << QStringLiteral("Een gouden lijst voor ") + QString::fromUtf8(Landschappen[gouden].naam) + QLatin1Char('!');
    if (verzamelingVol) r << QStringLiteral("Je hebt alle acht landschappen al!");
    // How close the child came, when it was close: at most two more right.
    if (tekort == 1 || tekort == 2)
        r << QStringLiteral("Nog %1 goed en je had een %2!")
                 .arg(tekort)
                 .arg(tekortGouden ? QStringLiteral("gouden lijst") : QStringLiteral("landschap"));
    return r;
}

QString Eindoverzicht::Uitspraak() const
{
    QStringList zinnen{QStringLiteral("Einde van de reeks."), Kop() + QLatin1Char('.'),
                       sterren == 1 ? QStringLiteral("1 ster.") : QStringLiteral("%1 sterren.").arg(sterren)};
    // Lines ending in '!' keep it and the rest get a full stop, so the voice reads whole
    // sentences.
    for (const QString& r : Regels()) zinnen << (r.endsWith(QLatin1Char('!')) ? r : r + QLatin1Char('.'));
    return zinnen.join(QLatin1Char(' '));
}
