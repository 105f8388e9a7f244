#pragma once
// The hidden host of the background music; never shown.
#include <QWidget>

class MediaPlayer;
class Muziek;

class frmMuziek : public QWidget {
    Q_OBJECT
public:
    frmMuziek(Muziek& muziek, MediaPlayer& speler);
    QString txtMuziek = QStringLiteral("7");   // the chosen tune's number

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();

    Muziek& muziek;
    MediaPlayer& speler;
};
