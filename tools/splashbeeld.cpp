// Draws the splash screen as the program shows it and saves its pixels, which
// the program then shows at once while its fonts are still loading. Raw
// 32-bit pixels, row by row, need no image decoder at start-up.
// Usage: splashbeeld OUT   (run with QT_QPA_PLATFORM=offscreen)
#include "shell/frmIntro.h"

#include <QApplication>
#include <QFile>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) return 2;
    frmIntro splash;
    splash.setAttribute(Qt::WA_DeleteOnClose, false);
    const QImage beeld = splash.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QFile uit(QString::fromLocal8Bit(argv[1]));
    const QByteArray pixels(reinterpret_cast<const char*>(beeld.constBits()), beeld.sizeInBytes());
    return uit.open(QIODevice::WriteOnly) && uit.write(pixels) == pixels.size() ? 0 : 1;
}
