// The progress window's figures against a small hand-made set of answers.
#include "progress/Voortgangscijfers.h"
#include "progress/voortgangtest.h"

#include <QtTest>

Q_DECLARE_METATYPE(Periode)
Q_DECLARE_METATYPE(Richting)

class TestVoortgangscijfers : public QObject {
    Q_OBJECT

private slots:
    void eenKind()
    {
        // Two weeks of the child's own calendar; the Sunday evening answer
        // (already Monday in some other zone) belongs to the first week.
        QVector<Antwoordrecord> a{
            antwoord("Lotte", "2026-11-30T16:00:00+01:00", 4, true, 4),
            antwoord("Lotte", "2026-12-02T16:00:00+01:00", 6, false, 10, "36"),
            antwoord("Lotte", "2026-12-06T23:30:00+01:00", 1, true, 6),
            antwoord("Lotte", "2026-12-07T08:00:00+01:00", 4, false, 8, ""),
            antwoord("Lotte", "2026-12-08T16:00:00+01:00", 12, true, 2),
            antwoord("Lotte", "2026-12-09T16:00:00+01:00", 9, true, 3),
            antwoord("Lotte", "2026-12-10T16:00:00+01:00", 1, false, 20, "99"),
        };
        a[2].oefening = 10;   // the last of a series of 10
        a[6].oefening = 10;
        a[5].oefening = 9;
        const Kindcijfers c = Bereken(a, 2);
        QCOMPARE(c.reeksen, 2);
        QCOMPARE(c.alles.aantal, 7);
        QCOMPARE(c.alles.goed, 4);
        QCOMPARE(qRound(c.alles.procent() * 100), 5714);
        QCOMPARE(c.mediaanSeconden, 6.0);
        const int aantal[13] = {0, 2, 0, 0, 2, 0, 1, 0, 0, 1, 0, 0, 1};
        const int goed[13] = {0, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 1};
        for (int s = 1; s <= 12; ++s) {
            QCOMPARE(c.soorten[s].aantal, aantal[s]);
            QCOMPARE(c.soorten[s].goed, goed[s]);
        }
        QCOMPARE(c.weken.size(), 2);
        QCOMPARE(c.weken[0].maandag, QDate(2026, 11, 30));
        QCOMPARE(c.weken[0].telling.aantal, 3);
        QCOMPARE(c.weken[0].telling.goed, 2);
        QCOMPARE(c.weken[0].mediaanSeconden, 6.0);
        QCOMPARE(c.weken[1].maandag, QDate(2026, 12, 7));
        QCOMPARE(c.weken[1].telling.aantal, 4);
        QCOMPARE(c.weken[1].telling.procent(), 50.0);
        QCOMPARE(c.weken[1].mediaanSeconden, 5.5);
        // The latest mistakes, newest first, as many as asked.
        QCOMPARE(c.fouten.size(), 2);
        QCOMPARE(c.fouten[0].antwoord, QString("99"));
        QCOMPARE(c.fouten[1].antwoord, QString(""));
        QCOMPARE(Bereken(a).fouten.size(), 3);
    }

    void geenAntwoorden()
    {
        const Kindcijfers c = Bereken({});
        QCOMPARE(c.alles.aantal, 0);
        QCOMPARE(c.alles.procent(), 0.0);
        QCOMPARE(c.mediaanSeconden, 0.0);
        QVERIFY(c.weken.isEmpty());
    }

    void mediaan_data()
    {
        QTest::addColumn<QVector<double>>("waarden");
        QTest::addColumn<double>("mediaan");
        QTest::newRow("geen") << QVector<double>{} << 0.0;
        QTest::newRow("een") << QVector<double>{5} << 5.0;
        QTest::newRow("twee") << QVector<double>{9, 1} << 5.0;
        QTest::newRow("oneven") << QVector<double>{3, 1, 2} << 2.0;
        QTest::newRow("even") << QVector<double>{8, 2, 20, 3} << 5.5;
    }
    void mediaan()
    {
        QFETCH(QVector<double>, waarden);
        QFETCH(double, mediaan);
        QCOMPARE(Mediaan(waarden), mediaan);
    }

