#include "shell/frmEinde.h"

#include "platform/platform.h"
#include "platform/widgets.h"
#include "shell/Toepassing.h"

#include <QTimer>

frmEinde::frmEinde(Toepassing& toepassing)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), toepassing(toepassing)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("  ZOLVANDER"));
    setColours(this, Qt::black, QColor(0xE0, 0xE0, 0xE0));
    resize(1024, 700);

    const QColor blauw(0x00, 0x00, 0xC0);
    imgEinde = new QLabel(this);
    imgEinde->setGeometry(224, -8, 353, 409);
    imgEinde->setScaledContents(true);

    Label2 = new QLabel(QStringLiteral("Bedankt,"), this);
    Label2->setGeometry(264, 384, 121, 33);
    Label2->setFont(pointFont("Arial", 20.25, true));
    setColours(Label2, blauw);

    lblNaam = new QLabel(this);
    lblNaam->setGeometry(392, 384, 106, 32);
    lblNaam->setFont(pointFont("Arial", 20.25, true));
    lblNaam->setAlignment(Qt::AlignCenter);
    setColours(lblNaam, QColor(0xC0, 0x00, 0x00));

    // One phrase per line.
    Label1 = new QLabel(QStringLiteral("Vond je het de moeite waard ?\nFijn zo !\n"
                                       "Bedankt voor je moeite en ...\ntot een volgende keer !"),
                        this);
    Label1->setGeometry(264, 424, 321, 104);   // four full lines of its font
    Label1->setFont(pointFont("Arial", 15.75, true));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setColours(Label1, blauw);

    lblNaam->setText(toepassing.Gebruiker.isEmpty() ? QStringLiteral("vriendje") : toepassing.Gebruiker);
    lblNaam->adjustSize();
    imgEinde->setPixmap(toepassing.platform.pictures.load(toepassing.platform.paths.programFolder()
                                                          + QStringLiteral("/Beeld/mervolt.gif")));

    Timer1 = new QTimer(this);
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setSingleShot(true);
    Timer1->setInterval(3500);
    connect(Timer1, &QTimer::timeout, this, &frmEinde::Timer1_Timer);
    Timer1->start();
}

void frmEinde::Timer1_Timer()
{
    toepassing.Beeindig();
}
