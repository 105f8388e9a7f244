#include "shell/frmIntro.h"

#include "platform/scale.h"
#include "platform/widgets.h"

#include <QFrame>
#include <QIcon>
#include <QTimer>

frmIntro::frmIntro()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    const QColor grijs(0xE0, 0xE0, 0xE0);
    setColours(this, Qt::black, grijs);
    setFixedSize(505, 359);

    // The dialog border: there is no title bar to show where the window ends.
    auto* rand = new QFrame(this);
    rand->setGeometry(rect());
    rand->setFrameStyle(QFrame::Panel | QFrame::Raised);
    rand->setLineWidth(3);

    auto* FrameIntro = new QFrame(this);
    FrameIntro->setGeometry(16, 8, 472, 334);
    FrameIntro->setFrameStyle(QFrame::Box | QFrame::Sunken);
    setColours(FrameIntro, Qt::black, grijs);

    imgLogo = makePicture(FrameIntro, QRect(8, 16, 217, 145));

    const QColor blauw(0x00, 0x00, 0xFF), rood(0xFF, 0x00, 0x00);
    const QFont klein = pointFont("Arial", 9.75, true);
    // The title and the version start where they always did; their boxes
    // reach to the frame's edge instead of being measured on the text, so
    // the window need not load its fonts before it can appear.
    makeLabel(FrameIntro, QRect(240, 16, 230, 60), QStringLiteral("Zolvander"), pointFont("Arial", 32.25, true), rood,
              Qt::AlignLeft | Qt::AlignTop);
    makeLabel(FrameIntro, QRect(312, 144, 158, 24), QStringLiteral("Versie 1.0"), pointFont("Arial", 12, true), blauw,
              Qt::AlignLeft | Qt::AlignTop);
    makeLabel(FrameIntro, QRect(88, 200, 297, 17), QStringLiteral(" "), klein, blauw, Qt::AlignLeft, grijs);
    QLabel* lblIntro3 = makeLabel(FrameIntro, QRect(64, 232, 337, 41),
                                  QStringLiteral("KLIK IN HET VOLGENDE SCHERM IN HET MENU OP DE KNOP "
                                                 "\"INFO TALMIRO\" VOOR MEER UITLEG."),
                                  klein, blauw, Qt::AlignHCenter | Qt::AlignTop, grijs);
    lblIntro3->setWordWrap(true);
    makeLabel(FrameIntro, QRect(96, 280, 281, 25), QStringLiteral("Met dank aan : All Internet Community - ..."),
              klein, rood, Qt::AlignLeft | Qt::AlignTop, grijs);

    auto* opmaak = new ScaledLayout(this);
    connect(opmaak, &ScaledLayout::applied, this, [this] { centreOnScreen(this); });
    centreOnScreen(this);

    Timer1 = new QTimer(this);
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setInterval(3000);
    connect(Timer1, &QTimer::timeout, this, &frmIntro::Timer1_Timer);
    Timer1->start();
}

void frmIntro::closeEvent(QCloseEvent* event)
{
    // Closed from outside before anything started: nothing to keep, so end.
    if (Timer1->isActive()) emit AfsluitenGevraagd();
    QWidget::closeEvent(event);
}

void frmIntro::Timer1_Timer()
{
    // Only once, however long the name prompt stays open.
    Timer1->stop();
    emit OpstartGevraagd();
}

void frmIntro::paintEvent(QPaintEvent* event)
{
    // The logo is drawn from its drawing when it is first shown, at the factor
    // it is shown at, never smaller than its own size: the splash's window
    // appears without waiting for it.
    const double factor = std::max(1.0, ScaledLayout::factorOf(this));
    if (factor != logoFactor) {
        logoFactor = factor;
        imgLogo->setPixmap(QIcon(QStringLiteral(":/logo.svg")).pixmap(QSize(360, 204) * factor));
    }
    QWidget::paintEvent(event);
    if (!getoond) {
        getoond = true;
        emit Getoond();
    }
}
