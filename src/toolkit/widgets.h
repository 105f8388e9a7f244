#pragma once
// Small widget helpers shared by the screens.
#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPalette>

class QAccessibleInterface;
class QIcon;

// A label or picture that takes its own clicks, so they never reach the
// window surface behind it.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A picture that is a button: Tab reaches it, Space and Enter press it, and a
// screen reader meets a push button named after its tooltip. A mouse click
// leaves the keyboard focus where it was, in the answer box.
class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    PictureButton(const QIcon& icon, const QString& name, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
};

// Return and Enter press a focused button, as the space bar does; outside a
// dialog Qt's buttons ignore them.
void enterDrukt(QAbstractButton* knop);

// Marks a picture or shape that only decorates: screen readers pass it by as
// blank space instead of announcing an unnamed image, once decorativeView is
// installed (QAccessible::installFactory).
void markDecorative(QWidget* widget);
QAccessibleInterface* decorativeView(const QString& className, QObject* object);

// Font in points, as the screens are laid out: face, size, bold, underline.
QFont pointFont(const QString& face, double points, bool bold = false, bool underline = false);

void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour);

// The text of a disabled control.
extern const QColor Greyed;

// Text colour (grey while disabled), and a filled background unless `back`
// is invalid (transparent).
void setColours(QWidget* widget, const QColor& text, const QColor& back = QColor());

// A label at a fixed place; transparent unless `back` is given.
ClickLabel* makeLabel(QWidget* parent, const QRect& place, const QString& text, const QFont& font,
                      const QColor& colour, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop,
                      const QColor& back = QColor());

// A picture stretched to its place.
ClickLabel* makePicture(QWidget* parent, const QRect& place);

void centreOnScreen(QWidget* window);

// Maximised also where no window manager does it for us.
void showMaximised(QWidget* window);
