/*
 * Widgets that show the reward: a row of stars, the end-of-series panel, a landscape's name and
 * the strip of collected landscapes. Each panel derives from Beloningsvlak, which places its parts
 * in unscaled design coordinates and rescales them from those on every resize. Eindpaneel is
 * filled by Zet from an Eindoverzicht, and Toon shows it and hands back the text to speak.
 * Verzamelstrook is filled by Zet and redraws its thumbnails through Teken, which gets the
 * pictures from the Lader it was given.
 */
#include "practice/Beloningsbeeld.h"

#include "platform/fonts.h"
#include "practice/Kleuren.h"
#include "practice/Landschappen.h"
#include "toolkit/scale.h"
#include "toolkit/widgets.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

using namespace Kleur;
const QColor Goud(0xF0, 0xB0, 0x00);
const QColor Grijs(0xB0, 0xB0, 0xB0);

} // namespace

void Sterrenrij::Zet(int aantal)
{
    gevuld = aantal;
    setAccessibleName(QStringLiteral("%1 van de 3 sterren").arg(aantal));
    update();
}

void Sterrenrij::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The radius fits both half the height and a sixth of the width, less 8%, so three stars sit
    // side by side. Each star is centred in its third of the width and lowered by a tenth of the
    // radius.
    const double r = std::min(height() / 2.0, width() / 6.0) * 0.92;
    for (int i = 0; i < 3; ++i) {
        const QPointF midden(width() / 6.0 * (2 * i + 1), height() / 2.0 + r * 0.1);
        QPainterPath ster;
        // Ten points from the top, 36 degrees apart, alternate between the outer radius and 0.42
        // of it, which gives a five-pointed star.
        for (int k = 0; k < 10; ++k) {
            const double hoek = -M_PI / 2 + k * M_PI / 5;
            const double straal = k % 2 ? r * 0.42 : r;
            const QPointF punt = midden + QPointF(std::cos(hoek) * straal, std::sin(hoek) * straal);
            k ? ster.lineTo(punt) : ster.moveTo(punt);
        }
        ster.closeSubpath();
        // The first gevuld stars are gold with a dark red edge and the rest light yellow with a
        // grey edge. The edge grows with the radius but is never under 1.
        p.setPen(QPen(i < gevuld ? Donkerrood : Grijs, std::max(1.0, r / 12)));
        p.setBrush(i < gevuld ? Goud : Lichtgeel);
        p.drawPath(ster);
    }
}

Beloningsvlak::Beloningsvlak(QWidget* ouder, const QRect& plaats) : QFrame(ouder)
{
    setGeometry(plaats);
    setFrameShape(QFrame::Box);
    setLineWidth(2);
    setColours(this, Marine, Lichtgeel);
    hide();
}

QLabel* Beloningsvlak::Deel(const QRect& plaats, const QFont& font, const QColor& kleur)
{
    QLabel* l = makeLabel(this, plaats, QString(), font, kleur, Qt::AlignCenter);
    Ontwerp(l, plaats);
    return l;
}

// The design rectangle and font are stored unscaled, so each resize scales from them and never
// from an already scaled size.
void Beloningsvlak::Ontwerp(QWidget* deel, const QRect& plaats)
{
    deel->setGeometry(plaats);
    delen.push_back({deel, plaats, deel->font()});
}

double Beloningsvlak::Factor() const
{
    return ScaledLayout::factorOf(this);
}

void Beloningsvlak::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    const double f = Factor();
    for (const Ontwerpdeel& d : std::as_const(delen)) {
        if (!d.deel) continue;
        d.deel->setGeometry(scaledRect(d.plaats, f));
        d.deel->setFont(scaledFont(d.font, f));
    }
}

