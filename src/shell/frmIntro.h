#pragma once
// The splash screen; three seconds after it opens it asks for the start of
// the program.
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QVector>
#include <QWidget>

class QAccessibleInterface;
class QTimer;

class frmIntro : public QWidget {
    Q_OBJECT
public:
    frmIntro();
    QTimer* Timer1;

    // One line or paragraph of the splash, in its box at factor 1.
    struct Tekst {
        QRect plaats;
        QFont letter;
        QColor kleur;
        int vlaggen;   // alignment, and word wrap for a paragraph
        QString tekst;
    };
    static const QVector<Tekst>& Teksten();
    // Where the logo stands at factor 1.
    static constexpr QRect LogoPlaats{24, 24, 217, 145};
    // A box of the splash at `factor`.
    static QRect Plaats(const QRect& ontwerp, double factor);

    // What a screen reader is told of the splash: its texts, in order.
    static QAccessibleInterface* Voorlezer(const QString& klasse, QObject* object);

signals:
    void OpstartGevraagd();      // three seconds have passed
    void AfsluitenGevraagd();    // closed from outside before that
    void Getoond();              // painted for the first time

public slots:
    void Timer1_Timer();

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap logo;   // fitted to its place at the window's factor
    bool getoond = false;
};
