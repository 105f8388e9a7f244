// The exercise generator and the worked solutions.
#include "platform/qtplatform.h"
#include "platform/scripted.h"
#include "practice/Oefening.h"

#include <QtTest>
#include <map>

namespace {
// One scripted draw: the value to come out and the bound it is drawn from, both passed to
// ScriptedRandom::forDraw; in the rows the first pair has bound 12 and picks the kind, the rest
// follow with bounds 9, 99 or 999.
struct Trekking {
    int waarde;
    int uit;
};
}
// QTest::addColumn and QFETCH need a registered metatype, so without this the "trekkingen" column
// could not hold QVector<Trekking>.
Q_DECLARE_METATYPE(QVector<Trekking>)

class TestOefening : public QObject {
    Q_OBJECT

private slots:
    // Every kind fills its question without a word on standard error.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("QString::arg"))); }

    void voorbeelden_data();
    void voorbeelden();
    void afgewezenPogingHoudtSoort();
    void uitwerkingVanDeling();
    void bereiken_data();
    void bereiken();
    void verkeerdeBovengrensEindigt();
    void herzaaienGeeftNieuweReeks();
};

// Each row gives the exact draw sequence for one kind and level, with the question text, the five
// stored numbers and the worked steps it must produce.
void TestOefening::voorbeelden_data()
{
    QTest::addColumn<int>("niveau");
    QTest::addColumn<QVector<Trekking>>("trekkingen");  // kind first, then every draw in order
    QTest::addColumn<QString>("vraag");
    QTest::addColumn<QVector<int>>("uitkomsten");        // Getal1, Hulp1, Hulp2, Hulp3, Uitkomst
    QTest::addColumn<QString>("stappen");

    using V = QVector<Trekking>;
    using U = QVector<int>;
    // Hulp2 and Hulp3 start at -1 so "unchanged" shows.
    QTest::newRow("1") << 1 << V{{1, 12}, {7, 9}, {2, 9}, {3, 9}, {4, 9}} << "(3 x (7 - 2)) - 4 = ...  ?"
                       << U{7, 5, 15, -1, 11} << "7 - 2 = 5|3 x 5 = 15|15 - 4 = 11";
    QTest::newRow("2") << 1 << V{{2, 12}, {8, 9}, {5, 9}, {6, 9}, {4, 9}} << "6 + ((8 - 5) x 4) = ...  ?"
                       << U{8, 3, 12, -1, 18} << "8 - 5 = 3|3 x 4 = 12|6 + 12 = 18";
    QTest::newRow("3") << 1 << V{{3, 12}, {4, 9}, {6, 9}, {9, 9}, {5, 9}} << "(9 + (4 x 6)) - 5 = ...  ?"
                       << U{4, 24, 33, -1, 28} << "4 x 6 = 24|9 + 24 = 33|33 - 5 = 28";
    QTest::newRow("3 level 2") << 2 << V{{3, 12}, {7, 9}, {8, 9}, {50, 99}, {47, 99}, {350, 999}}
                               << "(350 + (7 x 8)) - 47 = ...  ?" << U{7, 56, 406, -1, 359}
                               << "7 x 8 = 56|350 + 56 = 406|406 - 47 = 359";
    QTest::newRow("4") << 1 << V{{4, 12}, {1, 9}, {3, 9}, {5, 9}, {7, 9}} << "5 x (21 : 3) = ...  ?"
                       << U{21, 21, 7, -1, 35} << "21 : 3 = 7|5 x 7 = 35";
    QTest::newRow("5") << 1 << V{{5, 12}, {3, 9}, {4, 9}, {6, 9}, {9, 9}} << "((3 + 4) x 6) - 9 = ...  ?"
                       << U{3, 7, 42, -1, 33} << "3 + 4 = 7|7 x 6 = 42|42 - 9 = 33";
    QTest::newRow("6") << 1 << V{{6, 12}, {7, 9}, {3, 9}, {2, 9}, {8, 9}} << "(7 x 3) + (2 x 8) = ...  ?"
                       << U{7, 21, 16, -1, 37} << "7 x 3 = 21|2 x 8 = 16|21 + 16 = 37";
    QTest::newRow("6 level 2") << 2
                               << V{{6, 12}, {1, 9}, {1, 9}, {1, 99}, {1, 99}, {45, 99}, {6, 9}, {12, 99}, {9, 9}}
                               << "(45 x 6) + (12 x 9) = ...  ?" << U{45, 270, 108, -1, 378}
                               << "45 x 6 = 270|12 x 9 = 108|270 + 108 = 378";
    QTest::newRow("7") << 1 << V{{7, 12}, {1, 9}, {4, 9}, {9, 9}, {6, 9}} << "(24 : 4) + 9 = ...  ?"
                       << U{24, 24, 6, -1, 15} << "24 : 4 = 6|6 + 9 = 15";
    QTest::newRow("8") << 1 << V{{8, 12}, {1, 9}, {2, 9}, {3, 9}, {5, 9}} << "3 x ((10 : 2) + 5) = ...  ?"
                       << U{10, 10, 5, 10, 30} << "10 : 2 = 5|5 + 5 = 10|3 x 10 = 30";
    QTest::newRow("8 level 2") << 2 << V{{8, 12}, {1, 9}, {7, 9}, {95, 99}, {60, 99}, {4, 9}}
                               << "95 x ((28 : 7) + 4) = ...  ?" << U{28, 28, 4, 8, 760}
                               << "28 : 7 = 4|4 + 4 = 8|95 x 8 = 760";
    QTest::newRow("9") << 1 << V{{9, 12}, {9, 9}, {4, 9}, {3, 9}, {6, 9}} << "(9 - 4) x (3 + 6) = ...  ?"
                       << U{9, 5, 9, -1, 45} << "9 - 4 = 5|3 + 6 = 9|5 x 9 = 45";
    QTest::newRow("10") << 1 << V{{10, 12}, {8, 9}, {3, 9}, {1, 9}, {1, 9}, {42, 99}} << "42 - (8 - 3) = ...  ?"
                        << U{8, 5, -1, -1, 37} << "8 - 3 = 5|42 - 5 = 37";
    QTest::newRow("11") << 1 << V{{11, 12}, {6, 9}, {2, 9}, {1, 9}, {7, 9}, {30, 99}}
                        << "(30 - (6 - 2)) + 7 = ...  ?" << U{6, 4, 26, -1, 33} << "6 - 2 = 4|30 - 4 = 26|26 + 7 = 33";
    QTest::newRow("11 level 2") << 2 << V{{11, 12}, {9, 9}, {1, 9}, {1, 99}, {1, 99}, {850, 999}, {60, 99}}
                                << "(60 - (9 - 1)) + 850 = ...  ?" << U{9, 8, 52, -1, 902}
                                << "9 - 1 = 8|60 - 8 = 52|52 + 850 = 902";
    QTest::newRow("12") << 1 << V{{12, 12}, {6, 9}, {7, 9}, {8, 9}, {1, 9}} << "(6 x 7) + 8 = ...  ?"
                        << U{6, 42, -1, -1, 50} << "6 x 7 = 42|42 + 8 = 50";
}

