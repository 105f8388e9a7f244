#pragma once
// The feedback after an answer in the "op maat" mode, shown in the play area
// in place of a message box: the mark, a word in large letters, the points,
// the worked solution at the sum's own size, and "Verder". It lays out its
// parts for its own size, so the game's factor reaches them too.
#include "practice/Terugmeldingsinhoud.h"

#include <QFrame>
#include <QVector>

class QLabel;
class QPushButton;
class PictureButton;

class Terugmelding : public QFrame {
    Q_OBJECT
public:
    // Its size at the game's factor 1; its place is the owner's.
    static constexpr QSize Ontwerp{356, 258};

    explicit Terugmelding(QWidget* ouder);

    // Shows `inhoud`, tells screen readers, and takes the keyboard focus on
    // "Verder", so Enter goes on.
    void Toon(const Terugmeldingsinhoud& inhoud);

    // `tekst` as rich text with `m` marked as in the feedback.
    static QString Gemarkeerd(const QString& tekst, Markering m);

    QPushButton* cmdVerder;
    // Says the feedback again, beside "Verder"; there while reading aloud is on.
    PictureButton* cmdNogEens;
    void ZetVoorlezen(bool aan);
    // The feedback shown, as the voice reads it.
    const QString& Uitspraak() const { return uitspraak; }

signals:
    void Verder();
    void NogEensGevraagd();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Schik();
    void TekenMerk();

    struct Deel {
        QWidget* widget;
        QRect plaats;   // at factor 1
        QFont font;
    };
    QVector<Deel> delen;
    QLabel* imgMerk;
    QLabel* lblWoord;
    QLabel* lblErbij;
    QLabel* lblAanloop;
    QLabel* lblStap[3];
    QLabel* lblSlot;      // right under the last step
    QLabel* lblPunten;
    bool juist = false;
    QString uitspraak;
};
