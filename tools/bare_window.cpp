// The floor that tools/bench-start.sh measures the game's start against: the
// same Qt, the same build type, one plain window of the splash screen's size.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel window;
    window.setFixedSize(505, 359);
    window.show();
    return app.exec();
}
