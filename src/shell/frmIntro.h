#pragma once
// The splash screen; three seconds after it opens it asks for the start of
// the program.
#include <QWidget>

class QLabel;
class QTimer;

class frmIntro : public QWidget {
    Q_OBJECT
public:
    frmIntro();
    QTimer* Timer1;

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
    QLabel* imgLogo;
    double logoFactor = 0;
    bool getoond = false;
};
