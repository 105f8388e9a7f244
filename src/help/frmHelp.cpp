#include "help/frmHelp.h"

#include "platform/platform.h"
#include "toolkit/scale.h"
#include "toolkit/widgets.h"

#include <QAccessibleWidget>
#include <QDir>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <cmath>

namespace {

constexpr int Rand = 2;

// The shown picture: the scroller's frame inside a sunken border.
class Beeldvlak : public QWidget {
public:
    Beeldvlak(const HelpScroller& scroller, QWidget* parent)
        : QWidget(parent), m_scroller(scroller)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        // A screen reader lands here and reads the whole text (see HelpTekst).
        setFocusPolicy(Qt::TabFocus);
        setAccessibleName(QStringLiteral("Uitleg"));
    }

    const HelpScroller& scroller() const { return m_scroller; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const int w = width();
        const int h = height();
        const int rand = randbreedte();
        // Outer ring, then inner ring: dark at top and left, light at bottom and right.
        const auto ring = [&](int d, QColor donker, QColor licht) {
            p.fillRect(d, d, w - 2 * d, 1, donker);
            p.fillRect(d, d, 1, h - 2 * d, donker);
            p.fillRect(d, h - 1 - d, w - 2 * d, 1, licht);
            p.fillRect(w - 1 - d, d, 1, h - 2 * d, licht);
        };
        for (int d = 0; d < rand; ++d) {
            if (d < rand / 2)
                ring(d, QColor(0x80, 0x80, 0x80), QColor(0xFF, 0xFF, 0xFF));
            else
                ring(d, QColor(0x40, 0x40, 0x40), QColor(0xC0, 0xC0, 0xC0));
        }
        p.drawImage(rand, rand, m_scroller.beeld());
    }

public:
    // The sunken border, as thick as the window's factor makes its lines.
    int randbreedte() const { return std::max(Rand, int(std::lround(Rand * ScaledLayout::factorOf(this)))); }

private:
    const HelpScroller& m_scroller;
};

// What a screen reader gets of the scrolling picture: the help text as one
// read-only text, as the agreement page's text box offers its own.
class HelpTekst : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit HelpTekst(Beeldvlak* vlak)
        : QAccessibleWidget(vlak, QAccessible::EditableText), m_scroller(vlak->scroller())
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        return s;
    }
    QString text(QAccessible::Text soort) const override
    {
        return soort == QAccessible::Value ? tekst() : QAccessibleWidget::text(soort);
    }

    QString text(int begin, int einde) const override { return tekst().mid(begin, einde - begin); }
    int characterCount() const override { return int(tekst().size()); }
    int cursorPosition() const override { return m_cursor; }
    void setCursorPosition(int positie) override { m_cursor = qBound(0, positie, characterCount()); }
    // Nothing to select, and the lines move: no places on the screen.
    void selection(int, int* begin, int* einde) const override { *begin = *einde = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int positie, int* begin, int* einde) const override
    {
        *begin = *einde = positie;
        return {};
    }

private:
    // Read again at every pass, so always the text as it scrolls now.
    QString tekst() const { return m_scroller.regels().join(QLatin1Char('\n')); }

    const HelpScroller& m_scroller;
    int m_cursor = 0;
};

}  // namespace

QAccessibleInterface* frmHelp::Voorlezer(const QString&, QObject* object)
{
    auto* vlak = dynamic_cast<Beeldvlak*>(object);
    return vlak ? new HelpTekst(vlak) : nullptr;
}

frmHelp::frmHelp(Paths& paths, QWidget* parent, const QString& bestand)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_scroller(paths.gameFile(Layout::Data, bestand))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("   UITLEG  BIJ  ZOLVANDER"));
    setFixedSize(561, 328);

    m_picEinde = new Beeldvlak(m_scroller, this);
    m_picEinde->setGeometry(0, 0, HelpScroller::Breedte + 2 * Rand, HelpScroller::Hoogte + 2 * Rand);

    m_cmdEinde = new QPushButton(QStringLiteral("Sluiten"), this);
    m_cmdEinde->setGeometry(248, 288, 81, 33);
    m_cmdEinde->setFont(pointFont(QStringLiteral("Arial"), 15.75));
    setColour(m_cmdEinde, QPalette::Button, QColor(0x00, 0xFF, 0xFF));
    enterDrukt(m_cmdEinde);
    connect(m_cmdEinde, &QPushButton::clicked, this, &frmHelp::sluiten);

    m_tmrVeld = new QTimer(this);
    connect(m_tmrVeld, &QTimer::timeout, this, &frmHelp::tick);

    // Without a readable help file, or with an empty one, no pass ever ends:
    // the window opens on the bare gradient with "Sluiten" already shown.
    auto* opmaak = new ScaledLayout(this);
    connect(opmaak, &ScaledLayout::applied, this, [this, opmaak](double factor) {
        const int rand = static_cast<Beeldvlak*>(m_picEinde)->randbreedte();
        m_scroller.zetSchaal(factor, m_picEinde->size() - QSize(2 * rand, 2 * rand));
        move(opmaak->onScreen(QPoint(200, 160)));
        m_picEinde->update();
    });

    const bool gelezen = m_scroller.laad();
    laden(true);
    if (!gelezen || m_scroller.aantalRegels() == 0) m_cmdEinde->show();
}

void frmHelp::laden(bool tekstGelezen)
{
    move(ScaledLayout::of(this)->onScreen(QPoint(200, 160)));
    if (!tekstGelezen) return;
    m_tmrVeld->start(100);
    m_cmdEinde->hide();
}

void frmHelp::tick()
{
    const HelpScroller::Tik resultaat = m_scroller.tik();
    switch (resultaat) {
    case HelpScroller::Tik::Verder:
        break;
    case HelpScroller::Tik::Herstart:
    case HelpScroller::Tik::HerstartMislukt:
        // The scroller has read the file again; a failed read leaves the
        // timer stopped, so that the scroll stands still.
        m_tmrVeld->stop();
        laden(resultaat == HelpScroller::Tik::Herstart);
        m_cmdEinde->show();
        break;
    }
    m_picEinde->update();
}

void frmHelp::paintEvent(QPaintEvent*)
{
    // Painted here rather than through the palette, so that a style sheet
    // of the main screen cannot colour this window.
    QPainter(this).fillRect(rect(), QColor(0xE0, 0xE0, 0xE0));
}

void frmHelp::sluiten()
{
    m_tmrVeld->stop();
    close();
}