Eindpaneel::Eindpaneel(QWidget* ouder) : Beloningsvlak(ouder, QRect(312, 28, 468, 324))
{
    setAccessibleName(QStringLiteral("Einde van de reeks"));
    // All positions are in the panel's design size of 468 by 324; Beloningsvlak::resizeEvent
    // scales them.
    QLabel* titel = Deel(QRect(16, 10, 436, 30), pointFont("Arial", 15.75, true), Marine);
    titel->setText(QStringLiteral("Einde van de reeks"));
    lblKop = Deel(QRect(16, 42, 436, 46), pointFont("Arial", 27.75, true), Donkerrood);
    sterren = new Sterrenrij(this);
    Ontwerp(sterren, QRect(134, 92, 200, 62));
    // The line labels stand 30 apart from y 162, one for each entry of lblRegels.
    for (int i = 0; i < int(lblRegels.size()); ++i)
        lblRegels[i] = Deel(QRect(16, 162 + 30 * i, 436, 28), pointFont("Arial", 15.75, true), Blauw);
    QLabel* slot = Deel(QRect(16, 288, 436, 26), pointFont("Arial", 12), Marine);
    slot->setText(QStringLiteral("Klik op 'Starten' als je nog eens wil oefenen."));
}

void Eindpaneel::Zet(const Eindoverzicht& o)
{
    lblKop->setText(o.Kop());
    sterren->Zet(o.sterren);
    const QStringList regels = o.Regels();
    // value(i) gives an empty string past the end of the list, so labels without a line are
    // cleared.
    for (int i = 0; i < int(lblRegels.size()); ++i) lblRegels[i]->setText(regels.value(i));
    // With the invitation at its foot, as the screen shows it.
    uitspraak = o.Uitspraak() + QStringLiteral(" Klik op Starten als je nog eens wil oefenen.");
    landschap = o.landschap;
    setAccessibleDescription(uitspraak);
    // klaargezet marks a summary that is filled in but not yet shown; both Toon and Weg clear it.
    klaargezet = true;
}

QString Eindpaneel::Toon()
{
    klaargezet = false;
    show();
    raise();
    // Toon raises the panel above its siblings and returns the text for the voice to read.
    return uitspraak;
}

void Eindpaneel::Weg()
{
    klaargezet = false;
    hide();
}

Duimnagel::Duimnagel(QWidget* ouder) : QLabel(ouder)
{
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
}

void Duimnagel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    QPainter p(this);
    const double factor = ScaledLayout::factorOf(this);
    if (goud) {
        // The golden frame is four bars along the edges, drawn over the picture the label has
        // painted. It is 3 pixels thick at scale 1 and never thinner than 2.
        const int dik = std::max(2, int(std::lround(3 * factor)));
        p.setPen(Qt::NoPen);
        p.setBrush(Goud);
        const QRect r = rect();
        p.drawRect(0, 0, r.width(), dik);
        p.drawRect(0, r.height() - dik, r.width(), dik);
        p.drawRect(0, 0, dik, r.height());
        p.drawRect(r.width() - dik, 0, dik, r.height());
    }
    if (hasFocus()) {
        // As the toolbar's buttons show it: a dotted line just inside.
        const int lijn = std::max(1, int(std::lround(factor)));
        const int in = int(std::lround(4 * factor));
        const QRect r = rect().adjusted(in, in, -in, -in);
        p.setPen(Qt::NoPen);
        p.setBrush(QBrush(Qt::black, Qt::Dense4Pattern));
        p.drawRect(r.left(), r.top(), r.width(), lijn);
        // QRect::bottom() is top plus height minus one, hence the +1, so the bar ends flush with
        // the inset rectangle; the right-hand bar is handled the same way.
        p.drawRect(r.left(), r.bottom() + 1 - lijn, r.width(), lijn);
        p.drawRect(r.left(), r.top(), lijn, r.height());
        p.drawRect(r.right() + 1 - lijn, r.top(), lijn, r.height());
    }
}

void Duimnagel::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // The choice fires only when the button is released inside the thumbnail, so a press dragged
    // off it does nothing.
    if (rect().contains(event->position().toPoint()) && gekozen) gekozen();
}

void Duimnagel::keyPressEvent(QKeyEvent* event)
{
    const int k = event->key();
    // Return, Enter and Space choose like a click. A held-down key is swallowed without choosing
    // again, and other keys go to QLabel.
    if ((k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space) && gekozen) {
        if (!event->isAutoRepeat()) gekozen();
        return;
    }
    QLabel::keyPressEvent(event);
}

