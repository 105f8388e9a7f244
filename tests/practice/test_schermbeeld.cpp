// The main screen as it is drawn: at device pixel ratio 1 it must stay pixel
// for pixel the picture stored in tests/practice/data, which the program made
// itself; a focused toolbar button adds its mark and nothing else; at zoom 2
// the pictures are drawn at that size. Pictures and sounds come from
// the build's own Beeld and Geluid.
#include "lettertypen.h"
#include "spel.h"
#include "toolkit/scale.h"
#include "toolkit/widgets.h"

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

// Mean difference per colour channel, where edges and fine detail count most:
// over the pixels where the source changes from its neighbour.
double gemiddeldVerschil(const QImage& a, const QImage& bron)
{
    double som = 0;
    qint64 aantal = 0;
    for (int r = 0; r < bron.height(); ++r)
        for (int k = 1; k < bron.width(); ++k) {
            const QRgb p = bron.pixel(k, r), q = bron.pixel(k - 1, r);
            if (std::abs(qGray(p) - qGray(q)) < 8) continue;
            const QRgb x = a.pixel(k, r);
            som += std::abs(qRed(x) - qRed(p)) + std::abs(qGreen(x) - qGreen(p)) + std::abs(qBlue(x) - qBlue(p));
            aantal += 3;
        }
    return aantal ? som / aantal : 0;
}

} // namespace

class TestSchermbeeld : public QObject, Spelopzet {
    Q_OBJECT

    // The screen at rest, active, with the focus where it lands by itself.
    void open(const QString& programmamap)
    {
        Diensten(programmamap).random.fallback = ScriptedRandom::forDraw(5, 8);   // kasteel.jpg, every time
        Maak().schaal.force(1.0);   // as --schaal 1 gives it
        QVERIFY(Hoofdscherm());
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
    // The letters of the stored picture are Liberation Sans 1.07's; 2.1
    // (fonts-liberation2, brought by LibreOffice) draws them otherwise.
    void initTestCase()
    {
        QCOMPARE(Lettertypeversie(QFont(QStringLiteral("Arial"))), QStringLiteral("1.07"));
        QCOMPARE(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"));
    }

    void cleanup() { Weg(); }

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

    // At zoom 2 (the game at factor 2, or a screen of ratio 2) a picture is
    // the drawing made at that size, fitted to its place: it matches its
    // source drawn at that size far better than the 1x picture enlarged.
    // Runs at ratio 1 with factor 2 here, and at ratio 2 with factor 1 in the
    // run that opRatio2 makes.
    void beeldOpZoom2()
    {
        const qreal ratio = qApp->devicePixelRatio();
        if (qEnvironmentVariableIsSet(VerwachteRatio)) QCOMPARE(ratio, qEnvironmentVariable(VerwachteRatio).toDouble());
        const double factor = 2 / ratio;

        open(QStringLiteral(ZOLVANDER_BUILD_DIR));
        ScaledLayout::of(f)->apply(factor);
        QCOMPARE(sp->pictures.loaded.filter("kasteel").last(), Beeldmap + "kasteel@2x.jpg");
        QCOMPARE(sp->pictures.loaded.filter("mervolt").last(), Beeldmap + "mervolt@2x.gif");
        QCOMPARE(f->img02->pixmap().size(), QSize(1028, 1194));

        const QRect binnen = f->img01->contentsRect();
        QCOMPARE(binnen.size() * ratio, QSize(1598, 1114));   // the border grew to 2 pixels
        const QImage getoond = f->img01->grab(binnen).toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(getoond.size(), binnen.size() * ratio);

        QTemporaryDir map;
        const QString echt = map.filePath("echt.png");
        QProcess rsvg;
        rsvg.start(QStringLiteral(ZOLVANDER_RSVG_CONVERT),
                   {"-w", QString::number(getoond.width()), "-h", QString::number(getoond.height()),
                    "-b", "#E0E0E0", QStringLiteral(ZOLVANDER_SOURCE_DIR "/assets/Beeld/kasteel.jpg.svg"), "-o", echt});
        QVERIFY(rsvg.waitForFinished(60000) && rsvg.exitCode() == 0);
        const QImage bron = QImage(echt).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(bron.size(), getoond.size());
        const QImage vergroot = QImage(Beeldmap + "kasteel.jpg")
                                    .scaled(getoond.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                    .convertToFormat(QImage::Format_RGB32);
        const double fout = gemiddeldVerschil(getoond, bron);
        const double foutVergroot = gemiddeldVerschil(vergroot, bron);
        qInfo("mean difference from the source: shown %.2f, 1x enlarged %.2f", fout, foutVergroot);
        QVERIFY2(fout < 6 && fout < foutVergroot / 2,
                 qPrintable(QStringLiteral("shown %1, enlarged %2").arg(fout).arg(foutVergroot)));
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
        run.start(QCoreApplication::applicationFilePath(), {"beeldOpZoom2"});
        QVERIFY(run.waitForFinished(60000));
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, run.readAll().constData());
    }
};

int main(int argc, char** argv)
{
    VasteLettertypen();
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestSchermbeeld test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "test_schermbeeld.moc"
