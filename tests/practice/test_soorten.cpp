// The catalogue's shapes and groups, as the progress window lists them: the
// letters follow the question's reading order, whichever number stands where.
#include "practice/Oefening.h"
#include "practice/Soorten.h"

#include <QtTest>

// Runs without a GUI and checks the catalogue's lookup functions against fixed tables of twelve
// kinds.
class TestSoorten : public QObject {
    Q_OBJECT

private slots:
    // Builds one row per kind 1 to 12; vormen[s - 1] and groepen[s - 1] belong to kind s, so both
    // lists must stay twelve long and in step.
    void vormen_data()
    {
        QTest::addColumn<int>("soort");
        QTest::addColumn<QString>("vorm");
        QTest::addColumn<QString>("groep");
        const QString een = "Eén paar haakjes", naast = "Twee paar haakjes naast elkaar",
                      binnen = "Haakjes binnen haakjes";
        const QStringList vormen{"(a x (b - c)) - d", "a + ((b - c) x d)", "(a + (b x c)) - d", "a x (b : c)",
                                 "((a + b) x c) - d", "(a x b) + (c x d)", "(a : b) + c", "a x ((b : c) + d)",
                                 "(a - b) x (c + d)", "a - (b - c)", "(a - (b - c)) + d", "(a x b) + c"};
        const QStringList groepen{binnen, binnen, binnen, een, binnen, naast, een, binnen, naast, een, binnen, een};
        for (int s = 1; s <= 12; ++s)
            QTest::addRow("%d", s) << s << vormen[s - 1] << groepen[s - 1];
    }
    void vormen()
    {
        QFETCH(int, soort);
        QFETCH(QString, vorm);
        QFETCH(QString, groep);
        // Looking a kind up by its number must give back the kind carrying that same number.
        QCOMPARE(SoortVan(soort).nummer, soort);
        QCOMPARE(Soortvorm(soort), vorm);
        QStringList in;
        // Collects every group whose soorten list holds this kind; comparing with a one-name list
        // requires each kind to sit in exactly one group.
        for (const Vorm& v : Vormen())
            if (v.soorten.contains(soort)) in << v.naam;
        QCOMPARE(in, QStringList{groep});
    }

    void geenSoort()
    {
        // 0, 13 and -1 lie outside 1 to 12; for them both the shape and the question text of an
        // exercise must come out empty.
        for (int s : {0, 13, -1}) {
            QVERIFY(Soortvorm(s).isEmpty());
            Oefening o;
            o.Soort = s;
            QVERIFY(Vraagtekst(o).isEmpty());
        }
        QCOMPARE(Soorten().size(), AantalSoorten);
        // Each place from easy to hard once: two kinds on one place would
        // start the adaptive mode at the same difficulty.
        QSet<int> plaatsen;
        for (const Soort& s : Soorten()) plaatsen.insert(s.plaats);
        QCOMPARE(plaatsen.size(), AantalSoorten);
        // With AantalSoorten distinct places, a minimum of 0 and a maximum of AantalSoorten - 1
        // leave only 0 up to AantalSoorten - 1; with 12 kinds, 0 through 11.
        QCOMPARE(*std::min_element(plaatsen.begin(), plaatsen.end()), 0);
        QCOMPARE(*std::max_element(plaatsen.begin(), plaatsen.end()), AantalSoorten - 1);
        // The first three groups must come in this order: one pair, two side by side, nested.
        QCOMPARE((QStringList{Vormen()[0].naam, Vormen()[1].naam, Vormen()[2].naam}),
                 (QStringList{"Eén paar haakjes", "Twee paar haakjes naast elkaar", "Haakjes binnen haakjes"}));
    }
};

QTEST_GUILESS_MAIN(TestSoorten)
#include "test_soorten.moc"
