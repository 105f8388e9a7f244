#pragma once
// Small widget helpers shared by the screens.
#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOption>

// A label or picture that takes its own clicks, so they never reach the
// window surface behind it.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        event->accept();
        if (rect().contains(event->position().toPoint())) emit clicked();
    }
};

// Return and Enter press a focused button, as the space bar does; outside a
// dialog Qt's buttons ignore them.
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
        if (!knop || !knop->isEnabled() || !knop->isVisible()) return false;
        if (!key->isAutoRepeat()) knop->click();
        return true;
    }
};

inline void enterDrukt(QAbstractButton* knop)
{
    knop->installEventFilter(new EnterDrukt(knop));
}

// A picture that is a button: Tab reaches it, Space and Enter press it, and a
// screen reader meets a push button named after its tooltip. A mouse click
// leaves the keyboard focus where it was, in the answer box.
class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    PictureButton(const QIcon& icon, const QString& name, QWidget* parent) : QAbstractButton(parent)
    {
        setIcon(icon);
        setToolTip(name);
        setAccessibleName(name);
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::PointingHandCursor);
        enterDrukt(this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QPixmap picture = icon().pixmap(size(), devicePixelRatioF());
        if (!isEnabled()) {
            QStyleOption option;
            option.initFrom(this);
            picture = style()->generatedIconPixmap(QIcon::Disabled, picture, &option);
        }
        painter.drawPixmap(rect(), picture);
        if (hasFocus()) {
            // The focus mark of a raised button: a dotted line just inside the bevel.
            const QRect r = rect().adjusted(4, 4, -4, -4);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QBrush(Qt::black, Qt::Dense4Pattern));
            painter.setBrushOrigin(r.topLeft());
            painter.drawRect(r.left(), r.top(), r.width(), 1);
            painter.drawRect(r.left(), r.bottom(), r.width(), 1);
            painter.drawRect(r.left(), r.top(), 1, r.height());
            painter.drawRect(r.right(), r.top(), 1, r.height());
        }
    }
    // Any mouse button's press stays with the picture, never reaching the window behind.
    void mousePressEvent(QMouseEvent* event) override
    {
        QAbstractButton::mousePressEvent(event);
        event->accept();
    }
};

// Marks a picture or shape that only decorates: screen readers pass it by as
// blank space instead of announcing an unnamed image.
inline void markDecorative(QWidget* widget)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
            auto* w = qobject_cast<QWidget*>(object);
            if (!w || !w->property("decorative").toBool()) return nullptr;
            return new QAccessibleWidget(w, QAccessible::Whitespace);
        });
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    widget->setProperty("decorative", true);
}

// Font in points, as the screens are laid out: face, size, bold, underline.
inline QFont pointFont(const QString& face, double points, bool bold = false,
                       bool underline = false)
{
    QFont font(face);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

inline void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

// Text colour, and a filled background unless `back` is invalid (transparent).
inline void setColours(QWidget* widget, const QColor& text, const QColor& back = QColor())
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Text, text);
    if (back.isValid()) {
        palette.setColor(QPalette::Window, back);
        palette.setColor(QPalette::Base, back);
        widget->setAutoFillBackground(true);
        // Buttons fill with the Button role by default; option buttons and
        // check boxes should take the colour of their panel instead.
        widget->setBackgroundRole(QPalette::Window);
    }
    widget->setPalette(palette);
}

#include <QScreen>

// A label at a fixed place; transparent unless `back` is given.
inline ClickLabel* makeLabel(QWidget* parent, const QRect& place, const QString& text, const QFont& font,
                             const QColor& colour, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop,
                             const QColor& back = QColor())
{
    auto* label = new ClickLabel(text, parent);
    label->setGeometry(place);
    label->setFont(font);
    label->setAlignment(alignment);
    setColours(label, colour, back);
    return label;
}

// A picture stretched to its place.
inline ClickLabel* makePicture(QWidget* parent, const QRect& place)
{
    auto* picture = new ClickLabel(parent);
    picture->setGeometry(place);
    picture->setScaledContents(true);
    return picture;
}

inline void centreOnScreen(QWidget* window)
{
    if (QScreen* screen = window->screen()) window->move(screen->geometry().center() - window->rect().center());
}

// Maximised also where no window manager does it for us.
inline void showMaximised(QWidget* window)
{
    if (QScreen* screen = window->screen()) window->setGeometry(screen->availableGeometry());
    window->showMaximized();
}
