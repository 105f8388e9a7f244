#pragma once
// The goodbye screen: thanks the player by name, then says it is done.
#include <QWidget>

class QLabel;
class QTimer;
struct Platform;

class frmEinde : public QWidget {
    Q_OBJECT
public:
    // schaal: the game's factor, so the picture is drawn once at its size.
    frmEinde(Platform& platform, const QString& naam, double schaal = 1);
    QLabel* lblNaam;
    QTimer* Timer1;

signals:
    // After three and a half seconds, or closed earlier: the program may end.
    void AfscheidGedaan();

public slots:
    void Timer1_Timer();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* imgEinde;
    QLabel* Label2;
    QLabel* Label1;
};
