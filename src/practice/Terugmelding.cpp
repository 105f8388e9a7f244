#include "practice/Terugmelding.h"

#include "platform/fonts.h"
#include "toolkit/scale.h"
#include "toolkit/widgets.h"

#include <QAccessible>
#include <QIcon>
#include <QPushButton>

namespace {

const QColor Lichtgeel(0xFF, 0xFF, 0xC0);
const QColor Donkerrood(0xC0, 0x00, 0x00);
const QColor Blauw(0x00, 0x00, 0xC0);
const QColor Marine(0x00, 0x00, 0x80);
const QColor Groen(0x11, 0x63, 0x1C);   // the tick's dark edge

} // namespace

Terugmelding::Terugmelding(QWidget* ouder) : QFrame(ouder)
{
    setFrameShape(QFrame::Box);
    setLineWidth(2);
    setColours(this, Marine, Lichtgeel);
    setAttribute(Qt::WA_NoMousePropagation);   // a click on it is not one on the window
    resize(Ontwerp);

    const QFont zin = pointFont("Arial", 15.75, true);
    const QFont som = pointFont("Arial", 20.25, true);   // as the question
    const QFont getal = pointFont("Arial", 27.75, true); // as the points
    const auto label = [&](const QRect& plaats, const QFont& font, const QColor& kleur,
                           Qt::Alignment richting = Qt::AlignLeft | Qt::AlignVCenter) {
        QLabel* l = makeLabel(this, plaats, QString(), font, kleur, richting);
        delen.push_back({l, plaats, font});
        return l;
    };
    imgMerk = makePicture(this, QRect(10, 8, 41, 41));
    delen.push_back({imgMerk, QRect(10, 8, 41, 41), QFont()});
    lblWoord = label(QRect(58, 4, 206, 48), pointFont("Arial", 27.75, true), Groen);
    lblErbij = label(QRect(264, 4, 80, 48), getal, Donkerrood, Qt::AlignRight | Qt::AlignVCenter);
    lblAanloop = label(QRect(12, 54, 332, 26), zin, Marine);
    for (int i = 0; i < 3; ++i) {
        lblStap[i] = label(QRect(28, 82 + 32 * i, 316, 32), som, Donkerrood);
        lblStap[i]->setTextFormat(Qt::RichText);
    }
    lblSlot = label(QRect(12, 180, 332, 26), zin, Marine);
    auto* lblJePunten = label(QRect(12, 212, 110, 41), zin, Blauw, Qt::AlignRight | Qt::AlignVCenter);
    lblJePunten->setText(QStringLiteral("je punten :"));
    // Room for two digits, the most a series of 30 earns, before the button to hear it again.
    lblPunten = label(QRect(130, 212, 50, 41), getal, Donkerrood);
    lblJePunten->setBuddy(lblPunten);

    cmdVerder = new QPushButton(QStringLiteral("Verder"), this);
    const QFont knop = pointFont("Arial", 21.75);
    cmdVerder->setFont(knop);
    setColour(cmdVerder, QPalette::Button, QColor(0xFF, 0xFF, 0x00));   // as "Juist ?"
    cmdVerder->setAutoDefault(false);
    cmdVerder->setToolTip(QStringLiteral("naar de volgende oefening (Enter)"));
    enterDrukt(cmdVerder);
    delen.push_back({cmdVerder, QRect(230, 206, 116, 46), knop});
    connect(cmdVerder, &QPushButton::clicked, this, &Terugmelding::Verder);
    // The main screen's F5 reaches it too; the button is the mouse's way.
    cmdNogEens = new PictureButton(QIcon(QStringLiteral(":/voorlezen.svg")),
                                   QStringLiteral("Nog eens voorlezen (F5)"), this);
    delen.push_back({cmdNogEens, QRect(184, 210, 42, 42), QFont()});
    cmdNogEens->hide();
    connect(cmdNogEens, &PictureButton::clicked, this, &Terugmelding::NogEensGevraagd);
    markDecorative(imgMerk);
    hide();
}

QString Terugmelding::Gemarkeerd(const QString& tekst, Markering m)
{
    const auto stuk = [&](qsizetype van, qsizetype tot) { return tekst.mid(van, tot - van).toHtmlEscaped(); };
    const qsizetype eind = m.begin + m.lengte;
    // Like a highlighter pen over the bracket, its sum in blue; blanks and
    // line kept as in the plain text.
    return QStringLiteral("<span style=\"white-space:pre\">") + stuk(0, m.begin)
        + QStringLiteral("<span style=\"background-color:#FFD23F; color:#0000C0\">") + stuk(m.begin, eind)
        + QStringLiteral("</span>") + stuk(eind, tekst.size()) + QStringLiteral("</span>");
}

void Terugmelding::Toon(const Terugmeldingsinhoud& inhoud)
{
    juist = inhoud.juist;
    TekenMerk();
    lblWoord->setText(inhoud.woord);
    setColour(lblWoord, QPalette::WindowText, inhoud.juist ? Groen : Blauw);
    lblErbij->setText(inhoud.Erbij());
    lblAanloop->setText(inhoud.aanloop);
    for (int i = 0; i < 3; ++i) {
        const QString stap = inhoud.stappen.value(i);
        lblStap[i]->setText(i == 0 ? Gemarkeerd(stap, inhoud.inStap) : stap.toHtmlEscaped());
    }
    lblSlot->setText(inhoud.slot);
    for (Deel& d : delen)
        if (d.widget == lblSlot) d.plaats.moveTop(84 + 32 * int(std::min<qsizetype>(3, inhoud.stappen.size())));
    Schik();
    lblPunten->setText(QString::number(inhoud.punten));

    uitspraak = inhoud.uitspraak;
    // Screen readers: the panel and its button carry all of it, and the
    // word says it changed; the focus then lands on "Verder" with it.
    setAccessibleName(inhoud.woord);
    setAccessibleDescription(inhoud.uitspraak);
    lblWoord->setAccessibleName(inhoud.uitspraak);
    cmdVerder->setAccessibleDescription(inhoud.uitspraak);
    show();
    cmdVerder->setFocus();
    QAccessibleEvent melding(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&melding);
    QAccessibleEvent nieuw(lblWoord, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nieuw);
}

void Terugmelding::ZetVoorlezen(bool aan)
{
    cmdNogEens->setVisible(aan);
}

void Terugmelding::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    Schik();
}

void Terugmelding::Schik()
{
    // Placed by the window's layout at its factor (which also draws its
    // line): the parts follow.
    const double factor = double(width()) / Ontwerp.width();
    for (const Deel& d : std::as_const(delen)) {
        d.widget->setGeometry(scaledRect(d.plaats, factor));
        if (d.widget != imgMerk && d.widget != cmdNogEens) d.widget->setFont(scaledFont(d.font, factor));
    }
    TekenMerk();
}

void Terugmelding::TekenMerk()
{
    // The main screen's marks, drawn at the size shown.
    const QIcon merk(juist ? QStringLiteral(":/goed.svg") : QStringLiteral(":/fout.svg"));
    imgMerk->setPixmap(merk.pixmap(imgMerk->size(), devicePixelRatioF()));
}