Landschapsnaam::Landschapsnaam(QWidget* ouder) : Beloningsvlak(ouder, QRect(16, 426, 296, 44))
{
    lblNaam = Deel(QRect(6, 4, 284, 36), pointFont("Arial", 15.75, true), Marine);
}

void Landschapsnaam::Zet(const QString& tekst)
{
    lblNaam->setText(tekst);
    setAccessibleName(tekst);
}

Verzamelstrook::Verzamelstrook(QWidget* ouder, Lader laad)
    : Beloningsvlak(ouder, QRect(328, 470, 460, 83)), laad(std::move(laad))
{
    lblOpschrift = Deel(QRect(8, 3, 444, 25), pointFont("Arial", 12, true), Marine);
    for (int i = 0; i < int(plaatsen.size()); ++i) {
        plaatsen[i] = new Duimnagel(this);
        plaatsen[i]->setFont(pointFont("Arial", 15.75, true));
        Ontwerp(plaatsen[i], QRect(8 + 56 * i, 32, 52, 37));
        plaatsen[i]->setScaledContents(false);
        // Slot i stands for the i-th landscape won; a slot not yet earned calls nothing.
        plaatsen[i]->gekozen = [this, i] {
            if (i < verzameling.size() && gekozen) gekozen(verzameling[i]);
        };
    }
}

QString Verzamelstrook::Opschrift() const
{
    return QStringLiteral("Jouw landschappen: %1 van %2").arg(verzameling.size()).arg(::Landschappen.size());
}

void Verzamelstrook::Zet(const QVector<int>& landschappen, int goud)
{
    gezet = true;
    verzameling = landschappen;
    gouden = goud;
    lblOpschrift->setText(Opschrift());
    QStringList namen;
    // The first `gouden` landscapes of the collection are the ones named as framed.
    for (int i = 0; i < verzameling.size(); ++i)
        namen << QString::fromUtf8(::Landschappen[verzameling[i]].naam)
                + (i < gouden ? QStringLiteral(" (in een gouden lijst)") : QString());
    const QString tekst = QStringLiteral("Jouw verzameling: %1 van de 8 landschappen").arg(verzameling.size())
        + (namen.isEmpty() ? QString() : QStringLiteral(": ") + namen.join(QStringLiteral(", ")));
    setAccessibleName(tekst);
    setToolTip(tekst);
    Teken();
}

void Verzamelstrook::resizeEvent(QResizeEvent* event)
{
    Beloningsvlak::resizeEvent(event);
    // The base class has resized the slots by this point, so Teken loads each picture at its new
    // size.
    Teken();
}

void Verzamelstrook::Teken()
{
    for (int i = 0; i < int(plaatsen.size()); ++i) {
        Duimnagel* p = plaatsen[i];
        // Gold fills the slots from the left, up to the gold count.
        p->goud = i < gouden;
        if (i < verzameling.size()) {
            const Landschap& l = ::Landschappen[verzameling[i]];
            // The picture is asked for at the slot's present size; without a loader the slot stays
            // blank.
            const QPixmap beeld = laad ? laad(QString::fromLatin1(l.bestand), p->size()) : QPixmap();
            p->setPixmap(beeld);
            setColours(p, Marine, Lichtgeel);
            p->setAccessibleName(QString::fromUtf8(l.naam));
            p->setAccessibleDescription(QStringLiteral("groot bekijken"));
            p->setToolTip(QString::fromUtf8(l.naam) + (p->goud ? QStringLiteral(", in een gouden lijst") : QString()));
            p->setFocusPolicy(Qt::StrongFocus);
            p->setCursor(Qt::PointingHandCursor);
        } else {
            p->setPixmap(QPixmap());
            p->setText(QStringLiteral("?"));
            setColours(p, Grijs, QColor(0xE8, 0xE8, 0xD0));
            p->setAccessibleName(QStringLiteral("nog te verdienen"));
            p->setAccessibleDescription(QString());
            p->setToolTip(QStringLiteral("Nog te verdienen: 8 van de 10 juist in een reeks op maat"));
            p->setFocusPolicy(Qt::NoFocus);
            p->unsetCursor();
        }
        p->update();
    }
}