void TestOefening::voorbeelden()
{
    QFETCH(int, niveau);
    QFETCH(QVector<Trekking>, trekkingen);
    QFETCH(QString, vraag);
    QFETCH(QVector<int>, uitkomsten);
    QFETCH(QString, stappen);

    ScriptedRandom random;
    // The draws are queued in row order, so MaakOefening has to consume them in exactly this order
    // for the expected question to appear.
    for (const Trekking& t : trekkingen) random.values.enqueue(ScriptedRandom::forDraw(t.waarde, t.uit));
    Oefening o;
    o.Hulp2 = o.Hulp3 = -1;
    // The bound goes with the level here, 1000 for level 2 and 100 for level 1;
    // verkeerdeBovengrensEindigt covers the mismatched pairs.
    MaakOefening(o, niveau, niveau == 2 ? 1000 : 100, random);

    QCOMPARE(random.values.size(), 0);   // every draw used, no pass more
    // Each MaakOefening call reseeds exactly once, however many passes it takes.
    QCOMPARE(random.reseeds, 1);
    QCOMPARE(Vraagtekst(o), vraag);
    QCOMPARE((QVector<int>{o.Getal1, o.Hulp1, o.Hulp2, o.Hulp3, o.Uitkomst}), uitkomsten);
    // The '|' separators become CRLF lines, and a blank line and the closing sentence with
    // Uitkomst follow them.
    QCOMPARE(Uitwerking(o), stappen.replace('|', "\r\n") + "\r\n\r\nHet juiste antwoord was dus : "
                                + QString::number(o.Uitkomst) + " .");
}

