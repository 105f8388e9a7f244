#include "shell/frmEinde.h"

#include "practice/Naamloos.h"
#include "platform/platform.h"
#include "toolkit/scale.h"
#include "toolkit/widgets.h"

#include <QTimer>

frmEinde::frmEinde(Platform& platform, const QString& naam, double schaal)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("  ZOLVANDER"));
    setColours(this, Qt::black, QColor(0xE0, 0xE0, 0xE0));
    resize(1024, 700);

    const QColor blauw(0x00, 0x00, 0xC0);
    imgEinde = makePicture(this, QRect(224, -8, 353, 409));
    Label2 = makeLabel(this, QRect(264, 384, 121, 33), QStringLiteral("Bedankt,"), pointFont("Arial", 20.25, true),
                       blauw);
    lblNaam = makeLabel(this, QRect(392, 384, 106, 32), QString(), pointFont("Arial", 20.25, true),
                        QColor(0xC0, 0x00, 0x00), Qt::AlignCenter);
    // One phrase per line; the height holds four full lines of its font.
    Label1 = makeLabel(this, QRect(264, 424, 321, 104),
                       QStringLiteral("Vond je het de moeite waard ?\nFijn zo !\n"
                                      "Bedankt voor je moeite en ...\ntot een volgende keer !"),
                       pointFont("Arial", 15.75, true), blauw);

    lblNaam->setText(naam.isEmpty() ? Naamloos() : naam);
    lblNaam->adjustSize();
    ScaledLayout::markSizedToText(lblNaam);

    const QString beeld = platform.paths.gameFile(Layout::Pictures, QStringLiteral("mervolt.gif"));
    // From the drawing made for the size it is shown at.
    const auto tekenBeeld = [this, pictures = &platform.pictures, beeld] {
        const qreal ratio = devicePixelRatioF();
        QPixmap p = pictures->load(beeld, ScaledLayout::factorOf(this) * ratio,
                                           imgEinde->contentsRect().size() * ratio);
        p.setDevicePixelRatio(ratio);
        // Already fitted: the label need not keep a scaled copy of its own.
        imgEinde->setScaledContents(p.isNull());
        imgEinde->setPixmap(p);
    };
    auto* opmaak = new ScaledLayout(this, DesignArea);
    opmaak->apply(schaal);
    tekenBeeld();
    connect(opmaak, &ScaledLayout::applied, this, tekenBeeld);

    Timer1 = new QTimer(this);
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setSingleShot(true);
    Timer1->setInterval(3500);
    connect(Timer1, &QTimer::timeout, this, &frmEinde::Timer1_Timer);
    Timer1->start();
}

void frmEinde::closeEvent(QCloseEvent* event)
{
    // Closed from outside: the goodbye has been said, end at once.
    emit AfscheidGedaan();
    QWidget::closeEvent(event);
}

void frmEinde::Timer1_Timer()
{
    emit AfscheidGedaan();
}
