#pragma once
// The goodbye screen: thanks the player by name and ends the program.
#include <QWidget>

class QLabel;
class QTimer;
class Toepassing;

class frmEinde : public QWidget {
    Q_OBJECT
public:
    explicit frmEinde(Toepassing& toepassing);
    QLabel* imgEinde;
    QLabel* Label2;
    QLabel* lblNaam;
    QLabel* Label1;
    QTimer* Timer1;

public slots:
    void Timer1_Timer();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Toepassing& toepassing;
};
