#pragma once
// The splash screen; three seconds after it opens it starts the program.
#include <QWidget>

class QTimer;
class Toepassing;

class frmIntro : public QWidget {
    Q_OBJECT
public:
    explicit frmIntro(Toepassing& toepassing);
    QTimer* Timer1;

public slots:
    void Timer1_Timer();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Toepassing& toepassing;
};
