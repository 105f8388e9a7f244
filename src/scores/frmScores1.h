#pragma once
// The top-10 window: the ten best scores as rows of text, as the score
// owner gives them.
#include <QDialog>

class QListWidget;
class QPushButton;
class Toepassing;

class frmScores1 : public QDialog {
    Q_OBJECT
public:
    explicit frmScores1(Toepassing& toepassing);

    QListWidget* lstScores;
    QPushButton* cmdSluiten;

public slots:
    void ToonScores(const QStringList& rijen);
    void cmdSluiten_Click();
    void reject() override {}   // Escape does not lead past the goodbye screen

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool gesloten = false;
    Toepassing& toepassing;
};
