// The game's factor follows the main screen from one screen to another: three
// screens side by side, a small one, a full-HD one and a 4K one of device pixel
// ratio 2 (the headless platform takes them from a configuration file).
#include "toolkit/scale.h"
#include "spel.h"
#include "toolkit/widgets.h"

#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

namespace {

QScreen* scherm(const QString& naam)
{
    for (QScreen* s : QGuiApplication::screens())
        if (s->name() == naam) return s;
    return nullptr;
}

} // namespace

class TestSchermwissel : public QObject, Spelopzet {
    Q_OBJECT

    QPointer<frmZolvander> hoofd;

    void naar(const QString& naam)
    {
        QScreen* s = scherm(naam);
        QVERIFY(s);
        hoofd->windowHandle()->setScreen(s);
        hoofd->setGeometry(s->availableGeometry());
        QCOMPARE(hoofd->screen(), s);
    }

private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::screens().size(), 3); }

    void init()
    {
        Diensten().random.fallback = ScriptedRandom::forDraw(5, 8);   // kasteel.jpg
        Maak();
        Hoofdscherm(false);
        hoofd = f;
        hoofd->winId();
        hoofd->windowHandle()->setScreen(scherm("klein"));
        showMaximised(hoofd);
        app->schaal.follow(hoofd);
    }
    void cleanup() { Weg(); }

    void volgtHetScherm_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("tekening");   // the background drawn for it
        QTest::newRow("800 x 600") << "klein" << "kasteel.jpg";
        QTest::newRow("1920 x 1080") << "hd" << "kasteel@2x.jpg";
        QTest::newRow("3840 x 2160 at ratio 2") << "scherp" << "kasteel@4x.jpg";
    }
    void volgtHetScherm()
    {
        QFETCH(QString, naam);
        QFETCH(QString, tekening);
        QCOMPARE(app->schaal.factor(), 1.0);
        naar(naam);
        // The play area fills what the screen leaves beside the window's frame.
        const QMargins kader = hoofd->windowHandle()->frameMargins();
        const QSize beschikbaar = scherm(naam)->availableGeometry().size()
            - QSize(kader.left() + kader.right(), kader.top() + kader.bottom());
        const double factor = fittingScale(QSizeF(beschikbaar));
        if (naam != "klein") QVERIFY(factor > 1.9);
        QCOMPARE(app->schaal.factor(), factor);
        QCOMPARE(ScaledLayout::of(hoofd)->factor(), factor);
        QCOMPARE(hoofd->cmdStarten->size(), scaledRect(QRect(128, 64, 121, 49), factor).size());
        QCOMPARE(sp->pictures.loaded.filter("kasteel").last(), QStringLiteral(ZOLVANDER_BUILD_DIR "/Beeld/") + tekening);
        // The picture fills its place in the screen's own pixels.
        const qreal ratio = hoofd->devicePixelRatioF();
        QCOMPARE(hoofd->img01->pixmap().size(), hoofd->img01->contentsRect().size() * ratio);

        // And back: the layout as it was.
        naar("klein");
        QCOMPARE(app->schaal.factor(), 1.0);
        QCOMPARE(hoofd->cmdStarten->geometry(), QRect(128, 64, 121, 49));
    }

    // A factor from the command line or settings file stays on every screen.
    void gedwongenFactor()
    {
        app->schaal.force(1.5);
        QCOMPARE(ScaledLayout::of(hoofd)->factor(), 1.5);
        naar("hd");
        QCOMPARE(app->schaal.factor(), 1.5);
        naar("scherp");
        QCOMPARE(ScaledLayout::of(hoofd)->factor(), 1.5);
        // At ratio 2 the pictures come from the drawing for zoom 3.
        QCOMPARE(sp->pictures.loaded.filter("kasteel").last(),
                 QStringLiteral(ZOLVANDER_BUILD_DIR "/Beeld/kasteel@3x.jpg"));
    }
};

int main(int argc, char* argv[])
{
    QTemporaryDir map;
    const QString bestand = map.filePath("schermen.json");
    QFile f(bestand);
    if (!f.open(QIODevice::WriteOnly)) return 1;
    f.write(R"({"screens": [
        {"name": "klein", "x": 0, "y": 0, "width": 800, "height": 600, "logicalDpi": 96, "dpr": 1},
        {"name": "hd", "x": 800, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "dpr": 1},
        {"name": "scherp", "x": 2720, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "dpr": 2}]})");
    f.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(bestand));
    QApplication toepassing(argc, argv);
    TestSchermwissel test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_schermwissel.moc"
