// The top-10 window: what it reads and when, the display-only list, and the
// way on to the goodbye screen.
#include "spel.h"
#include "scores/Top10.h"
#include "scores/frmScores1.h"
#include "shell/frmEinde.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Three records, one with a comma inside its quoted name and one with a fractional score, so the
// comparison covers the quoted-field and number parsing as well.
const QByteArray drieRecords("\"vriendje\",12,1\r\n\"Jan, Piet\",8,2\r\n\"Andr\xE9\",2.5,1\r\n");

// Rows as the list shows them, top to bottom, for comparing with what the reader or a screen
// reader sees.
QStringList rijenVan(const QListWidget* lijst)
{
    QStringList rijen;
    for (int i = 0; i < lijst->count(); ++i) rijen << lijst->item(i)->text();
    return rijen;
}

// Ten empty places: the rank plus ". " for 1 to 9 and "." for 10 keeps every prefix three
// characters wide, then 27 spaces and "0    0", so each row is 3 + 27 + 6 = 36 characters.
QStringList legePlaatsen()
{
    QStringList rijen;
    for (int r = 1; r <= 10; ++r)
        rijen << QString::number(r) + (r < 10 ? ". " : ".") + QString(27, ' ') + "0    0";
    return rijen;
}

}  // namespace

class TestFrmScores1 : public QObject, Spelopzet {
    Q_OBJECT

private:
    QTemporaryDir m_map;

    QString pad() const { return sp->paths.scoreFile(); }

    // Makes the Data folder under the program folder first, then truncates the score file; a short
    // write fails the test instead of leaving a partial table.
    void schrijf(const QByteArray& inhoud)
    {
        QVERIFY(QDir().mkpath(sp->paths.program + "/Data"));
        QFile f(pad());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(inhoud), inhoud.size());
    }

    // Returns nullptr when the window never becomes exposed, so every caller must check the result
    // before using it.
    frmScores1* toon()
    {
        frmScores1* venster = app->Scorevenster();
        venster->show();
        venster->activateWindow();
        if (!QTest::qWaitForWindowExposed(venster)) return nullptr;
        return venster;
    }

