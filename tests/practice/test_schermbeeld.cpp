// The main screen as it is drawn: at device pixel ratio 1 it must stay pixel
// for pixel the picture stored in tests/practice/data, which the program made
// itself; a focused toolbar button adds its mark and nothing else; at ratio 2
// the pictures come from the double-size files. Pictures and sounds come from
// the build's own Beeld and Geluid.
#include "platform/scripted.h"
#include "platform/widgets.h"
#include "practice/frmZolvander.h"
#include "shell/Toepassing.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString Referentie = QStringLiteral(ZOLVANDER_SOURCE_DIR "/tests/practice/data/hoofdscherm-ratio1.png");
const QString Beeldmap = QStringLiteral(ZOLVANDER_BUILD_DIR "/Beeld/");
// Set in the run that bestandPerRatio makes of itself at ratio 2.
const char* const VerwachteRatio = "ZOLVANDER_TEST_RATIO";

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
        f = app->Hoofdscherm();
        f->show();
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
    }

    // Compares the practice area with the stored picture; what was drawn is
    // kept beside the test when it differs anywhere but in `vrij`.
    void vergelijkMetReferentie(const QString& naam, const QRect& vrij = QRect())
    {
        const QImage nu = f->grab(Vlak).toImage();
        const QImage referentie(Referentie);
        const Verschil v = vergelijk(nu, referentie);
        if (v.aantal == 0 || vrij.contains(v.omvang)) return;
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

    // Tab from "Starten" reaches the toolbar; the focused button shows a mark
    // of its own, and the rest of the screen stays as it was.
    void focustekenAlleenOpDeKnop_data()
    {
        QTest::addColumn<int>("tabs");
        QTest::addColumn<QString>("knop");
        const char* namen[] = {"Over TALMIRO", "MUZIEK : aan / uit", "ACHTERGRONDMUZIEK : maak je keuze",
                               "HELP : Uitleg", "INSTELLINGEN", "AFSLUITEN"};
        for (int i = 0; i < 6; ++i) QTest::newRow(namen[i]) << i + 1 << QString::fromLatin1(namen[i]);
    }
    void focustekenAlleenOpDeKnop()
    {
        QFETCH(int, tabs);
        QFETCH(QString, knop);
        open(QStringLiteral(ZOLVANDER_BUILD_DIR));
        for (int i = 0; i < tabs; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        auto* focus = qobject_cast<PictureButton*>(QApplication::focusWidget());
        QVERIFY(focus);
        QCOMPARE(focus->toolTip(), knop);

        const QImage zonder = f->grab(focus->geometry()).toImage();
        const QImage met = QImage(Referentie).copy(focus->geometry());
        QVERIFY2(vergelijk(zonder, met).aantal > 0, "no focus mark");
        vergelijkMetReferentie(QStringLiteral("hoofdscherm-focus-nu.png"), focus->geometry());
    }

    // At ratio 2 a picture comes from its double-size file when there is one;
    // at ratio 1 always from the written file. Runs at ratio 1 here, and at
    // ratio 2 in the run that opRatio2 makes.
    void bestandPerRatio_data()
    {
        QTest::addColumn<bool>("dubbel");
        QTest::newRow("double-size files present") << true;
        QTest::newRow("only the written files") << false;
    }
    void bestandPerRatio()
    {
        QFETCH(bool, dubbel);
        const qreal ratio = qApp->devicePixelRatio();
        if (qEnvironmentVariableIsSet(VerwachteRatio)) QCOMPARE(ratio, qEnvironmentVariable(VerwachteRatio).toDouble());

        QTemporaryDir map;
        QVERIFY(QDir(map.path()).mkpath("Beeld"));
        QStringList namen{"kasteel.jpg", "mervolt.gif"};
        if (dubbel) namen << "kasteel@2x.jpg" << "mervolt@2x.gif";
        for (const QString& naam : namen) QVERIFY(QFile::copy(Beeldmap + naam, map.filePath("Beeld/" + naam)));

        open(map.path());
        const bool scherp = ratio > 1 && dubbel;
        const QString achtergrond = scherp ? "kasteel@2x.jpg" : "kasteel.jpg";
        QCOMPARE(sp->pictures.loaded.filter("kasteel").last(), map.filePath("Beeld/" + achtergrond));
        QCOMPARE(sp->pictures.loaded.filter("mervolt").last(),
                 map.filePath(scherp ? "Beeld/mervolt@2x.gif" : "Beeld/mervolt.gif"));
        const QPixmap beeld = f->img01->pixmap();
        QCOMPARE(beeld.size(), scherp ? QSize(1602, 1118) : QSize(801, 559));
        QCOMPARE(beeld.devicePixelRatio(), scherp ? 2.0 : 1.0);
        QCOMPARE(f->img02->pixmap().size(), scherp ? QSize(1028, 1194) : QSize(514, 597));

        // What the screen shows inside the picture's border is the chosen file,
        // smoothly fitted to the screen's pixels.
        const QRect binnen = f->img01->contentsRect();
        const QImage getoond = f->img01->grab(binnen).toImage();
        const QImage verwacht = QImage(map.filePath("Beeld/" + achtergrond))
                                    .scaled(binnen.size() * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QCOMPARE(getoond.size(), verwacht.size());
        QCOMPARE(vergelijk(getoond, verwacht).aantal, 0);
    }

    void opRatio2()
    {
        if (qEnvironmentVariableIsSet(VerwachteRatio)) QSKIP("already the ratio-2 run");
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_SCALE_FACTOR", "2");
        env.insert(VerwachteRatio, "2");
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(), {"bestandPerRatio"});
        QVERIFY(run.waitForFinished(60000));
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, run.readAll().constData());
    }
};

QTEST_MAIN(TestSchermbeeld)
#include "test_schermbeeld.moc"
