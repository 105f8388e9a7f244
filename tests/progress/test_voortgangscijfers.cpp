// The progress window's figures against a small hand-made set of answers,
// the class's as the store sums them from a real file.
#include "progress/Voortgangscijfers.h"
#include "progress/Voortgangsopslag.h"
#include "progress/Voortgangsrecorder.h"
#include "progress/voortgangtest.h"

#include <QTemporaryDir>

#include <QtTest>

Q_DECLARE_METATYPE(Periode)
Q_DECLARE_METATYPE(Richting)

class TestVoortgangscijfers : public QObject {
    Q_OBJECT

    QTemporaryDir map;

    // The hand-made class in a real progress file.
    QString proefklas()
    {
        const QString pad = map.filePath("proefklas.sqlite");
        if (!QFile::exists(pad)) {
            Voortgangsrecorder r(pad, "klas5");
            for (const Antwoordrecord& a : Proefklas())
                if (!r.Bewaar(a)) return {};
        }
        return pad;
    }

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

    // One child of the hand-made class at each level: every figure follows the level.
    void proefkindPerNiveau_data()
    {
        QTest::addColumn<int>("niveau");
        QTest::addColumn<int>("aantal");
        QTest::addColumn<int>("goed");
        QTest::addColumn<double>("oefentijd");
        QTest::addColumn<int>("reeksen");
        QTest::addColumn<int>("weken");
        QTest::addColumn<int>("zwakste");
        QTest::addColumn<int>("opMaat");
        // The 30-minute pause counts 2 minutes; the "op maat" series at one
        // level is every other exercise, each counting its own 15 s.
        QTest::newRow("beide") << 0 << 40 << 30 << 880.0 << 4 << 3 << 4 << 10;
        QTest::newRow("tot 100") << 1 << 25 << 18 << 465.0 << 3 << 3 << 4 << 5;
        QTest::newRow("tot 1000") << 2 << 15 << 12 << 370.0 << 2 << 1 << 0 << 5;
    }
    void proefkindPerNiveau()
    {
        QFETCH(int, niveau);
        const Kindcijfers c = Bereken(Gefilterd(VanKind(Proefklas(), "Lotte"), {{}, niveau}));
        QTEST(c.alles.aantal, "aantal");
        QTEST(c.alles.goed, "goed");
        QTEST(c.oefentijd, "oefentijd");
        QTEST(int(c.reeksenlijst.size()), "reeksen");
        QTEST(int(c.weken.size()), "weken");
        QTEST(c.zwaksteSoort, "zwakste");
        QTEST(c.opMaat.aantal, "opMaat");
        QCOMPARE(c.vrij.aantal + c.opMaat.aantal, c.alles.aantal);
        double perWeek = 0, perDag = 0, perReeks = 0;
        for (const Weekcijfer& w : c.weken) perWeek += w.oefentijd;
        for (const Dagcijfer& d : c.dagen) perDag += d.oefentijd;
        for (const Reekscijfer& r : c.reeksenlijst) perReeks += r.oefentijd;
        QCOMPARE(perWeek, c.oefentijd);
        QCOMPARE(perDag, c.oefentijd);
        QCOMPARE(perReeks, c.oefentijd);
        // From a date on as well.
        const Filter vanaf{QDateTime::fromString("2026-12-09T16:30:00+01:00", Qt::ISODate), niveau};
        for (const Antwoordrecord& a : Gefilterd(Proefklas(), vanaf))
            QVERIFY(a.tijdstip >= vanaf.vanaf && (!niveau || a.niveau == niveau));
    }

