#pragma once
// The top-10 window: the ten best scores as rows of text.
#include "scores/Top10.h"

#include <QDialog>

class QListWidget;
class QPushButton;
struct Platform;

class frmScores1 : public QDialog {
    Q_OBJECT
public:
    explicit frmScores1(Platform& platform);

    Top10 tabel;
    QListWidget* lstScores;
    QPushButton* cmdSluiten;

    void ToonScores();

signals:
    // "Sluiten", or closed from outside while shown: on to the goodbye screen.
    void EindeGevraagd();

public slots:
    void cmdSluiten_Click();
    void reject() override {}   // Escape does not lead past the goodbye screen

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool gesloten = false;
    Platform& platform;
};
