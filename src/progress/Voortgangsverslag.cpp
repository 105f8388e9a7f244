#include "progress/Voortgangsverslag.h"

#include "progress/Voortgangsteksten.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

const QLocale Nederlands(QLocale::Dutch, QLocale::Belgium);

QString procentVan(const Telling& t)
{
    return t.aantal ? Nederlands.toString(t.procent(), 'f', 0) + QStringLiteral(" %") : QStringLiteral("–");
}

QString dag(const QDate& d) { return d.toString(QStringLiteral("dd-MM-yyyy")); }

QFont letter(double punten, bool vet = false)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(punten);
    f.setBold(vet);
    return f;
}

const QColor Blauw(0x1f, 0x5f, 0xa8);
const QColor Oranje(0xc8, 0x64, 0x00);
const QColor Groen(0x1e, 0x82, 0x3c);
const QColor Paars(0x7a, 0x3c, 0xa0);
const QColor Grijs(0xb0, 0xb0, 0xb0);
const QColor Kopgrijs(0xe8, 0xe8, 0xe8);

// Lays the blocks out on one device, in its own units; y runs down the
// page from the top of the paint area.
class Zetter {
public:
    Zetter(QPainter& p, QPagedPaintDevice& apparaat, const QString& titel)
        : p(p), apparaat(apparaat), titel(titel), mm(apparaat.logicalDpiY() / 25.4),
          breedte(apparaat.width()), hoogte(apparaat.height() - voetHoogte())
    {
    }

    void titelblok()
    {
        const QFont f = letter(18, true);
        const double h = tekstHoogte(f, titel, breedte);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QRectF(0, y, breedte, h), Qt::TextWordWrap, titel);
        y += h + 3 * mm;
    }

    void plaats(const QVector<Voortgangsverslag::Blok>& blokken)
    {
        for (qsizetype i = 0; i < blokken.size(); ++i) {
            const Voortgangsverslag::Blok& b = blokken.at(i);
            switch (b.soort) {
            case Voortgangsverslag::Blok::Kop: {
                // The heading and the start of what follows share a page.
                const double nodig = kopHoogte(b.tekst)
                    + (i + 1 < blokken.size() ? begin(blokken.at(i + 1)) : 0.0);
                if (y + nodig > hoogte) nieuwePagina();
                kop(b.tekst);
                break;
            }
            case Voortgangsverslag::Blok::Alinea: alinea(b.tekst); break;
            case Voortgangsverslag::Blok::Tabel: tabel(b); break;
            case Voortgangsverslag::Blok::Grafiek: grafiek(b.weken); break;
            }
        }
        voet();
    }