    void reeksenPerDag()
    {
        const Kindcijfers c = Bereken(VanKind(Proefklas(), "Lotte"));
        QCOMPARE(c.dagen.size(), 3);
        const QDate dagen[] = {{2026, 12, 1}, {2026, 12, 9}, {2026, 12, 15}};
        const double tijd[] = {195, 490, 195};
        for (int d = 0; d < 3; ++d) {
            QCOMPARE(c.dagen[d].dag, dagen[d]);
            QCOMPARE(c.dagen[d].oefentijd, tijd[d]);
            QCOMPARE(c.weken[d].maandag, dagen[d].addDays(1 - dagen[d].dayOfWeek()));
            QCOMPARE(c.weken[d].oefentijd, tijd[d]);
        }
        QCOMPARE(c.dagen[1].telling.aantal, 20);
        QCOMPARE(c.reeksenlijst.size(), 4);
        const Reekscijfer& pauze = c.reeksenlijst[1];
        QCOMPARE(pauze.begin, QDateTime::fromString("2026-12-09T16:00:00+01:00", Qt::ISODate));
        QCOMPARE(pauze.oefentijd, 15 + 8 * 20 + MaxOefensecondenPerAntwoord);
        QCOMPARE(Niveausnaam(pauze.niveaus), QString("tot 1000"));
        QCOMPARE(pauze.modus, Modus::Vrij);
        QCOMPARE(pauze.lengte, 10);
        QCOMPARE(pauze.telling.goed, 8);
        const Reekscijfer& opMaat = c.reeksenlijst[2];
        QCOMPARE(opMaat.modus, Modus::OpMaat);
        QCOMPARE(Niveausnaam(opMaat.niveaus), QString("beide"));   // the chooser changes the level
        QCOMPARE(opMaat.telling.aantal, 10);
        QCOMPARE(opMaat.oefentijd, 195.0);
        QCOMPARE(Duurtekst(c.oefentijd), QString("14 min 40 s"));
        QCOMPARE(Duurtekst(3 * 3600 + 29), QString("3 u 00 min"));
        QCOMPARE(Duurtekst(44.6), QString("45 s"));
    }

    // What one answer adds to the practice time.
    void oefenseconden_data()
    {
        QTest::addColumn<int>("vorigeOefening");   // 0: none before it
        QTest::addColumn<int>("gapSeconden");      // from the one before's judgement
        QTest::addColumn<double>("eigen");         // its own seconds
        QTest::addColumn<double>("telt");
        QTest::newRow("eerste") << 0 << 0 << 15.0 << 15.0;
        QTest::newRow("eerste, lang") << 0 << 0 << 900.0 << 120.0;
        QTest::newRow("volgende") << 3 << 40 << 15.0 << 40.0;
        QTest::newRow("weggelopen") << 3 << 1800 << 15.0 << 120.0;
        QTest::newRow("klok terug") << 3 << -60 << 15.0 << 15.0;
        QTest::newRow("een overgeslagen") << 2 << 40 << 15.0 << 15.0;   // the other level, filtered out
        QTest::newRow("nieuwe reeks") << 9 << 40 << 15.0 << 15.0;
        QTest::newRow("onzin") << 0 << 0 << qQNaN() << 0.0;
    }
    void oefenseconden()
    {
        QFETCH(int, vorigeOefening);
        QFETCH(int, gapSeconden);
        QFETCH(double, eigen);
        Antwoordrecord vorige = antwoord("Lotte", "2026-12-09T16:00:00+01:00", 4, true, 10);
        vorige.oefening = vorigeOefening;
        Antwoordrecord a = vorige;
        a.oefening = 4;
        a.tijdstip = vorige.tijdstip.addSecs(gapSeconden);
        a.seconden = eigen;
        const Reeksstap stap = ReeksstapVan(vorige);
        QTEST(Oefenseconden(vorigeOefening ? &stap : nullptr, ReeksstapVan(a)), "telt");
    }

    // The class's rows at each level, as the store sums them: practice time,
    // the weakest kind with enough answers, and a direction after two weeks
    // of practice (Bram).
    void klasrijen_data()
    {
        QTest::addColumn<int>("niveau");
        QTest::addColumn<QStringList>("lotte");   // oefeningen, goed, oefentijd, zwakste, richting
        QTest::addColumn<QStringList>("bram");
        QTest::newRow("beide") << 0 << QStringList{"40", "30", "880", "4", "↑ beter"}
                               << QStringList{"50", "30", "985", "9", "↑ beter"};
        QTest::newRow("tot 100") << 1 << QStringList{"25", "18", "465", "4", "↑ beter"}
                                 << QStringList{"40", "28", "790", "9", "↑ beter"};
        // Bram's kind 1, right 2 in 10, is too few answers to be called weakest.
        QTest::newRow("tot 1000") << 2 << QStringList{"15", "12", "370", "0", "– te weinig"}
                                  << QStringList{"10", "2", "195", "0", "– te weinig"};
    }
    void klasrijen()
    {
        QFETCH(int, niveau);
        QFETCH(QStringList, lotte);
        QFETCH(QStringList, bram);
        Voortgangsopslag opslag(proefklas());
        const QVector<Klasrij> rijen = opslag.Klas(ProefklasNu, {{}, niveau});
        QCOMPARE(rijen.size(), 2);
        for (const Klasrij& rij : rijen) {
            const QStringList gezien{QString::number(rij.oefeningen), QString::number(rij.goed),
                                     QString::number(rij.oefentijd), QString::number(rij.zwaksteSoort),
                                     Richtingtekst(rij.richting)};
            QCOMPARE(gezien, rij.naam == "Lotte" ? lotte : bram);
            // The same practice time as the child's own figures.
            QCOMPARE(rij.oefentijd, Bereken(Gefilterd(VanKind(Proefklas(), rij.naam), {{}, niveau})).oefentijd);
        }
        // A period cuts the class's rows too.
        const Filter dezeWeek{Periodebegin(Periode::DezeWeek, ProefklasNu), niveau};
        for (const Klasrij& rij : opslag.Klas(ProefklasNu, dezeWeek))
            QCOMPARE(rij.oefeningen, int(Gefilterd(VanKind(Proefklas(), rij.naam), dezeWeek).size()));
    }

