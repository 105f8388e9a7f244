#pragma once
// The hidden host of the background music; never shown.
#include <QWidget>

class Toepassing;

class frmMuziek : public QWidget {
    Q_OBJECT
public:
    explicit frmMuziek(Toepassing& toepassing);
    QString txtMuziek = QStringLiteral("7");   // the chosen tune's number

    void Form_Load();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Toepassing& toepassing;
};