private:
    double voetHoogte() const { return QFontMetricsF(letter(8), &apparaat).height() + 4 * apparaat.logicalDpiY() / 25.4; }

    double tekstHoogte(const QFont& f, const QString& tekst, double w) const
    {
        return QFontMetricsF(f, &apparaat).boundingRect(QRectF(0, 0, w, 1e9), Qt::TextWordWrap, tekst).height();
    }

    double kopHoogte(const QString& tekst) const { return 4 * mm + tekstHoogte(letter(13, true), tekst, breedte) + 2 * mm; }
    double alineaHoogte(const QString& tekst) const { return tekstHoogte(letter(10), tekst, breedte) + 2 * mm; }
    double grafiekHoogte() const { return std::min(85 * mm, hoogte * 0.6); }

    // How much of a block must come onto the page of the heading before it.
    double begin(const Voortgangsverslag::Blok& b) const
    {
        switch (b.soort) {
        case Voortgangsverslag::Blok::Kop: return kopHoogte(b.tekst);
        case Voortgangsverslag::Blok::Alinea: return alineaHoogte(b.tekst);
        case Voortgangsverslag::Blok::Grafiek: return grafiekHoogte();
        case Voortgangsverslag::Blok::Tabel: {
            const QVector<double> k = kolombreedtes(b);
            return rijHoogte(b.kolommen, k, true) + (b.rijen.isEmpty() ? 0 : rijHoogte(b.rijen.first(), k, false));
        }
        }
        return 0;
    }

    void nieuwePagina()
    {
        voet();
        apparaat.newPage();
        ++pagina;
        y = 0;
    }

    void voet()
    {
        p.setFont(letter(8));
        p.setPen(Qt::darkGray);
        const QRectF vak(0, apparaat.height() - QFontMetricsF(letter(8), &apparaat).height(), breedte,
                         QFontMetricsF(letter(8), &apparaat).height());
        p.drawText(vak, Qt::AlignLeft, titel);
        p.drawText(vak, Qt::AlignRight, QStringLiteral("pagina %1").arg(pagina));
    }

    void kop(const QString& tekst)
    {
        const QFont f = letter(13, true);
        y += 4 * mm;
        const double h = tekstHoogte(f, tekst, breedte);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QRectF(0, y, breedte, h), Qt::TextWordWrap, tekst);
        y += h + 2 * mm;
    }

    void alinea(const QString& tekst)
    {
        const double h = alineaHoogte(tekst);
        if (y + h > hoogte && y > 0) nieuwePagina();
        p.setFont(letter(10));
        p.setPen(Qt::black);
        p.drawText(QRectF(0, y, breedte, h), Qt::TextWordWrap, tekst);
        y += h;
    }

    QVector<double> kolombreedtes(const Voortgangsverslag::Blok& b) const
    {
        QVector<double> delen = b.breedtes;
        if (delen.size() != b.kolommen.size()) delen = QVector<double>(b.kolommen.size(), 1.0);
        double som = 0;
        for (double d : delen) som += d;
        for (double& d : delen) d = breedte * d / som;
        // A word is never cut: a column at least as wide as the longest word
        // of its head ("Oefeningen") or cells, the room taken from the others
        // in proportion.
        const double marge = 2 * 1.2 * mm + 1;
        QVector<double> minst(delen.size(), 0);
        const auto woorden = [&](const QString& tekst, bool vet, double& m) {
            const QFontMetricsF fm(letter(9, vet), &apparaat);
            for (const QString& woord : tekst.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                m = std::max(m, fm.horizontalAdvance(woord) + marge);
        };
        for (qsizetype c = 0; c < delen.size(); ++c) {
            woorden(b.kolommen.value(c), true, minst[c]);
            for (const QStringList& cellen : b.rijen) woorden(cellen.value(c), false, minst[c]);
        }
        double nodig = 0, rest = 0;
        for (qsizetype c = 0; c < delen.size(); ++c) {
            if (delen[c] < minst[c]) nodig += minst[c] - delen[c];
            else rest += delen[c] - minst[c];
        }
        if (nodig > 0 && rest > 0) {
            const double deel = std::min(1.0, nodig / rest);
            for (qsizetype c = 0; c < delen.size(); ++c)
                delen[c] = delen[c] < minst[c] ? minst[c] : delen[c] - deel * (delen[c] - minst[c]);
        }
        return delen;
    }

    double rijHoogte(const QStringList& cellen, const QVector<double>& k, bool kopRij) const
    {
        const double marge = 1.2 * mm;
        double h = 0;
        for (qsizetype c = 0; c < k.size(); ++c)
            h = std::max(h, tekstHoogte(letter(9, kopRij), cellen.value(c), k.at(c) - 2 * marge));
        return h + 2 * marge;
    }

    void rij(const QStringList& cellen, const QVector<double>& k, bool kopRij)
    {
        const double marge = 1.2 * mm;
        const double h = rijHoogte(cellen, k, kopRij);
        double x = 0;
        p.setFont(letter(9, kopRij));
        for (qsizetype c = 0; c < k.size(); ++c) {
            const QRectF cel(x, y, k.at(c), h);
            if (kopRij) p.fillRect(cel, Kopgrijs);
            p.setPen(QPen(Grijs, 0.25 * mm));
            p.drawRect(cel);
            p.setPen(Qt::black);
            p.drawText(cel.adjusted(marge, marge, -marge, -marge), Qt::TextWordWrap, cellen.value(c));
            x += k.at(c);
        }
        y += h;
    }

    void tabel(const Voortgangsverslag::Blok& b)
    {
        const QVector<double> k = kolombreedtes(b);
        if (y + begin(b) > hoogte && y > 0) nieuwePagina();
        rij(b.kolommen, k, true);
        for (const QStringList& cellen : b.rijen) {
            // A row that fits no page is drawn cut off rather than pushed on forever.
            if (y + rijHoogte(cellen, k, false) > hoogte && y > rijHoogte(b.kolommen, k, true)) {
                nieuwePagina();
                rij(b.kolommen, k, true);
            }
            rij(cellen, k, false);
        }
        y += 2 * mm;
    }

    void grafiek(const QVector<Weekcijfer>& weken);

    QPainter& p;
    QPagedPaintDevice& apparaat;
    QString titel;
    double mm;
    double breedte;
    double hoogte;   // of the paint area less the footer
    double y = 0;
    int pagina = 1;
};

