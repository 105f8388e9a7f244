// The answer box of "op maat": what a typed or pasted text judges (a number,
// blanks and leading zeros aside; nothing at all when empty), which Enter
// counts (not a held key's repeat, not one within a moment of the sum
// appearing, so Enter pressed once too often never judges the next sum), and
// F5 or its button saying what the screen shows: the sum, or the feedback.
#include "platform/scripted.h"
#include "practice/Antwoordinvoer.h"
#include "practice/Terugmelding.h"
#include "practice/frmZolvander.h"
#include "progress/voortgangtest.h"
#include "shell/Toepassing.h"
#include "toolkit/widgets.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
bool getoond(const QWidget* w) { return !w->isHidden(); }
}

class TestOpmaatinvoer : public QObject {
    Q_OBJECT

    QTemporaryDir scores;
    std::unique_ptr<ScriptedPlatform> sp;
    std::unique_ptr<Toepassing> app;
    QPointer<frmZolvander> f;
    qint64 nu = 0;   // the Enter clock, in ms, as the test sets it

    QVector<QVariantMap> rijen() const
    {
        return rijenIn(QFileInfo(sp->paths.scores).dir().filePath("voortgang.sqlite"));
    }
    void enter(bool herhaald = false)
    {
        QKeyEvent neer(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), herhaald);
        QApplication::sendEvent(QApplication::focusWidget(), &neer);
        QKeyEvent op(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), herhaald);
        QApplication::sendEvent(QApplication::focusWidget(), &op);
    }

