#pragma once
// The splash screen; three seconds after it opens it asks for the start of
// the program.
//
// Laying out its text needs the font database, which costs more than the
// whole window else. So when a picture of the finished splash comes with the
// program (made by the build from this very screen), that picture is shown
// first and the real labels take its place right after the first paint.
#include <QPixmap>
#include <QWidget>

class QLabel;
class QTimer;

class frmIntro : public QWidget {
    Q_OBJECT
public:
    static constexpr int Breedte = 505, Hoogte = 359;
    explicit frmIntro(const QPixmap& voorbeeld = QPixmap());
    QTimer* Timer1;

    // True once the real labels are there.
    bool opgebouwd() const { return !voorbeeldLabel; }

signals:
    void OpstartGevraagd();      // three seconds have passed
    void AfsluitenGevraagd();    // closed from outside before that

public slots:
    void Timer1_Timer();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void Opbouw();

    QLabel* voorbeeldLabel = nullptr;
    bool opbouwGepland = false;
};
