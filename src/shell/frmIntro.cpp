#include "shell/frmIntro.h"

#include "platform/widgets.h"
#include "shell/Toepassing.h"

#include <QFrame>
#include <QIcon>
#include <QScreen>
#include <QTimer>

frmIntro::frmIntro(Toepassing& toepassing)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), toepassing(toepassing)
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

    auto* imgLogo = new QLabel(FrameIntro);
    imgLogo->setGeometry(8, 16, 217, 145);
    imgLogo->setScaledContents(true);
    imgLogo->setPixmap(QIcon(QStringLiteral(":/logo.svg")).pixmap(QSize(360, 204)));

    auto tekst = [&](const QString& t, const QRect& plaats, const QFont& f, const QColor& kleur,
                     Qt::Alignment uitlijning, bool gevuld) {
        auto* l = new QLabel(t, FrameIntro);
        l->setGeometry(plaats);
        l->setFont(f);
        l->setAlignment(uitlijning);
        setColours(l, kleur, gevuld ? grijs : QColor());
        return l;
    };
    const QColor blauw(0x00, 0x00, 0xFF), rood(0xFF, 0x00, 0x00);
    const QFont klein = pointFont("Arial", 9.75, true);
    QLabel* Label1 = tekst(QStringLiteral("Zolvander"), QRect(240, 16, 216, 51), pointFont("Arial", 32.25, true),
                           rood, Qt::AlignCenter, false);
    Label1->adjustSize();
    QLabel* lblVersion = tekst(QStringLiteral("Versie 1.0"), QRect(312, 144, 75, 19), pointFont("Arial", 12, true),
                               blauw, Qt::AlignCenter, false);
    lblVersion->adjustSize();
    tekst(QStringLiteral(" "), QRect(88, 200, 297, 17), klein, blauw, Qt::AlignLeft, true);
    QLabel* lblIntro3 = tekst(QStringLiteral("KLIK IN HET VOLGENDE SCHERM IN HET MENU OP DE KNOP \"INFO TALMIRO\" "
                                             "VOOR MEER UITLEG."),
                              QRect(64, 232, 337, 41), klein, blauw, Qt::AlignHCenter | Qt::AlignTop, true);
    lblIntro3->setWordWrap(true);
    tekst(QStringLiteral("Met dank aan : All Internet Community - ..."), QRect(96, 280, 281, 25), klein, rood,
          Qt::AlignLeft | Qt::AlignTop, true);

    if (QScreen* scherm = screen()) move(scherm->geometry().center() - rect().center());

    Timer1 = new QTimer(this);
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setInterval(3000);
    connect(Timer1, &QTimer::timeout, this, &frmIntro::Timer1_Timer);
    Timer1->start();
}

void frmIntro::Timer1_Timer()
{
    // Only once, however long the name prompt stays open.
    Timer1->stop();
    toepassing.Opstart();
}
