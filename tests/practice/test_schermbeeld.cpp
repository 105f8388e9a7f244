// The main screen as it is drawn: at device pixel ratio 1 it must stay pixel
// for pixel the picture stored in tests/practice/data, which the program made
// itself. Pictures and sounds come from the build's own Beeld and Geluid.
#include "platform/scripted.h"
#include "practice/frmZolvander.h"
#include "shell/Toepassing.h"

#include <QPushButton>
#include <QtTest>

namespace {

const QString Referentie = QStringLiteral(ZOLVANDER_SOURCE_DIR "/tests/practice/data/hoofdscherm-ratio1.png");

// The practice area and a margin around it; the rest of the window is bare.
const QRect Vlak(0, 0, 840, 640);

// Pixels that differ, and the rectangle around them.
struct Verschil {
    int aantal = 0;
    QRect omvang;
};

Verschil vergelijk(const QImage& a, const QImage& b)
{
    Verschil v;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size()) return {x.width() * x.height(), x.rect()};
    for (int r = 0; r < x.height(); ++r)
        for (int k = 0; k < x.width(); ++k)
            if (x.pixel(k, r) != y.pixel(k, r)) {
                ++v.aantal;
                v.omvang |= QRect(k, r, 1, 1);
            }
    return v;
}

} // namespace

class TestSchermbeeld : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedPlatform> sp;
    std::unique_ptr<Toepassing> app;
    QPointer<frmZolvander> f;

    // The screen at rest, active, with the focus where it lands by itself.
    void open(const QString& programmamap)
    {
        sp = std::make_unique<ScriptedPlatform>();
        sp->paths.program = programmamap;
        sp->random.fallback = ScriptedRandom::forDraw(5, 8);   // kasteel.jpg, every time
        app = std::make_unique<Toepassing>(sp->platform);
        f = new frmZolvander(*app);
        app->hoofd = f;
        f->show();
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
    }

    // Compares the practice area with the stored picture; what was drawn is
    // kept beside the test when it differs.
    void vergelijkMetReferentie(const QString& naam)
    {
        const QImage nu = f->grab(Vlak).toImage();
        const QImage referentie(Referentie);
        const Verschil v = vergelijk(nu, referentie);
        if (v.aantal == 0) return;
        const QString pad = QDir::current().filePath(naam);
        nu.save(pad);
        QVERIFY2(!referentie.isNull(), qPrintable("missing " + Referentie + "; drawn: " + pad));
        QFAIL(qPrintable(QStringLiteral("%1 pixels differ within (%2, %3) %4 x %5; see %6")
                             .arg(v.aantal)
                             .arg(v.omvang.x())
                             .arg(v.omvang.y())
                             .arg(v.omvang.width())
                             .arg(v.omvang.height())
                             .arg(pad)));
    }

private slots:
    void cleanup()
    {
        app.reset();
        sp.reset();
    }

    void rustendHoofdschermOpRatio1()
    {
        open(QStringLiteral(ZOLVANDER_BUILD_DIR));
        QCOMPARE(f->devicePixelRatio(), 1);
        QCOMPARE(sp->pictures.loaded.first(), QStringLiteral(ZOLVANDER_BUILD_DIR "/Beeld/kasteel.jpg"));
        QCOMPARE(QApplication::focusWidget(), f->cmdStarten);

        vergelijkMetReferentie(QStringLiteral("hoofdscherm-ratio1-nu.png"));
    }
};

QTEST_MAIN(TestSchermbeeld)
#include "test_schermbeeld.moc"
