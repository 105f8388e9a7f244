#include "shell/frmGebruik.h"

#include "platform/platform.h"
#include "toolkit/scale.h"
#include "toolkit/widgets.h"

#include <QFile>
#include <QIcon>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QUrl>

QString frmGebruik::Mailadres()
{
    return QStringLiteral(ZOLVANDER_CONTACT_MAIL);
}

QString frmGebruik::Webadres()
{
    return QStringLiteral(ZOLVANDER_WEBSITE);
}

frmGebruik::frmGebruik(Platform& platform)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), platform(platform)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("   TALMIRO - Uw partner in educatieve software"));
    setColours(this, Qt::black, QColor(0xE0, 0xE0, 0xE0));
    resize(1024, 700);

    auto* imgLogo = makePicture(this, QRect(24, 16, 216, 148));

    const QColor blauw(0x00, 0x00, 0xFF);
    const QFont font = pointFont("Arial", 12, true);
    lblEmail = makeLabel(this, QRect(256, 16, 73, 25), QStringLiteral("E-mail : "), font, blauw);
    lblMail = makeLabel(this, QRect(384, 16, 217, 25), Mailadres(), font, blauw);
    lblWebsite = makeLabel(this, QRect(256, 112, 97, 25), QStringLiteral("Website : "), font, blauw);
    lblURL = makeLabel(this, QRect(384, 112, 177, 25), Webadres(), font, blauw);
    lblMail->adjustSize();
    lblURL->adjustSize();
    ScaledLayout::markSizedToText(lblMail);
    ScaledLayout::markSizedToText(lblURL);
    lblMail->setCursor(Qt::PointingHandCursor);
    lblURL->setCursor(Qt::PointingHandCursor);

    makeLabel(this, QRect(24, 184, 297, 33), QStringLiteral("GEBRUIKSOVEREENKOMST"),
              pointFont("Arial", 14.25, true, true), QColor(0xFF, 0x00, 0x00));

    Text2 = new QPlainTextEdit(this);
    Text2->setGeometry(24, 224, 769, 249);
    Text2->setReadOnly(true);
    Text2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setColours(Text2, palette().color(QPalette::WindowText), QColor(0xFF, 0xFF, 0xC0));
    QFile overeenkomst(QStringLiteral(":/overeenkomst.txt"));
    if (overeenkomst.open(QIODevice::ReadOnly))
        Text2->setPlainText(QString::fromUtf8(overeenkomst.readAll()));

    // The caption wraps onto two lines, as it would not fit the button on one.
    cmdSluit = new QPushButton(QStringLiteral("Ik heb de overeenkomst gelezen\nen ga &akkoord"), this);
    cmdSluit->setGeometry(312, 496, 225, 41);
    cmdSluit->setFont(pointFont("Arial", 9.75, true));
    // The button's own access key does not reach it on every platform; a
    // window shortcut does (and the underlined a still shows it).
    cmdSluit->setShortcut(QKeySequence());
    auto* akkoord = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_A), this);
    connect(akkoord, &QShortcut::activated, cmdSluit, &QPushButton::click);

    connect(lblMail, &ClickLabel::clicked, this, &frmGebruik::lblMail_Click);
    connect(lblURL, &ClickLabel::clicked, this, &frmGebruik::lblURL_Click);
    enterDrukt(cmdSluit);
    connect(cmdSluit, &QPushButton::clicked, this, &frmGebruik::cmdSluit_Click);

    // The logo from its drawing, never smaller than its own size.
    const auto tekenLogo = [imgLogo](double factor) {
        imgLogo->setPixmap(QIcon(QStringLiteral(":/logo.svg")).pixmap(QSize(360, 204) * std::max(1.0, factor)));
    };
    tekenLogo(1);
    connect(new ScaledLayout(this, DesignArea), &ScaledLayout::applied, this, tekenLogo);
}

void frmGebruik::VerbergLinks()
{
    for (QWidget* link : std::initializer_list<QWidget*>{lblEmail, lblMail, lblWebsite, lblURL}) {
        link->hide();
        link->setEnabled(false);
    }
}

void frmGebruik::lblMail_Click()
{
    platform.links.open(
        QUrl(QStringLiteral("mailto:") + Mailadres()
             + QStringLiteral("?subject=Een bedenking, een vraagje, ... voor TALMIRO.")));
}

void frmGebruik::lblURL_Click()
{
    platform.links.open(QUrl(Webadres()));
}

void frmGebruik::cmdSluit_Click()
{
    close();
}

void frmGebruik::showEvent(QShowEvent* event)
{
    // The page opens on its button, so Enter goes back to the game.
    QWidget::showEvent(event);
    cmdSluit->setFocus(Qt::OtherFocusReason);
}

void frmGebruik::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!event->isAutoRepeat()) cmdSluit->click();
        return;
    case Qt::Key_Escape:
        close();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void frmGebruik::closeEvent(QCloseEvent* event)
{
    emit Gesloten();
    QWidget::closeEvent(event);
}
