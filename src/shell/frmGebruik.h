#pragma once
// The maker's page: contact addresses and the user agreement.
#include <QWidget>

class QPlainTextEdit;
class QPushButton;
class ClickLabel;
struct Platform;

class frmGebruik : public QWidget {
    Q_OBJECT
public:
    explicit frmGebruik(Platform& platform);
    ClickLabel* lblEmail;
    ClickLabel* lblMail;
    ClickLabel* lblWebsite;
    ClickLabel* lblURL;
    QPlainTextEdit* Text2;
    QPushButton* cmdSluit;

    static QString Mailadres();
    static QString Webadres();

    // The maker's mail and web links, hidden and out of reach when a school
    // turned them off.
    void VerbergLinks();

signals:
    // However the page was closed: its button, the title bar, Alt+F4.
    void Gesloten();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Enter, wherever the focus is on the page, presses the button; Escape
    // goes back to the game too. Neither is a dead end.
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void lblMail_Click();
    void lblURL_Click();
    void cmdSluit_Click();

    Platform& platform;
};
