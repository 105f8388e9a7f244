#pragma once
// The top-10 window: the ten best scores as rows of text, as the score
// owner gives them.
#include <QDialog>

class QListWidget;
class QPushButton;

class frmScores1 : public QDialog {
    Q_OBJECT
public:
    frmScores1();

    QListWidget* lstScores;
    QPushButton* cmdSluiten;

signals:
    // "Sluiten", or closed from outside while shown: on to the goodbye screen.
    void EindeGevraagd();

public slots:
    void ToonScores(const QStringList& rijen);
    void reject() override {}   // Escape does not lead past the goodbye screen

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void cmdSluiten_Click();

    bool gesloten = false;
};
