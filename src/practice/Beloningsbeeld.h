#pragma once
// The reward as the play area shows it: the summary at the end of an "op
// maat" series and the strip of the child's landscapes. Laid out at 1x like
// the rest of the main screen; their parts follow the window's factor each
// time the main screen's layout places them anew.
#include "practice/Beloning.h"

#include <QFont>
#include <QFrame>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QVector>

#include <array>
#include <functional>

#include <QLabel>

// Three stars, so many of them filled; drawn, as no font of the game is
// sure to hold a star.
class Sterrenrij : public QWidget {
public:
    using QWidget::QWidget;
    void Zet(int aantal);
    int Gevuld() const { return gevuld; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int gevuld = 0;
};

class Beloningsvlak : public QFrame {
public:
    explicit Beloningsvlak(QWidget* ouder, const QRect& plaats);

protected:
    // A part at its 1x place, in its 1x font.
    QLabel* Deel(const QRect& plaats, const QFont& font, const QColor& kleur);
    void Ontwerp(QWidget* deel, const QRect& plaats);
    void resizeEvent(QResizeEvent* event) override;
    double Factor() const;

private:
    struct Ontwerpdeel {
        QPointer<QWidget> deel;
        QRect plaats;
        QFont font;
    };
    QVector<Ontwerpdeel> delen;
};

// The summary: how many right, the stars, the lines of the overview.
class Eindpaneel : public Beloningsvlak {
public:
    explicit Eindpaneel(QWidget* ouder);

    // Kept, hidden, until the series' end shows it.
    void Zet(const Eindoverzicht& overzicht);
    bool Klaargezet() const { return klaargezet; }
    // Shows what was set; returns it as the voice reads it.
    QString Toon();
    // Hides it; nothing stays set.
    void Weg();
    // As the voice reads it, its invitation to go on with it.
    const QString& Uitspraak() const { return uitspraak; }
    // The landscape won with the series last set; -1: none.
    int Landschap() const { return landschap; }

    QLabel* lblKop;
    Sterrenrij* sterren;
    std::array<QLabel*, 4> lblRegels;

private:
    bool klaargezet = false;
    QString uitspraak;
    int landschap = -1;
};

// One place of the strip: a landscape small, or "?" while it waits to be
// earned. A click, Enter or the space bar on a landscape asks to see it large.
class Duimnagel : public QLabel {
public:
    explicit Duimnagel(QWidget* ouder);
    std::function<void()> gekozen;
    bool goud = false;   // drawn in a golden frame

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// The name of the landscape shown large in the play area.
class Landschapsnaam : public Beloningsvlak {
public:
    explicit Landschapsnaam(QWidget* ouder);
    void Zet(const QString& tekst);
    QLabel* lblNaam;
};

// The child's landscapes, small, one place for each of the eight.
class Verzamelstrook : public Beloningsvlak {
public:
    // laad: a picture of Beeld fitted to a place of that size at the window's factor.
    using Lader = std::function<QPixmap(const QString& bestand, const QSize& maat)>;
    Verzamelstrook(QWidget* ouder, Lader laad);

    // The landscapes won, the first `gouden` of them in a golden frame.
    void Zet(const QVector<int>& landschappen, int gouden = 0);
    bool Gezet() const { return gezet; }
    const QVector<int>& Landschappen() const { return verzameling; }
    int Gouden() const { return gouden; }
    // Its caption: "Jouw landschappen: 3 van 8".
    QString Opschrift() const;
    // A landscape of the collection asked for large (its index into Landschappen).
    std::function<void(int landschap)> gekozen;

    QLabel* lblOpschrift;
    std::array<Duimnagel*, 8> plaatsen;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Teken();

    Lader laad;
    bool gezet = false;
    QVector<int> verzameling;
    int gouden = 0;
};
