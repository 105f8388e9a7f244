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

class QLabel;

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

    QLabel* lblKop;
    Sterrenrij* sterren;
    std::array<QLabel*, 4> lblRegels;

private:
    bool klaargezet = false;
    QString uitspraak;
};

// The child's landscapes, small, one place for each of the eight.
class Verzamelstrook : public Beloningsvlak {
public:
    // laad: a picture of Beeld fitted to a place of that size at the window's factor.
    using Lader = std::function<QPixmap(const QString& bestand, const QSize& maat)>;
    Verzamelstrook(QWidget* ouder, Lader laad);

    void Zet(const QVector<int>& landschappen);
    bool Gezet() const { return gezet; }
    const QVector<int>& Landschappen() const { return verzameling; }

    std::array<QLabel*, 8> plaatsen;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Teken();

    Lader laad;
    bool gezet = false;
    QVector<int> verzameling;
};
