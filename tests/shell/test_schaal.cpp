// The game at one factor for the whole screen: the factor each screen gives,
// and every window at the factors of common screens: each control inside its
// window, no two overlapping that stand apart at factor 1, no text cut off,
// and what a screen reader is told where things are matching what is drawn.
#include "help/frmHelp.h"
#include "toolkit/scale.h"
#include "spel.h"
#include "scores/frmScores1.h"
#include "shell/frmEinde.h"
#include "shell/frmGebruik.h"
#include "shell/frmIntro.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <cmath>

namespace {

struct Scherm {
    const char* naam;
    QSize pixels;
};
const Scherm Schermen[] = {{"800x600", {800, 600}},     {"1024x768", {1024, 768}}, {"1366x768", {1366, 768}},
                           {"1920x1080", {1920, 1080}}, {"3840x2160", {3840, 2160}}};

// The controls placed in a window: its children and those of its plain
// containers (frames, panels), not the parts a list or text box places itself.
QList<QWidget*> bedieningen(QWidget* houder)
{
    QList<QWidget*> lijst;
    for (QObject* kind : houder->children()) {
        auto* w = qobject_cast<QWidget*>(kind);
        if (!w || w->isWindow()) continue;
        lijst << w;
        const QMetaObject* soort = w->metaObject();
        if (qobject_cast<QGroupBox*>(w) || soort == &QWidget::staticMetaObject || soort == &QFrame::staticMetaObject)
            lijst << bedieningen(w);
    }
    return lijst;
}

// How many pixels the text of a control lacks in width and height; 0 when it fits.
QSize tekort(QWidget* w)
{
    QSize nodig;
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->text().trimmed().isEmpty()) return {};
        nodig = label->wordWrap() ? QSize(0, label->heightForWidth(label->width())) : label->sizeHint();
    } else if (auto* knop = qobject_cast<QAbstractButton*>(w)) {
        if (knop->text().isEmpty()) return {};
        nodig = knop->sizeHint();
    } else if (auto* kader = qobject_cast<QGroupBox*>(w)) {
        const QFontMetrics maat(kader->font());
        nodig = QSize(maat.horizontalAdvance(kader->title()), maat.height());
    } else {
        return {};
    }
    return QSize(std::max(0, nodig.width() - w->width()), std::max(0, nodig.height() - w->height()));
}

struct Opname {
    QHash<QWidget*, QRect> plaats;    // in the window
    QHash<QWidget*, QSize> tekort;
    QRect venster;
};

Opname neemOp(QWidget* venster)
{
    Opname o;
    o.venster = venster->rect();
    for (QWidget* w : bedieningen(venster)) {
        o.plaats[w] = QRect(w->mapTo(venster, QPoint()), w->size());
        o.tekort[w] = tekort(w);
    }
    return o;
}

QString naamVan(QWidget* w)
{
    QString naam = w->objectName();
    if (auto* l = qobject_cast<QLabel*>(w)) naam += l->text().left(20);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) naam += b->text().left(20);
    if (auto* g = qobject_cast<QGroupBox*>(w)) naam += g->title();
    return QStringLiteral("%1 '%2'").arg(QString::fromLatin1(w->metaObject()->className()), naam);
}

} // namespace

class TestSchaal : public QObject, Spelopzet {
    Q_OBJECT


    QWidget* maak(const QString& soort)
    {
        if (soort == "hoofdscherm") return app->Hoofdscherm();
        if (soort == "top 10") return app->Scorevenster();
        if (soort == "help") return new frmHelp(sp->paths);
        if (soort == "splash") return new frmIntro();
        if (soort == "afscheid") return new frmEinde(sp->platform, QStringLiteral("Lotte"));
        if (soort == "maker") return new frmGebruik(sp->platform);
        return nullptr;
    }

private slots:
    void init()
    {
        Diensten();
        Maak();
    }
    void cleanup() { Weg(); }