private slots:
    void init()
    {
        sp = std::make_unique<ScriptedPlatform>();
        sp->paths.program = QStringLiteral(ZOLVANDER_BUILD_DIR);
        sp->paths.scores = scores.filePath(QStringLiteral("scores1.dat"));
        app = std::make_unique<Toepassing>(sp->platform);
        app->Gebruiker = QStringLiteral("Noor");
        app->BeginVoortgang();
        f = app->Hoofdscherm();
        nu = 0;
        f->enterwacht.klok = [this] { return nu; };
        f->show();
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        f->optOpMaat->click();
        f->cmdInstellen->click();
        QVERIFY(f->OpMaat());
    }
    void cleanup()
    {
        app.reset();
        sp.reset();
        QDir(scores.path()).removeRecursively();
        QDir().mkpath(scores.path());
    }

    // The plain reading: the number typed, or nothing to judge.
    void leesAntwoord_data()
    {
        QTest::addColumn<QString>("getypt");
        QTest::addColumn<QString>("getal");   // null: not judged
        QTest::newRow("number") << "9" << "9";
        QTest::newRow("trailing blank") << "9 " << "9";
        QTest::newRow("leading blank") << " 22" << "22";
        QTest::newRow("leading zero") << "084" << "84";
        QTest::newRow("zeros and blanks") << " 00 7 " << "7";
        QTest::newRow("zero") << "000" << "0";
        QTest::newRow("a thousand") << "1000" << "1000";
        QTest::newRow("empty") << "" << QString();
        QTest::newRow("blanks only") << "   " << QString();
        QTest::newRow("letters") << "abc" << QString();
        QTest::newRow("digits and a letter") << "1o" << QString();
        QTest::newRow("minus") << "-3" << QString();
        QTest::newRow("other script's digits") << QString::fromUtf8("\u0663") << QString();
        QTest::newRow("full-width digit") << QString::fromUtf8("\uFF15") << QString();
    }
    void leesAntwoord()
    {
        QFETCH(QString, getypt);
        QFETCH(QString, getal);
        const std::optional<QString> gelezen = LeesAntwoord(getypt);
        QCOMPARE(gelezen.has_value(), !getal.isNull());
        if (gelezen) QCOMPARE(*gelezen, getal);
    }

    // The plain rule of Enter: a new press, once the sum has been there a moment.
    void enterwacht()
    {
        Enterwacht w;
        qint64 t = 5000;
        w.klok = [&t] { return t; };
        w.SomVerschenen();
        for (const auto& [na, herhaald, telt] : {std::tuple{0, false, false}, {120, false, false},
                                                 {int(Enterwacht::Bedenktijd) - 1, false, false},
                                                 {int(Enterwacht::Bedenktijd), false, true},
                                                 {2000, true, false}, {2000, false, true}}) {
            t = 5000 + na;
            QVERIFY2(w.Telt(herhaald) == telt, qPrintable(QString("%1 ms, repeat %2").arg(na).arg(herhaald)));
        }
    }

    // On the screen: typed or pasted into the box, then Enter. The box keeps
    // what the validator let in, the record keeps what was typed.
    void getyptEnBeoordeeld_data()
    {
        QTest::addColumn<QString>("invoer");     // {a}: the answer, {b}: the answer + 1
        QTest::addColumn<bool>("geplakt");       // pasted instead of typed
        QTest::addColumn<QString>("inHetVak");   // what the box then holds
        QTest::addColumn<bool>("beoordeeld");
        QTest::addColumn<bool>("juist");
        QTest::newRow("the answer") << "{a}" << false << "{a}" << true << true;
        QTest::newRow("a blank after it, typed") << "{a} " << false << "{a}" << true << true;
        QTest::newRow("a blank before it, pasted") << " {a}" << true << "{a}" << true << true;
        QTest::newRow("a blank after it, pasted") << "{a} " << true << "{a}" << true << true;
        QTest::newRow("a leading zero") << "0{a}" << false << "0{a}" << true << true;
        QTest::newRow("two leading zeros, pasted") << "00{a}" << true << "00{a}" << true << true;
        QTest::newRow("another number") << "{b}" << false << "{b}" << true << false;
        QTest::newRow("letters typed") << "abc" << false << "" << false << false;
        QTest::newRow("letters pasted") << "abc" << true << "" << false << false;
        QTest::newRow("the answer and a letter, pasted") << "{a}x" << true << "" << false << false;
        QTest::newRow("empty") << "" << false << "" << false << false;
        QTest::newRow("blanks typed") << "  " << false << "" << false << false;
    }
    void getyptEnBeoordeeld()
    {
        QFETCH(QString, invoer);
        QFETCH(bool, geplakt);
        QFETCH(QString, inHetVak);
        QFETCH(bool, beoordeeld);
        QFETCH(bool, juist);
        QSignalSpy voorlezen(f.data(), &frmZolvander::Voorlezen);
        QTest::mouseClick(f->cmdStarten, Qt::LeftButton);
        const QString a = f->txtOplossing, b = QString::number(f->oefening.Uitkomst + 1);
        const auto vul = [&](QString t) { return t.replace("{a}", a).replace("{b}", b); };
        QCOMPARE(QApplication::focusWidget(), f->txtAntwoord);
        if (geplakt) {
            QGuiApplication::clipboard()->setText(vul(invoer));
            QTest::keyClick(f->txtAntwoord, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(f->txtAntwoord, vul(invoer));
        }
        QCOMPARE(f->txtAntwoord->text(), vul(inHetVak));
        const int gezegd = voorlezen.size();
        nu += 5000;
        enter();
        QCOMPARE(getoond(f->terugmelding), beoordeeld);
        if (!beoordeeld) {
            // Nothing happens, nothing is said; the child can still type.
            QCOMPARE(voorlezen.size(), gezegd);
            QCOMPARE(f->Oefening, 1);
            QVERIFY(f->cmdJuist->isEnabled());
            QCOMPARE(QApplication::focusWidget(), f->txtAntwoord);
            // Nor does "Juist ?".
            QTest::mouseClick(f->cmdJuist, Qt::LeftButton);
            QVERIFY(!getoond(f->terugmelding));
            QVERIFY(rijen().isEmpty());
            return;
        }
        QCOMPARE(f->Punten > 0, juist);
        const QVector<QVariantMap> r = rijen();
        QCOMPARE(r.size(), 1);
        QCOMPARE(r[0].value("goed").toBool(), juist);
        QCOMPARE(r[0].value("antwoord").toString(), vul(inHetVak));
        QCOMPARE(r[0].value("uitkomst").toString(), a);
    }

    // Answer, Enter, Enter, Enter: the third never judges the next sum, nor
    // does an Enter that arrives with digits typed ahead before a moment has
    // passed, nor a held key's repeat; the child's own Enter then does.
    void drieKeerEnter()
    {
        QTest::mouseClick(f->cmdStarten, Qt::LeftButton);
        nu += 5000;
        QTest::keyClicks(f->txtAntwoord, f->txtOplossing);
        enter();
        QVERIFY(getoond(f->terugmelding));
        nu += 80;
        enter();   // "Verder"
        QCOMPARE(f->Oefening, 2);
        QVERIFY(!getoond(f->terugmelding));
        nu += 80;
        enter();   // once too often: the box is empty
        QVERIFY(!getoond(f->terugmelding));
        QCOMPARE(f->Oefening, 2);
        QCOMPARE(rijen().size(), 1);

        // Typed ahead: digits and Enter within a moment of the sum.
        QTest::keyClicks(f->txtAntwoord, f->txtOplossing);
        nu += 100;
        enter();
        QVERIFY(!getoond(f->terugmelding));
        // A key held since then repeats: still nothing.
        nu += 1000;
        enter(true);
        QVERIFY(!getoond(f->terugmelding));
        QCOMPARE(rijen().size(), 1);
        // A new press, the sum seen: judged, as typed.
        enter();
        QVERIFY(getoond(f->terugmelding));
        const QVector<QVariantMap> r = rijen();
        QCOMPARE(r.size(), 2);
        QCOMPARE(r[1].value("oefening").toInt(), 2);
        QCOMPARE(r[1].value("antwoord").toString(), f->txtOplossing);
        QVERIFY(r[1].value("goed").toBool());
    }

    // F5 and the buttons say what is on screen: the sum, the feedback while
    // it shows (its own button beside "Verder"), then the next sum.
    void nogEensDeTerugmelding()
    {
        auto* stem = new ScriptedSpeech;
        app->spreker.maakStem = [stem] { return std::unique_ptr<Speech>(stem); };
        f->imgInstellen_Click();
        QTest::mouseClick(f->chkVoorlezen, Qt::LeftButton);
        f->cmdInstellen_Click();
        // The waiting screen was said as the panel closed.
        QCOMPARE(stem->said, QStringList{"Jouw landschappen: 0 van 8. Klik op Starten als je wil oefenen."});
        QTest::keyClick(f, Qt::Key_F5);
        QCOMPARE(stem->said.size(), 2);
        QCOMPARE(stem->said.last(), stem->said.first());
        QTest::mouseClick(f->cmdStarten, Qt::LeftButton);
        const QString som = Uitspraak(f->oefening);
        QCOMPARE(stem->said.last(), som);
        QTest::keyClick(f->txtAntwoord, Qt::Key_F5);
        QCOMPARE(stem->said.last(), som);
        QCOMPARE(stem->said.size(), 4);

        QTest::keyClicks(f->txtAntwoord, f->txtOplossing + "1");
        nu += 5000;
        enter();
        QVERIFY(getoond(f->terugmelding));
        const QString uitleg = stem->said.last();
        QVERIFY2(uitleg.startsWith("Bijna!") || uitleg.startsWith("Nog niet!"), qPrintable(uitleg));
        QVERIFY(uitleg.contains("Het juiste antwoord is " + f->txtOplossing));
        // The sum's button is under the feedback; the feedback's own is there.
        QVERIFY(!f->imgNogEens->isVisible());
        QVERIFY(f->terugmelding->cmdNogEens->isVisible());
        QCOMPARE(f->terugmelding->cmdNogEens->accessibleName(), QString("Nog eens voorlezen (F5)"));
        QVERIFY(!f->terugmelding->cmdNogEens->geometry().intersects(f->terugmelding->cmdVerder->geometry()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        QCOMPARE(stem->said.size(), 6);
        QCOMPARE(stem->said.last(), uitleg);
        QTest::mouseClick(f->terugmelding->cmdNogEens, Qt::LeftButton);
        QCOMPARE(stem->said.size(), 7);
        QCOMPARE(stem->said.last(), uitleg);
        // The focus stayed on "Verder": Enter goes on, and F5 says the new sum.
        QCOMPARE(QApplication::focusWidget(), f->terugmelding->cmdVerder);
        enter();
        QCOMPARE(f->Oefening, 2);
        QTest::keyClick(f->txtAntwoord, Qt::Key_F5);
        QCOMPARE(stem->said.last(), Uitspraak(f->oefening));

        // Off: no button over the feedback, and F5 says nothing.
        f->imgInstellen_Click();
        QTest::mouseClick(f->chkVoorlezen, Qt::LeftButton);
        QTest::keyClicks(f->txtAntwoord, f->txtOplossing);
        nu += 5000;
        f->txtAntwoord->setFocus();
        enter();
        QVERIFY(getoond(f->terugmelding));
        QVERIFY(!f->terugmelding->cmdNogEens->isVisible());
        const int gezegd = stem->said.size();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        QCOMPARE(stem->said.size(), gezegd);
    }
};

QTEST_MAIN(TestOpmaatinvoer)
#include "test_opmaatinvoer.moc"