// The weekly chart as lines: % right on the left axis (0 to 100), median
// seconds on the right one (0 to four round steps above the largest, so its
// ticks sit on the same grid lines), a tick on every week's Monday, each
// point labelled with its value on the side away from the other series.
void Zetter::grafiek(const QVector<Weekcijfer>& weken)
{
    const double h = grafiekHoogte();
    if (y + h > hoogte && y > 0) nieuwePagina();
    const QRectF vak(0, y, breedte, h);
    y += h + 2 * mm;

    const QFont klein = letter(8);
    const QFontMetricsF fm(klein, &apparaat);
    p.setFont(klein);
    if (weken.isEmpty()) {
        p.setPen(Qt::black);
        p.drawText(vak, Qt::AlignCenter, QStringLiteral("Geen antwoorden in deze periode."));
        return;
    }
    const QRectF veld = vak.adjusted(fm.horizontalAdvance(QStringLiteral("100 %")) + 3 * mm, fm.height() * 2 + 2 * mm,
                                     -(fm.horizontalAdvance(QStringLiteral("000")) + 3 * mm), -(fm.height() * 2 + 3 * mm));

    // Legend above the plot.
    double lx = veld.left();
    const auto legende = [&](const QColor& kleur, Qt::PenStyle stijl, const QString& tekst) {
        const double ly = vak.top() + fm.height() / 2;
        p.setPen(QPen(kleur, 0.6 * mm, stijl));
        p.drawLine(QPointF(lx, ly), QPointF(lx + 8 * mm, ly));
        p.setPen(Qt::black);
        p.drawText(QPointF(lx + 10 * mm, vak.top() + fm.ascent()), tekst);
        lx += 12 * mm + fm.horizontalAdvance(tekst) + 4 * mm;
    };
    legende(Blauw, Qt::SolidLine, QStringLiteral("% juist (links)"));
    legende(Oranje, Qt::DashLine, QStringLiteral("mediaan seconden per antwoord (rechts)"));
    bool vaardig[3] = {};
    for (const Weekcijfer& w : weken)
        for (int n : {1, 2}) vaardig[n] = vaardig[n] || w.vaardigheid[n] >= 0;
    for (int n : {1, 2})
        if (vaardig[n]) legende(n == 1 ? Groen : Paars, n == 1 ? Qt::DashDotLine : Qt::DotLine,
                                QStringLiteral("vaardigheid %1 (links)").arg(Niveaunaam(n)));

    const QDate eerste = weken.first().maandag, laatste = weken.last().maandag;
    const double dagen = std::max<qint64>(eerste.daysTo(laatste), 0) + 7;   // half a week either side
    const auto xVan = [&](const QDate& d) { return veld.left() + veld.width() * (eerste.daysTo(d) + 3.5) / dagen; };
    double langst = 0;
    for (const Weekcijfer& w : weken) langst = std::max(langst, w.mediaanSeconden);
    double stap = 0;
    for (double s : {1.0, 2.0, 3.0, 5.0, 10.0, 15.0, 20.0, 30.0, 60.0})
        if (stap == 0 && 4 * s >= langst * 1.1) stap = s;
    if (stap == 0) stap = std::ceil(langst * 1.1 / 4 / 60) * 60;
    const double hoogsteSec = 4 * stap;
    const auto yProcent = [&](double v) { return veld.bottom() - veld.height() * v / 100; };
    const auto ySec = [&](double v) { return veld.bottom() - veld.height() * v / hoogsteSec; };

    // Grid and axes.
    p.setPen(QPen(Grijs, 0.15 * mm));
    for (int v = 0; v <= 100; v += 25) p.drawLine(QPointF(veld.left(), yProcent(v)), QPointF(veld.right(), yProcent(v)));
    p.setPen(Qt::black);
    for (int v = 0; v <= 100; v += 25)
        p.drawText(QRectF(vak.left(), yProcent(v) - fm.height() / 2, veld.left() - vak.left() - 1.5 * mm, fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1 %").arg(v));
    for (double v = 0; v <= hoogsteSec + 1e-9; v += stap)
        p.drawText(QRectF(veld.right() + 1.5 * mm, ySec(v) - fm.height() / 2, vak.right() - veld.right(), fm.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, Nederlands.toString(v, 'g', 3));
    p.setPen(QPen(Qt::black, 0.25 * mm));
    p.drawRect(veld);

    // Mondays: a tick on each, labels as many as fit side by side.
    const qint64 aantalWeken = eerste.daysTo(laatste) / 7 + 1;
    const double labelBreedte = fm.horizontalAdvance(QStringLiteral("00-00")) + 2 * mm;
    const qint64 elke = std::max<qint64>(1, qint64(std::ceil(labelBreedte * aantalWeken / veld.width())));
    for (qint64 n = 0; n < aantalWeken; ++n) {
        const QDate maandag = eerste.addDays(7 * n);
        const double x = xVan(maandag);
        p.drawLine(QPointF(x, veld.bottom()), QPointF(x, veld.bottom() + 1.2 * mm));
        if (n % elke == 0)
            p.drawText(QRectF(x - labelBreedte / 2, veld.bottom() + 1.5 * mm, labelBreedte, fm.height()), Qt::AlignCenter,
                       maandag.toString(QStringLiteral("dd-MM")));
    }
    p.drawText(QRectF(veld.left(), vak.bottom() - fm.height(), veld.width(), fm.height()), Qt::AlignCenter,
               QStringLiteral("week van (maandag)"));

    // The two series; labels only where there is room for them.
    const bool labels = aantalWeken <= 16;
    const auto procentBoven = [&](const Weekcijfer& w) { return yProcent(w.telling.procent()) <= ySec(w.mediaanSeconden); };
    const auto reeks = [&](const QColor& kleur, Qt::PenStyle stijl, auto waarde, auto yVan, auto tekst, bool procent) {
        QPainterPath lijn;
        for (const Weekcijfer& w : weken) {
            const QPointF punt(xVan(w.maandag), yVan(waarde(w)));
            if (lijn.elementCount() == 0) lijn.moveTo(punt);
            else lijn.lineTo(punt);
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kleur, 0.5 * mm, stijl));
        p.drawPath(lijn);
        p.setPen(Qt::NoPen);
        p.setBrush(kleur);
        for (const Weekcijfer& w : weken) p.drawEllipse(QPointF(xVan(w.maandag), yVan(waarde(w))), 0.9 * mm, 0.9 * mm);
        p.setBrush(Qt::NoBrush);
        if (!labels) return;
        p.setPen(kleur);
        for (const Weekcijfer& w : weken) {
            const QPointF punt(xVan(w.maandag), yVan(waarde(w)));
            const double ty = procentBoven(w) == procent ? punt.y() - 1.5 * mm - fm.height() : punt.y() + 1.5 * mm;
            p.drawText(QRectF(punt.x() - 10 * mm, ty, 20 * mm, fm.height()), Qt::AlignCenter, tekst(w));
        }
    };
    reeks(Blauw, Qt::SolidLine, [](const Weekcijfer& w) { return w.telling.procent(); }, yProcent,
          [](const Weekcijfer& w) { return procentVan(w.telling); }, true);
    reeks(Oranje, Qt::DashLine, [](const Weekcijfer& w) { return w.mediaanSeconden; }, ySec,
          [](const Weekcijfer& w) { return Nederlands.toString(w.mediaanSeconden, 'f', 1) + QStringLiteral(" s"); }, false);
    // The ability per level, from the first week it was played; no labels
    // (the table below the chart holds its figures).
    for (int n : {1, 2}) {
        QPainterPath lijn;
        for (const Weekcijfer& w : weken) {
            if (w.vaardigheid[n] < 0) continue;
            const QPointF punt(xVan(w.maandag), yProcent(w.vaardigheid[n]));
            if (lijn.elementCount() == 0) lijn.moveTo(punt);
            else lijn.lineTo(punt);
            p.setPen(Qt::NoPen);
            p.setBrush(n == 1 ? Groen : Paars);
            p.drawEllipse(punt, 0.8 * mm, 0.8 * mm);
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(n == 1 ? Groen : Paars, 0.5 * mm, n == 1 ? Qt::DashDotLine : Qt::DotLine));
        p.drawPath(lijn);
    }
}

} // namespace

void Voortgangsverslag::Kop(const QString& tekst) { blokken.push_back({Blok::Kop, tekst, {}, {}, {}, {}}); }

void Voortgangsverslag::Alinea(const QString& tekst) { blokken.push_back({Blok::Alinea, tekst, {}, {}, {}, {}}); }

void Voortgangsverslag::Tabel(const QStringList& kolommen, const QVector<QStringList>& rijen, const QVector<double>& breedtes)
{
    blokken.push_back({Blok::Tabel, {}, kolommen, rijen, breedtes, {}});
}

void Voortgangsverslag::Grafiek(const QVector<Weekcijfer>& weken) { blokken.push_back({Blok::Grafiek, {}, {}, {}, {}, weken}); }

bool Voortgangsverslag::Teken(QPagedPaintDevice& apparaat) const
{
    QPainter p;
    if (!p.begin(&apparaat)) return false;
    p.setRenderHint(QPainter::Antialiasing);
    Zetter zetter(p, apparaat, titel);
    zetter.titelblok();
    zetter.plaats(blokken);
    return p.end();
}

void Voortgangsverslag::RichtIn(QPagedPaintDevice& apparaat)
{
    apparaat.setPageSize(QPageSize(QPageSize::A4));
    apparaat.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
}

bool Voortgangsverslag::BewaarPdf(const QString& pad) const
{
    {
        QPdfWriter pdf(pad);
        RichtIn(pdf);
        pdf.setTitle(titel);
        pdf.setCreator(QStringLiteral("Zolvander"));
        if (!Teken(pdf)) return false;
    }
    return QFileInfo(pad).size() > 0;
}

// The sections of a child's report, each adding its own blocks.
namespace {

QString metNiveau(const QString& periode, int niveau, const QDate& tot)
{
    return QStringLiteral("Periode: %1 (tot %2). Niveau: %3.").arg(periode, dag(tot), Niveaunaam(niveau));
}

void samenvatting(Voortgangsverslag& v, const QString& periode, int niveau, const QDate& tot, const Kindcijfers& c)
{
    v.Alinea(metNiveau(periode, niveau, tot));
    v.Alinea(Samenvattingstekst(c, niveau));
}

void perSoort(Voortgangsverslag& v, int niveau, const Kindcijfers& c)
{
    v.Kop(QStringLiteral("Juist per soort oefening"));
    // The model's verdict at the levels in view, one line each.
    const QVector<Kolom> kolommen = Soortkolommen();
    QVector<QStringList> rijen;
    for (const Soortregel& regel : Soortregels(c)) {
        QStringList delen;
        if (!regel.groep)
            for (int n : {1, 2})
                if (niveau == 0 || niveau == n)
                    delen << (niveau == 0 ? Niveaunaam(n) + QStringLiteral(": ") : QString()) + regel.cellen.value(3 + n);
        rijen.push_back({(regel.groep ? QString() : QStringLiteral("    ")) + regel.cellen.value(0), regel.cellen.value(1),
                         regel.cellen.value(2), regel.cellen.value(3), delen.join(QLatin1Char('\n'))});
    }
    v.Tabel({kolommen[0].kop, kolommen[1].kop, kolommen[2].kop, kolommen[3].kop, QStringLiteral("Nu (op maat)")}, rijen,
            {4, 1, 1, 1, 2.6});
    v.Alinea(Oordeelregel());
}

void perWeek(Voortgangsverslag& v, const Kindcijfers& c)
{
    v.Kop(QStringLiteral("Per week"));
    v.Grafiek(c.weken);
    QVector<QStringList> rijen;
    const auto vaardigheid = [](double waarde) {
        return waarde < 0 ? QStringLiteral("–") : QString::number(std::lround(waarde));
    };
    for (const Weekcijfer& w : c.weken)
        rijen.push_back({dag(w.maandag), QString::number(w.telling.aantal), procentVan(w.telling),
                         vaardigheid(w.vaardigheid[1]), vaardigheid(w.vaardigheid[2]),
                         Nederlands.toString(w.mediaanSeconden, 'f', 1), Duurtekst(w.oefentijd)});
    if (!rijen.isEmpty()) {
        v.Tabel({QStringLiteral("Week van"), QStringLiteral("Oefeningen"), QStringLiteral("% juist"),
                 QStringLiteral("Vaardigheid tot 100"), QStringLiteral("Vaardigheid tot 1000"),
                 QStringLiteral("Mediaan seconden"), QStringLiteral("Oefentijd")},
                rijen);
        v.Alinea(Vaardigheidsregel());
    }
}

void perReeks(Voortgangsverslag& v, const Kindcijfers& c)
{
    v.Kop(QStringLiteral("Reeksen per dag"));
    if (c.reeksenlijst.isEmpty()) {
        v.Alinea(QStringLiteral("Geen reeksen in deze periode."));
        return;
    }
    QVector<QStringList> rijen;
    for (const Reekscijfer& r : c.reeksenlijst)
        rijen.push_back({Nederlands.toString(r.begin.date(), QStringLiteral("ddd dd-MM-yyyy")),
                         r.begin.toString(QStringLiteral("HH:mm")), Niveausnaam(r.niveaus),
                         Modusnaam(r.modus),
                         QStringLiteral("%1 van %2").arg(r.telling.aantal).arg(r.lengte),
                         QStringLiteral("%1 (%2)").arg(r.telling.goed).arg(procentVan(r.telling)), Duurtekst(r.oefentijd)});
    v.Tabel({QStringLiteral("Dag"), QStringLiteral("Begin"), QStringLiteral("Niveau"), QStringLiteral("Modus"),
             QStringLiteral("Oefeningen"), QStringLiteral("Juist"), QStringLiteral("Oefentijd")},
            rijen, {2, 1, 1.2, 1.2, 1.3, 1.3, 1.4});
}

void fouten(Voortgangsverslag& v, const Kindcijfers& c)
{
    v.Kop(QStringLiteral("Laatste fouten"));
    if (c.fouten.isEmpty()) {
        v.Alinea(QStringLiteral("Geen fouten in deze periode."));
        return;
    }
    QVector<QStringList> rijen;
    for (const Antwoordrecord& a : c.fouten)
        rijen.push_back({a.tijdstip.toString(QStringLiteral("dd-MM-yyyy HH:mm")), Soortnaam(a.soort), a.vraag,
                         a.antwoord.isEmpty() ? QStringLiteral("(leeg)") : a.antwoord,
                         QString(a.uitwerking).replace(QLatin1String("\r\n"), QLatin1String("\n"))});
    v.Tabel({QStringLiteral("Wanneer"), QStringLiteral("Soort"), QStringLiteral("Vraag"),
             QStringLiteral("Antwoord van het kind"), QStringLiteral("Uitwerking")},
            rijen, {2, 2, 3, 1.5, 4});
}

} // namespace

Voortgangsverslag Kindverslag(const QString& naam, const QString& periode, int niveau, const QDate& tot,
                              const Kindcijfers& cijfers)
{
    Voortgangsverslag v(QStringLiteral("Zolvander – voortgang van %1").arg(naam));
    samenvatting(v, periode, niveau, tot, cijfers);
    perSoort(v, niveau, cijfers);
    perWeek(v, cijfers);
    perReeks(v, cijfers);
    fouten(v, cijfers);
    return v;
}

Voortgangsverslag Klasverslag(const QString& periode, int niveau, const QDate& tot, const QVector<Klasrij>& rijen)
{
    Voortgangsverslag v(QStringLiteral("Zolvander – voortgang van de klas"));
    v.Alinea(metNiveau(periode, niveau, tot) + QLatin1Char(' ') + Klasteltekst(rijen));
    QStringList koppen;
    for (const Kolom& k : Klaskolommen()) koppen << k.kop;
    QVector<QStringList> tabel;
    for (const Klasrij& k : rijen) tabel.push_back(Klascellen(k));
    v.Tabel(koppen, tabel, {2.2, 1.4, 1.2, 0.9, 1.2, 1.4, 1.4, 1.9});
    v.Alinea(Moeilijkstetekst(rijen, niveau));
    v.Alinea(Vaardigheidsregel() + QLatin1Char(' ') + Groeiregel());
    return v;
}