    // The largest factor that fits the play area into the screen's available
    // area (in device-independent pixels), never below 1.
    void factorPerScherm_data()
    {
        QTest::addColumn<QSize>("scherm");
        QTest::addColumn<int>("ratio");
        QTest::addColumn<double>("factor");
        const double verwacht[2][5] = {{1, 1024.0 / 801, 768.0 / 561, 1080.0 / 561, 2160.0 / 561},
                                       {1, 1, 1, 1, 1080.0 / 561}};
        for (int r = 1; r <= 2; ++r)
            for (int i = 0; i < 5; ++i)
                QTest::addRow("%s ratio %d", Schermen[i].naam, r)
                    << Schermen[i].pixels << r << verwacht[r - 1][i];
    }
    void factorPerScherm()
    {
        QFETCH(QSize, scherm);
        QFETCH(int, ratio);
        QFETCH(double, factor);
        QCOMPARE(fittingScale(QSizeF(scherm) / ratio), factor);
        // Never distorted: the play area at that factor fits both ways.
        const QSize vlak = scaledRect(QRect(QPoint(), DesignArea), factor).size();
        if (factor > 1) QVERIFY(vlak.width() <= scherm.width() / ratio && vlak.height() <= scherm.height() / ratio);
    }

    // A title bar takes its height from the area the main screen can fill.
    void kaderTeltMee()
    {
        const double zonder = fittingScale(QSizeF(1920, 1080));
        const double met = fittingScale(QSizeF(1920, 1080 - 24));
        QVERIFY(met < zonder);
        QVERIFY(scaledRect(QRect(QPoint(), DesignArea), met).height() <= 1080 - 24);
    }

