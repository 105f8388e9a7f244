#include "practice/Beloning.h"

#include "practice/Landschappen.h"
#include "progress/Antwoordrecord.h"

namespace {

// a < b in share right, the larger series first of equal shares.
bool slechter(const Reeksuitslag& a, const Reeksuitslag& b)
{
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
    int volgende = 0;   // the number the series under way needs next; 0: none under way
    for (int i = 0; i < antwoorden.size(); ++i) {
        const Eerder& e = antwoorden[i];
        if (e.opMaat && e.oefening == 1) {
            lopend = {};
            niveau2 = 0;
            volgende = 1;
        }
        if (!e.opMaat || volgende == 0 || e.oefening != volgende) {
            volgende = 0;
            continue;
        }
        ++volgende;
        ++lopend.aantal;
        if (e.goed) ++lopend.goed;
        if (e.niveau == 2) ++niveau2;
        // The length may change during a series; it ends where it reaches it.
        if (e.oefening >= e.reeks) {
            lopend.niveau = 2 * niveau2 >= lopend.aantal ? 2 : 1;
            lopend.laatste = i;
            uit.push_back(lopend);
            volgende = 0;
        }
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
    return reeks.aantal > 0 && 5 * reeks.goed >= 4 * reeks.aantal;
}

QVector<int> Verzameling(const QVector<Reeksuitslag>& reeksen)
{
    QVector<int> uit;
    for (const Reeksuitslag& r : reeksen)
        if (VerdientLandschap(r) && uit.size() < int(Landschappen.size())) uit.push_back(uit.size());
    return uit;
}

std::optional<Eindoverzicht> MaakEindoverzicht(const QVector<Eerder>& antwoorden)
{
    const QVector<Reeksuitslag> reeksen = AfgemaakteReeksen(antwoorden);
    if (reeksen.isEmpty() || reeksen.last().laatste != antwoorden.size() - 1) return std::nullopt;
    Eindoverzicht o;
    o.reeks = reeksen.last();
    o.sterren = Sterren(o.reeks);
    const QVector<Reeksuitslag> eerder = reeksen.mid(0, reeksen.size() - 1);
    if (!eerder.isEmpty()) {
        o.vorige = eerder.last();
        o.beste = eerder.first();
        for (const Reeksuitslag& r : eerder)
            if (slechter(*o.beste, r)) o.beste = r;
    }
    const QVector<int> voordien = Verzameling(eerder);
    o.verzameling = Verzameling(reeksen);
    if (o.verzameling.size() > voordien.size()) o.landschap = o.verzameling.last();
    o.verzamelingVol = VerdientLandschap(o.reeks) && o.landschap < 0;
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
    if (verzamelingVol) r << QStringLiteral("Je hebt alle acht landschappen al!");
    return r;
}

QString Eindoverzicht::Uitspraak() const
{
    QStringList zinnen{QStringLiteral("Einde van de reeks."), Kop() + QLatin1Char('.'),
                       sterren == 1 ? QStringLiteral("1 ster.") : QStringLiteral("%1 sterren.").arg(sterren)};
    for (const QString& r : Regels()) zinnen << (r.endsWith(QLatin1Char('!')) ? r : r + QLatin1Char('.'));
    return zinnen.join(QLatin1Char(' '));
}

void Reeksenboek::KiesKind(const QString& naam)
{
    const QString gevouwen = naam.toCaseFolded();
    if (gevouwen == kind) return;
    kind = gevouwen;
    gelezen = false;
    antwoorden.clear();
}

void Reeksenboek::Beoordeeld(const Antwoordrecord& a)
{
    if (gelezen)
        antwoorden.push_back({a.tijdstip, a.niveau, a.soort, a.goed, a.seconden, a.reeks, a.oefening, a.opMaat});
}

const QVector<Eerder>& Reeksenboek::Antwoorden()
{
    if (!gelezen) {
        gelezen = true;
        antwoorden = geschiedenis.Antwoorden(kind);
    }
    return antwoorden;
}