    void periodes_data()
    {
        QTest::addColumn<QDateTime>("nu");
        QTest::addColumn<Periode>("periode");
        QTest::addColumn<QDate>("begin");
        const QDateTime donderdag(QDate(2026, 12, 17), QTime(10, 0));
        QTest::newRow("week") << donderdag << Periode::DezeWeek << QDate(2026, 12, 14);
        QTest::newRow("maand") << donderdag << Periode::DezeMaand << QDate(2026, 12, 1);
        QTest::newRow("schooljaar") << donderdag << Periode::DitSchooljaar << QDate(2026, 9, 1);
        QTest::newRow("maandag") << QDateTime(QDate(2026, 12, 14), QTime(0, 30)) << Periode::DezeWeek << QDate(2026, 12, 14);
        QTest::newRow("zondag") << QDateTime(QDate(2026, 12, 20), QTime(23, 0)) << Periode::DezeWeek << QDate(2026, 12, 14);
        QTest::newRow("31 augustus") << QDateTime(QDate(2026, 8, 31), QTime(12, 0)) << Periode::DitSchooljaar << QDate(2025, 9, 1);
        QTest::newRow("1 september") << QDateTime(QDate(2026, 9, 1), QTime(0, 0)) << Periode::DitSchooljaar << QDate(2026, 9, 1);
        QTest::newRow("januari") << QDateTime(QDate(2027, 1, 5), QTime(8, 0)) << Periode::DitSchooljaar << QDate(2026, 9, 1);
    }
    void periodes()
    {
        QFETCH(QDateTime, nu);
        QFETCH(Periode, periode);
        QFETCH(QDate, begin);
        QCOMPARE(Periodebegin(periode, nu), begin.startOfDay());
        QVERIFY(!Periodebegin(Periode::Alles, nu).isValid());
    }

    void vormen()
    {
        // Every kind in exactly one group, and the groups as their shapes say.
        QVector<int> gezien;
        for (const Vorm& v : Vormen()) gezien += v.soorten;
        std::sort(gezien.begin(), gezien.end());
        QCOMPARE(gezien, (QVector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
        for (const Vorm& v : Vormen()) {
            for (int s : v.soorten) {
                const QString vorm = Soortvorm(s);
                const int haakjes = int(vorm.count('('));
                int diepte = 0, diepst = 0;
                for (QChar c : vorm) {
                    if (c == '(') diepst = std::max(diepst, ++diepte);
                    if (c == ')') --diepte;
                }
                const bool genest = diepst > 1;
                if (v.naam == "Eén paar haakjes") QVERIFY2(haakjes == 1, qPrintable(vorm));
                if (v.naam == "Twee paar haakjes naast elkaar") QVERIFY2(haakjes == 2 && !genest, qPrintable(vorm));
                if (v.naam == "Haakjes binnen haakjes") QVERIFY2(haakjes == 2 && genest, qPrintable(vorm));
            }
        }
    }

    void richting_data()
    {
        QTest::addColumn<int>("recentAantal");
        QTest::addColumn<int>("recentGoed");
        QTest::addColumn<int>("ervoorAantal");
        QTest::addColumn<int>("ervoorGoed");
        QTest::addColumn<Richting>("richting");
        QTest::newRow("beter") << 10 << 8 << 10 << 5 << Richting::Beter;
        QTest::newRow("minder") << 10 << 5 << 10 << 8 << Richting::Minder;
        QTest::newRow("gelijk") << 20 << 12 << 10 << 6 << Richting::Gelijk;
        QTest::newRow("net beter") << 20 << 13 << 20 << 12 << Richting::Beter;
        QTest::newRow("te weinig nu") << 9 << 9 << 10 << 0 << Richting::Onbekend;
        QTest::newRow("te weinig ervoor") << 10 << 10 << 9 << 0 << Richting::Onbekend;
    }
    void richting()
    {
        QFETCH(int, recentAantal);
        QFETCH(int, recentGoed);
        QFETCH(int, ervoorAantal);
        QFETCH(int, ervoorGoed);
        QFETCH(Richting, richting);
        const QDateTime nu(QDate(2026, 12, 17), QTime(12, 0));
        const qint64 dag = 24LL * 3600 * 1000;
        const qint64 t = nu.toMSecsSinceEpoch();
        QVector<Moment> m;
        for (int i = 0; i < recentAantal; ++i) m.push_back({t - dag * (1 + i % 13), i < recentGoed});
        for (int i = 0; i < ervoorAantal; ++i) m.push_back({t - dag * (15 + i % 13), i < ervoorGoed});
        // Neither older answers nor later ones count.
        for (int i = 0; i < 30; ++i) m.push_back({t - dag * 40, i % 2 == 0});
        m.push_back({t + dag, false});
        QCOMPARE(RichtingVan(m, nu), richting);
    }
};

QTEST_MAIN(TestVoortgangscijfers)
#include "test_voortgangscijfers.moc"