void TestOefening::afgewezenPogingHoudtSoort()
{
    // Kind 1: a pass with Getal1 < Getal2 fails, so does one whose answer would be
    // below zero (Getal1 = Getal2); the third pass is accepted, with answer 0.
    ScriptedRandom random;
    random.values.enqueue(ScriptedRandom::forDraw(1, 12));
    // Draws go Getal1, Getal2, Getal3, Getal4, as row "1" shows. Pass 1 (2,7) has Getal1 < Getal2.
    // Pass 2 gives 3 x (5 - 5) - 4 = -4. Pass 3 gives 2 x (3 - 1) - 4 = 0.
    for (int v : {/*pass 1*/ 2, 7, 3, 4, /*pass 2*/ 5, 5, 3, 4, /*pass 3*/ 3, 1, 2, 4})
        random.values.enqueue(ScriptedRandom::forDraw(v, 9));
    Oefening o;
    MaakOefening(o, 1, 100, random);
    QCOMPARE(o.Soort, 1);
    // One kind draw and three passes of four: 1 + 12 = 13, so a rejected pass draws again but
    // keeps the kind.
    QCOMPARE(random.draws, 13);
    QCOMPARE(o.Uitkomst, 0);
    QCOMPARE(Vraagtekst(o), QString("(2 x (3 - 1)) - 4 = ...  ?"));
}

// The exercise is filled in by hand, with no draws, so Uitwerking is tested only on the fields it
// reads.
void TestOefening::uitwerkingVanDeling()
{
    Oefening o;
    o.Soort = 4;
    o.Getal1 = 12;
    o.Getal2 = 3;
    o.Getal3 = 5;
    o.Hulp1 = 99;   // the product is never shown
    o.Hulp2 = 4;
    o.Uitkomst = 20;
    QCOMPARE(Uitwerking(o), QString("12 : 3 = 4\r\n5 x 4 = 20\r\n\r\nHet juiste antwoord was dus : 20 ."));
}

void TestOefening::bereiken_data()
{
    QTest::addColumn<int>("niveau");
    QTest::addColumn<QVector<int>>("laagste");
    QTest::addColumn<QVector<int>>("hoogste");
    // Entry i holds the lowest and highest answer allowed for kind i + 1, matching the index
    // o.Soort - 1 in bereiken.
    QTest::newRow("level 1") << 1 << QVector<int>{0, 1, 0, 1, 0, 2, 2, 2, 2, 0, 1, 2}
                             << QVector<int>{71, 81, 89, 81, 100, 100, 18, 98, 98, 99, 100, 90};
    QTest::newRow("level 2") << 2 << QVector<int>{0, 1, 0, 1, 0, 2, 2, 2, 2, 0, 1, 2}
                             << QVector<int>{791, 891, 1000, 891, 1000, 1000, 1000, 996, 1000, 999, 1000, 1000};
}