    void moeilijksteSoorten()
    {
        Telling soorten[AantalSoorten + 1];
        soorten[1] = {MinAntwoordenPerSoort - 1, 0};   // the lowest share, too few answers
        soorten[2] = {20, 15};
        soorten[3] = {40, 24};
        soorten[5] = {20, 12};   // 60 % as kind 3: the one with more answers first
        soorten[7] = {30, 27};
        QCOMPARE(MoeilijksteSoorten(soorten, 3), (QVector<int>{3, 5, 2}));
        QCOMPARE(ZwaksteSoort(soorten), 3);
        soorten[1].aantal = MinAntwoordenPerSoort;
        QCOMPARE(ZwaksteSoort(soorten), 1);
        QCOMPARE(ZwaksteSoort({}), 0);

        // The class of two: kind 9 (70 %) before kind 4 (72 %); 6, 12 and 1 have too few.
        Voortgangsopslag opslag(proefklas());
        Telling klas[AantalSoorten + 1];
        Klastelling(opslag.Klas(ProefklasNu), klas);
        QCOMPARE(klas[9].aantal, 40);
        QCOMPARE(MoeilijksteSoorten(klas, 3), (QVector<int>{9, 4}));
    }

    // The "op maat" estimate: from every answer of the child, by kind and
    // level, named on the figure shown.
    void beheersing()
    {
        Kindcijfers c = Bereken({});
        Schat(c, VanKind(Proefklas(), "Lotte"));
        QCOMPARE(c.geoefend[4][1], 20);
        QCOMPARE(c.geoefend[4][2], 5);
        QCOMPARE(c.geoefend[12][1], 5);
        QCOMPARE(c.geoefend[9][1], 0);
        for (int s = 1; s <= AantalSoorten; ++s)
            for (int n = 1; n <= 2; ++n) QVERIFY(c.kans[s][n] > 0 && c.kans[s][n] < 1);
        // Kind 4 right 14 times in 20 against a model that starts near one in two.
        Kindcijfers nieuw = Bereken({});
        Schat(nieuw, {});
        QVERIFY(c.kans[4][1] > nieuw.kans[4][1]);
        const std::pair<double, const char*> gevallen[] = {
            {0.80, "beheerst (80 %)"}, {0.795, "beheerst (80 %)"}, {0.794, "bijna (79 %)"},
            {0.60, "bijna (60 %)"}, {0.594, "nog oefenen (59 %)"}, {0.05, "nog oefenen (5 %)"}};
        for (const auto& [kans, tekst] : gevallen) QCOMPARE(Beheersingstekst(kans), QString(tekst));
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
        // The last answer on Wednesday 16 December: its week from Monday 14, the three weeks before from 23 November.
        for (int i = 0; i < recentAantal; ++i) m.push_back({t - dag * (1 + i % 3), i < recentGoed});
        for (int i = 0; i < ervoorAantal; ++i) m.push_back({t - dag * (5 + i % 20), i < ervoorGoed});
        // Neither older answers nor later ones count.
        for (int i = 0; i < 30; ++i) m.push_back({t - dag * 40, i % 2 == 0});
        m.push_back({t + dag, false});
        QCOMPARE(RichtingVan(m, nu), richting);
    }
};

QTEST_MAIN(TestVoortgangscijfers)
#include "test_voortgangscijfers.moc"
