/*
 * Small Qt helpers for building screens: labels and pictures that keep their own clicks, a button
 * drawn from an icon, a key filter that lets Return and Enter click a button, a screen-reader
 * factory for decorative widgets, and helpers for fonts, colours and window placement.
 * PictureButton installs the Enter filter in its constructor and paints its icon itself, greyed by
 * the style when disabled, with a dotted focus frame sized by ScaledLayout's factor.
 * markDecorative only sets a widget property, and decorativeView is the code that reads it.
 * makeLabel colours its label through setColours, which also sets the disabled text colour.
 */
#include "toolkit/widgets.h"

#include "toolkit/scale.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>

#include <cmath>

namespace {

// Event filter that turns Return or Enter on a button into a click; enterDrukt parents it to the
// button, so it is destroyed together with the button.
class EnterDrukt : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        auto* knop = qobject_cast<QAbstractButton*>(object);
        // A non-button object, or a disabled or hidden button, gets the key as usual.
        if (!knop || !knop->isEnabled() || !knop->isVisible()) return false;
        // An auto-repeated key is swallowed without a click, so holding Enter down gives one
        // click; returning true keeps the key from the button and from the window behind it.
        if (!key->isAutoRepeat()) knop->click();
        return true;
    }
};

} // namespace

void ClickLabel::mousePressEvent(QMouseEvent* event)
{
    // Accepting the press keeps Qt from passing it on to the parent widget.
    event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // The signal fires only when the release lands inside the label, so pressing and then dragging
    // off it cancels the click.
    if (rect().contains(event->position().toPoint())) emit clicked();
}

void enterDrukt(QAbstractButton* knop)
{
    knop->installEventFilter(new EnterDrukt(knop));
}

PictureButton::PictureButton(const QIcon& icon, const QString& name, QWidget* parent) : QAbstractButton(parent)
{
    setIcon(icon);
    setToolTip(name);
    setAccessibleName(name);
    // With Tab focus only, a mouse click does not take the focus.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    enterDrukt(this);
}

void PictureButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The pixmap is requested at the device pixel ratio so it stays sharp on high-ratio screens;
    // it is then stretched over the whole button.
    QPixmap picture = icon().pixmap(size(), devicePixelRatioF());
    if (!isEnabled()) {
        QStyleOption option;
        option.initFrom(this);
        picture = style()->generatedIconPixmap(QIcon::Disabled, picture, &option);
    }
    painter.drawPixmap(rect(), picture);
    if (hasFocus()) {
        // The focus mark of a raised button: a dotted line just inside the
        // bevel, as thick as the window's factor makes its lines.
        const double factor = ScaledLayout::factorOf(this);
        // With a factor of 1.5 the inset is 6 and the line is 2 pixels; with 0.4 the inset is 2
        // and the line is max(1, 0) = 1.
        const int inset = int(std::lround(4 * factor));
        const int line = std::max(1, int(std::lround(factor)));
        const QRect r = rect().adjusted(inset, inset, -inset, -inset);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QBrush(Qt::black, Qt::Dense4Pattern));
        // The pattern is anchored to the frame's corner, so its dots line up the same way on all
        // four edges.
        painter.setBrushOrigin(r.topLeft());
        painter.drawRect(r.left(), r.top(), r.width(), line);
        painter.drawRect(r.left(), r.bottom() + 1 - line, r.width(), line);
        painter.drawRect(r.left(), r.top(), line, r.height());
        painter.drawRect(r.right() + 1 - line, r.top(), line, r.height());
    }
}

// Any mouse button's press stays with the picture, never reaching the window behind.
void PictureButton::mousePressEvent(QMouseEvent* event)
{
    // The base class does the button's own press handling first; QAbstractButton ignores some
    // presses, and accepting afterwards overrides that.
    QAbstractButton::mousePressEvent(event);
    event->accept();
}

QAccessibleInterface* decorativeView(const QString&, QObject* object)
{
    auto* w = qobject_cast<QWidget*>(object);
    // Returning null lets Qt fall back to the other factories and its default interface for
    // undecorated widgets.
    if (!w || !w->property("decorative").toBool()) return nullptr;
    return new QAccessibleWidget(w, QAccessible::Whitespace);
}

void markDecorative(QWidget* widget)
{
    widget->setProperty("decorative", true);
}

QFont pointFont(const QString& face, double points, bool bold, bool underline)
{
    QFont font(face);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

const QColor Greyed(0x8C, 0x8C, 0x8C);

void setColours(QWidget* widget, const QColor& text, const QColor& back)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Text, text);
    // Greyed when disabled, whatever the colour: a child sees it cannot be chosen.
    for (QPalette::ColorRole rol : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, rol, Greyed);
    // The default QColor is invalid, and then the background is left unfilled and the Window and
    // Base roles keep their old colours.
    if (back.isValid()) {
        palette.setColor(QPalette::Window, back);
        palette.setColor(QPalette::Base, back);
        widget->setAutoFillBackground(true);
        // Buttons fill with the Button role by default; option buttons and
        // check boxes should take the colour of their panel instead.
        widget->setBackgroundRole(QPalette::Window);
    }
    // Every change is made on a copy and applied in one setPalette call.
    widget->setPalette(palette);
}

ClickLabel* makeLabel(QWidget* parent, const QRect& place, const QString& text, const QFont& font,
                      const QColor& colour, Qt::Alignment alignment, const QColor& back)
{
    auto* label = new ClickLabel(text, parent);
    label->setGeometry(place);
    label->setFont(font);
    label->setAlignment(alignment);
    setColours(label, colour, back);
    return label;
}

ClickLabel* makePicture(QWidget* parent, const QRect& place)
{
    auto* picture = new ClickLabel(parent);
    picture->setGeometry(place);
    // The pixmap is stretched to fill the label's place, whatever its own size.
    picture->setScaledContents(true);
    return picture;
}

void centreOnScreen(QWidget* window)
{
    // Screen centre minus the window's local centre: on a 1920x1080 screen (centre 959,539) an
    // 800x600 window (centre 399,299) is moved to (560,240).
    if (QScreen* screen = window->screen()) window->move(screen->geometry().center() - window->rect().center());
}

void showMaximised(QWidget* window)
{
    // The window first gets the available area, which leaves out task bars, so it keeps that size
    // even if the platform ignores the maximise request.
    if (QScreen* screen = window->screen()) window->setGeometry(screen->availableGeometry());
    window->showMaximized();
}