private slots:
    // Each test function gets its own folder, named after it and emptied before Maak, so a score
    // file written by one test is never read by the next.
    void init()
    {
        Diensten(m_map.filePath(QString::fromLatin1(QTest::currentTestFunction())));
        QDir(sp->paths.program).removeRecursively();
        QVERIFY(QDir().mkpath(sp->paths.program));
        Maak();
    }
    void cleanup()
    {
        Weg();
    }

    void titel()
    {
        QCOMPARE(app->Scorevenster()->windowTitle(), QStringLiteral("  ZOLVANDER -  DE  TOP  10"));
    }

    // The window fills its list when it is created, so the file must be written before
    // Scorevenster is first called.
    void leestBestandBijAanmaken()
    {
        schrijf(drieRecords);
        frmScores1* venster = app->Scorevenster();
        Top10 uitBestand;
        QCOMPARE(LeesTabel(drieRecords, uitBestand), 3);
        const QStringList rijen = Rijen(uitBestand);
        QCOMPARE(rijenVan(venster->lstScores), rijen);
        QCOMPARE(rijen.first(), QStringLiteral("1. vriendje                   12    1"));

        // Later changes to the file are not read again by showing the window.
        schrijf("\"ander\",50,2\r\n");
        // The same window object comes back and showing it does not reread the file, so the rows
        // stay those of the first read.
        QCOMPARE(app->Scorevenster(), venster);
        QVERIFY(toon() == venster);
        QCOMPARE(rijenVan(venster->lstScores), rijen);
    }

    void legePlaatsenZonderScores_data()
    {
        QTest::addColumn<bool>("legeBestand");
        QTest::newRow("empty file") << true;
        QTest::newRow("missing file") << false;
    }
    // A missing file and an empty one must both end in the ten empty places.
    void legePlaatsenZonderScores()
    {
        QFETCH(bool, legeBestand);
        if (legeBestand) schrijf({});
        QCOMPARE(rijenVan(app->Scorevenster()->lstScores), legePlaatsen());
    }

    // The list and its parent are disabled, so clicks, double clicks, Tab, Down and even setFocus
    // leave no selection, no focus and unchanged rows.
    void alleenTonen()
    {
        schrijf(drieRecords);
        frmScores1* venster = toon();
        QVERIFY(venster);
        QListWidget* lijst = venster->lstScores;
        QVERIFY(!lijst->parentWidget()->isEnabled());
        QVERIFY(!lijst->isEnabled());

        for (int rij : {0, 2, 9}) {
            const QPoint midden = lijst->visualItemRect(lijst->item(rij)).center();
            QTest::mouseClick(lijst->viewport(), Qt::LeftButton, {}, midden);
            QTest::mouseDClick(lijst->viewport(), Qt::LeftButton, {}, midden);
        }
        QTest::keyClick(venster, Qt::Key_Tab);
        QTest::keyClick(venster, Qt::Key_Down);
        lijst->setFocus();
        QVERIFY(lijst->selectedItems().isEmpty());
        QVERIFY(!lijst->hasFocus());
        QCOMPARE(rijenVan(lijst), Rijen([] {
                     Top10 t;
                     LeesTabel(drieRecords, t);
                     return t;
                 }()));
    }

    // A screen reader finds the list by its heading, with the legend of its
    // columns, and reads its ten rows, although the list takes no focus.
    void rijenVoorgelezen()
    {
        schrijf(drieRecords);
        frmScores1* venster = toon();
        QVERIFY(venster);
        QAccessibleInterface* lijst = QAccessible::queryAccessibleInterface(venster->lstScores);
        QCOMPARE(lijst->role(), QAccessible::List);
        QCOMPARE(lijst->text(QAccessible::Name), QStringLiteral("Gebruikers :"));
        QCOMPARE(lijst->text(QAccessible::Description), QStringLiteral("S = Score, N = Niveau Oefeningen"));
        QStringList gelezen;
        // Every row must be visible to assistive technology, even though the disabled list never
        // takes focus.
        for (int i = 0; i < lijst->childCount(); ++i) {
            QAccessibleInterface* rij = lijst->child(i);
            QVERIFY(!rij->state().invisible);
            gelezen << rij->text(QAccessible::Name);
        }
        QCOMPARE(gelezen, rijenVan(venster->lstScores));
        QCOMPARE(gelezen.size(), 10);
    }

    // With no file written, all ten rows are empty places of 36 characters, so the width check on
    // row 10 covers every row.
    void tienRijenZonderSchuiven()
    {
        frmScores1* venster = toon();
        QVERIFY(venster);
        QListWidget* lijst = venster->lstScores;
        QCOMPARE(lijst->count(), 10);
        const QRect zichtbaar = lijst->viewport()->rect();
        for (int rij = 0; rij < 10; ++rij) {
            const QRect plaats = lijst->visualItemRect(lijst->item(rij));
            QVERIFY2(!plaats.isEmpty() && zichtbaar.contains(plaats),
                     qPrintable(QStringLiteral("row %1 at y %2..%3, viewport height %4")
                                    .arg(rij + 1).arg(plaats.top()).arg(plaats.bottom()).arg(zichtbaar.height())));
        }
        // Columns line up only in a fixed-width font; a full-length row fits.
        QVERIFY(QFontInfo(lijst->font()).fixedPitch());
        QVERIFY(QFontMetrics(lijst->font()).horizontalAdvance(lijst->item(9)->text()) <= zichtbaar.width());
    }

    void toetsen_data()
    {
        QTest::addColumn<int>("toets");
        QTest::addColumn<bool>("sluit");
        QTest::newRow("Return") << int(Qt::Key_Return) << true;
        QTest::newRow("Enter") << int(Qt::Key_Enter) << true;
        QTest::newRow("Escape does not skip the goodbye") << int(Qt::Key_Escape) << false;
    }
    // Return and Enter press cmdSluiten because it is the default button; Escape must leave the
    // window open, checked after a 300 ms wait.
    void toetsen()
    {
        QFETCH(int, toets);
        QFETCH(bool, sluit);
        QPointer<frmScores1> venster = toon();
        QVERIFY(venster);
        QVERIFY(venster->cmdSluiten->isDefault());

        QTest::keyClick(venster.data(), Qt::Key(toets));
        if (sluit) {
            // The goodbye window appears and the scores window is destroyed only after the event
            // loop runs, hence the retrying checks until the QPointer clears.
            QTRY_VERIFY(!app->einde.isNull());
            QTRY_VERIFY(venster.isNull());
            QVERIFY(app->einde->isVisible());
        } else {
            QTest::qWait(300);
            QVERIFY(!venster.isNull());
            QVERIFY(venster->isVisible());
            QVERIFY(app->einde.isNull());
        }
    }

    void sluitenOpentAfscheid()
    {
        QPointer<frmScores1> venster = toon();
        QVERIFY(venster);
        // A click opens the goodbye screen at once, but the scores window is deleted later, so
        // only its removal needs retrying.
        QTest::mouseClick(venster->cmdSluiten, Qt::LeftButton);
        QVERIFY(!app->einde.isNull());
        QVERIFY(app->einde->isVisible());
        QTRY_VERIFY(venster.isNull());
        QCOMPARE(sp->end.ends, 0);
    }
};

QTEST_MAIN(TestFrmScores1)
#include "test_frmscores1.moc"
