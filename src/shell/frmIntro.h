#pragma once
// The splash screen; three seconds after it opens it asks for the start of
// the program.
#include <QWidget>

class QTimer;

class frmIntro : public QWidget {
    Q_OBJECT
public:
    frmIntro();
    QTimer* Timer1;

signals:
    void OpstartGevraagd();      // three seconds have passed
    void AfsluitenGevraagd();    // closed from outside before that

public slots:
    void Timer1_Timer();

protected:
    void closeEvent(QCloseEvent* event) override;
};