    // Every window at the factor of every screen of the table.
    void vensters_data()
    {
        QTest::addColumn<QString>("soort");
        QTest::addColumn<double>("factor");
        QTest::addColumn<QSize>("beschikbaar");
        for (const char* soort : {"hoofdscherm", "top 10", "help", "splash", "afscheid", "maker"})
            for (int r = 1; r <= 2; ++r)
                for (const Scherm& s : Schermen) {
                    const QSize beschikbaar = s.pixels / r;
                    const double f = fittingScale(QSizeF(beschikbaar));
                    if (f == 1) continue;
                    QTest::addRow("%s on %s ratio %d", soort, s.naam, r) << soort << f << beschikbaar;
                }
    }
    void vensters()
    {
        QFETCH(QString, soort);
        QFETCH(double, factor);
        QFETCH(QSize, beschikbaar);

        QWidget* venster = maak(soort);
        QVERIFY(venster);
        ScaledLayout* opmaak = ScaledLayout::of(venster);
        QVERIFY(opmaak);
        const bool groeit = venster->minimumSize() != venster->maximumSize();
        // At factor 1 the full-screen windows fill an 800 x 600 screen.
        if (groeit) venster->resize(DesignArea);
        venster->show();
        QVERIFY(QTest::qWaitForWindowExposed(venster));
        const Opname een = neemOp(venster);

        if (groeit) venster->resize(beschikbaar);
        // As the game does: its style's indicators and icons grow too.
        useScaledStyle(factor);
        opmaak->apply(factor);
        QCOMPARE(opmaak->factor(), factor);
        const Opname nu = neemOp(venster);
        QCOMPARE(nu.plaats.size(), een.plaats.size());

        // The splash paints its texts: each still fits its box.
        if (qobject_cast<frmIntro*>(venster))
            for (double f : {1.0, factor})
                for (const frmIntro::Tekst& t : frmIntro::Teksten()) {
                    const QRect vak = frmIntro::Plaats(t.plaats, f);
                    const QRect nodig = QFontMetrics(scaledFont(t.letter, f)).boundingRect(vak, t.vlaggen, t.tekst);
                    QVERIFY2(vak.contains(nodig), qPrintable(QStringLiteral("'%1' cut at %2").arg(t.tekst).arg(f)));
                    QVERIFY(venster->rect().contains(vak));
                }

        const QList<QWidget*> lijst = een.plaats.keys();
        for (QWidget* w : lijst) {
            const QString naam = naamVan(w);
            const QRect r = nu.plaats[w];
            // A full-screen window's play area stands in its middle.
            if (groeit) {
                const QRect vlak = scaledRect(QRect(QPoint(), DesignArea), factor).translated(opmaak->offset());
                QVERIFY2(std::abs(vlak.center().x() - nu.venster.center().x()) <= 1,
                         qPrintable(QStringLiteral("play area not centred: %1").arg(vlak.x())));
            }
            if (een.venster.contains(een.plaats[w]))
                QVERIFY2(nu.venster.contains(r), qPrintable(naam + " leaves its window"));
            // Grown in proportion, give or take the pixel of rounding.
            const QRect verwacht = scaledRect(een.plaats[w], factor);
            if (!w->property("sizedToText").toBool())
                QVERIFY2(std::abs(r.width() - verwacht.width()) <= 1 && std::abs(r.height() - verwacht.height()) <= 1,
                         qPrintable(naam + " not grown in proportion"));
            for (QWidget* ander : lijst) {
                if (ander == w || ander->parentWidget() != w->parentWidget()) continue;
                if (!een.plaats[w].intersects(een.plaats[ander]))
                    QVERIFY2(!r.intersects(nu.plaats[ander]),
                             qPrintable(naam + " now overlaps " + naamVan(ander)));
            }
            const QSize k1 = een.tekort[w];
            const QSize ks = nu.tekort[w];
            if (k1.isNull())
                QVERIFY2(ks.isNull(), qPrintable(QStringLiteral("%1 cuts its text by %2 x %3 at %4")
                                                     .arg(naam)
                                                     .arg(ks.width())
                                                     .arg(ks.height())
                                                     .arg(factor)));
            // What a screen reader is told is where it is drawn.
            if (w->isVisible()) {
                QAccessibleInterface* ai = QAccessible::queryAccessibleInterface(w);
                QVERIFY(ai);
                QCOMPARE(ai->rect(), QRect(w->mapToGlobal(QPoint()), w->size()));
                QCOMPARE(ai->rect().size(), r.size());
            }
        }

        // The top 10 still shows all ten rows without scrolling.
        if (auto* top = qobject_cast<frmScores1*>(venster)) {
            top->ToonScores(QStringList(10, QStringLiteral(" 1. Lotte                       12    1")));
            QListWidget* l = top->lstScores;
            QVERIFY(l->visualItemRect(l->item(9)).bottom() < l->viewport()->height());
        }

        // And back to factor 1 gives the layout it started from.
        if (groeit) venster->resize(DesignArea);
        useScaledStyle(1);
        opmaak->apply(1);
        const Opname terug = neemOp(venster);
        for (QWidget* w : lijst)
            if (!w->property("sizedToText").toBool())
                QVERIFY2(terug.plaats[w] == een.plaats[w], qPrintable(naamVan(w) + " not back in place"));
        if (!qobject_cast<frmZolvander*>(venster)) delete venster;
    }

    // The game's one factor follows the forced value and the main screen's screen.
    void eenFactor()
    {
        GameScale schaal;
        QSignalSpy gewijzigd(&schaal, &GameScale::changed);
        schaal.force(2.5);
        QCOMPARE(schaal.factor(), 2.5);
        QCOMPARE(gewijzigd.size(), 1);
        schaal.force(std::nullopt);
        // The test screen (offscreen, 800 x 600) is smaller than the play area needs.
        QCOMPARE(schaal.factor(), 1.0);

        app->schaal.force(1.5);
        frmZolvander* hoofd = app->Hoofdscherm();
        QCOMPARE(ScaledLayout::of(hoofd)->factor(), 1.5);
        app->schaal.force(2);
        QCOMPARE(ScaledLayout::of(hoofd)->factor(), 2.0);
        QCOMPARE(hoofd->cmdStarten->geometry().size(), QSize(242, 98));
        QCOMPARE(hoofd->cmdStarten->font().pixelSize(), 58);   // 21.75 points at 96 dots per inch, twice
    }
};

QTEST_MAIN(TestSchaal)
#include "test_schaal.moc"