void TestOefening::bereiken()
{
    QFETCH(int, niveau);
    QFETCH(QVector<int>, laagste);
    QFETCH(QVector<int>, hoogste);
    StdRandom random;
    std::map<int, int> keer;
    // 24000 gives an expected 2000 exercises per kind.
    const int n = 24000;
    for (int i = 0; i < n; ++i) {
        Oefening o;
        MaakOefening(o, niveau, niveau == 2 ? 1000 : 100, random);
        ++keer[o.Soort];
        const int s = o.Soort - 1;
        QVERIFY2(o.Uitkomst >= laagste[s] && o.Uitkomst <= hoogste[s],
                 qPrintable(QString("kind %1 answer %2").arg(o.Soort).arg(o.Uitkomst)));
        for (int v : {o.Getal1, o.Getal2, o.Getal3, o.Getal4, o.Hulp1, o.Hulp2, o.Hulp3})
            QVERIFY(v >= -99 && v < 2000);
        // An answer of 0 is allowed only for kinds 1, 3, 5 and 10; every other kind must give a
        // positive answer.
        if (o.Uitkomst == 0) QVERIFY(o.Soort == 1 || o.Soort == 3 || o.Soort == 5 || o.Soort == 10);
        if (o.Soort == 4 || o.Soort == 7 || o.Soort == 8) {
            // The division kinds must divide without remainder, and the quotient is stored in
            // Hulp2.
            QCOMPARE(o.Getal1 % o.Getal2, 0);
            QCOMPARE(o.Getal1 / o.Getal2, o.Hulp2);
        }
        // In kinds 4 and 8 the quotient is also a single digit.
        if (o.Soort == 4 || o.Soort == 8) QVERIFY(o.Hulp2 <= 9);
        if (o.Soort == 9) QVERIFY(o.Getal1 != o.Getal2);
    }
    // Each kind about one time in twelve, whatever its rejection rate (5 sigma).
    QCOMPARE(int(keer.size()), 12);
    // The binomial standard deviation is sqrt(24000 x 1/12 x 11/12), about 42.8, so each count
    // must lie within about 214 of 2000.
    for (const auto& [soort, aantal] : keer)
        QVERIFY2(std::abs(aantal - n / 12) < 5 * std::sqrt(n * (1.0 / 12) * (11.0 / 12)),
                 qPrintable(QString("kind %1 came %2 times").arg(soort).arg(aantal)));
}

void TestOefening::verkeerdeBovengrensEindigt()
{
    // A level clicked during a series changes the bound before the level.
    StdRandom random;
    int hoogste = 0;
    for (int i = 0; i < 5000; ++i) {
        Oefening o;
        // Level 1 with bound 1000: the operands still stay within level 1's ranges.
        MaakOefening(o, 1, 1000, random);
        hoogste = std::max(hoogste, o.Uitkomst);
        QVERIFY(o.Getal1 <= 81 && o.Getal2 <= 9);
    }
    // The answers go past 100 because of the bound, yet stay at most 162, the level 1 ceiling with
    // these operands.
    QVERIFY(hoogste > 100 && hoogste <= 162);

    for (int i = 0; i < 5000; ++i) {
        Oefening o;
        MaakOefening(o, 2, 100, random);
        // Level 2 with bound 100: answers stay within 100, except for kinds 1 and 10.
        if (o.Soort != 1 && o.Soort != 10) QVERIFY(o.Uitkomst <= 100);
    }
}

void TestOefening::herzaaienGeeftNieuweReeks()
{
    // Reseeding many times within one clock tick must not repeat the draws.
    StdRandom random;
    QSet<quint64> reeksen;
    for (int i = 0; i < 200; ++i) {
        random.reseed();
        quint64 reeks = 0;
        // Each of four draws is scaled by 2^24 and folded into one key with multiplier 1000003, so
        // two reseeds that repeat their first four draws give the same key.
        for (int j = 0; j < 4; ++j) reeks = reeks * 1000003 + quint64(random.next() * 16777216.0f);
        reeksen.insert(reeks);
    }
    // 200 distinct keys means that no two of the 200 reseeds produced the same first four draws.
    QCOMPARE(reeksen.size(), 200);
}

// Runs under QCoreApplication, because none of these tests needs a widget.
QTEST_GUILESS_MAIN(TestOefening)
#include "test_oefening.moc"
