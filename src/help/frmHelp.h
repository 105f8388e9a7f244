#pragma once
// The help window: the help text rises over a blue gradient like film
// credits and starts over when its last line has left the top. From the end
// of the first pass on, "Sluiten" closes it.
#include "help/HelpScroller.h"
#include "platform/platform.h"

#include <QWidget>

class Paths;
class QAccessibleInterface;
class QPushButton;
class QTimer;

class frmHelp : public QWidget {
    Q_OBJECT
public:
    // bestand: the help text in Data, the game's own or that of "op maat".
    explicit frmHelp(Paths& paths, QWidget* parent = nullptr, const QString& bestand = Layout::HelpFile);

    const HelpScroller& scroller() const { return m_scroller; }
    // The picture as shown, without its border.
    const QImage& huidigBeeld() const { return m_scroller.beeld(); }
    QPushButton* cmdEinde() const { return m_cmdEinde; }
    QTimer* tmrVeld() const { return m_tmrVeld; }

    // What a screen reader reads of the rising text: the whole help text,
    // line by line. A factory for QAccessible::installFactory.
    static QAccessibleInterface* Voorlezer(const QString& klasse, QObject* object);

public slots:
    // One frame; tmrVeld calls it every 100 ms.
    void tick();
    // "Sluiten".
    void sluiten();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The window's share of the opening and of the restart after every pass,
    // once the scroller has read the help file; a failed read at a restart
    // leaves the rest undone.
    void laden(bool tekstGelezen);

    HelpScroller m_scroller;
    QWidget* m_picEinde = nullptr;
    QPushButton* m_cmdEinde = nullptr;
    QTimer* m_tmrVeld = nullptr;
};
