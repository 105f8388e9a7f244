// The progress window's figures against a small hand-made set of answers,
// the class's as the store sums them from a real file.
#include "progress/Voortgangscijfers.h"
#include "progress/Voortgangsopslag.h"
#include "progress/Voortgangsrecorder.h"
#include "progress/Voortgangsteksten.h"
#include "progress/voortgangtest.h"

#include <QTemporaryDir>

#include <QtTest>

Q_DECLARE_METATYPE(Periode)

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
        // The weakest kind from the model, among kinds with 10 answers at a
        // level: kind 4 to 100 (14 of 20) and kind 6 to 1000 (8 of 10), the
        // harder level the lower chance.
        QTest::newRow("beide") << 0 << 40 << 30 << 880.0 << 4 << 3 << 6 << 10;
        QTest::newRow("tot 100") << 1 << 25 << 18 << 465.0 << 3 << 3 << 4 << 5;
        QTest::newRow("tot 1000") << 2 << 15 << 12 << 370.0 << 2 << 1 << 6 << 5;
    }
    void proefkindPerNiveau()
    {
        QFETCH(int, niveau);
        Kindcijfers c = Bereken(Gefilterd(VanKind(Proefklas(), "Lotte"), {{}, niveau}));
        Schat(c, VanKind(Proefklas(), "Lotte"), niveau);
        QTEST(c.alles.aantal, "aantal");
        QTEST(c.alles.goed, "goed");
        QTEST(c.oefentijd, "oefentijd");
        QTEST(int(c.reeksenlijst.size()), "reeksen");
        QTEST(int(c.weken.size()), "weken");
        QTEST(c.zwakste.soort, "zwakste");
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
    // the weakest kind with enough answers at the level, and no growth yet:
    // every answer of the class lies within four weeks of the child's last.
    void klasrijen_data()
    {
        QTest::addColumn<int>("niveau");
        QTest::addColumn<QStringList>("lotte");   // oefeningen, goed, oefentijd, zwakste, groei
        QTest::addColumn<QStringList>("bram");
        QTest::newRow("beide") << 0 << QStringList{"40", "30", "880", "6", "– te weinig"}
                               << QStringList{"50", "30", "985", "1", "– te weinig"};
        QTest::newRow("tot 100") << 1 << QStringList{"25", "18", "465", "4", "– te weinig"}
                                 << QStringList{"40", "28", "790", "9", "– te weinig"};
        // Lotte's kind 4 to 1000 has 5 answers: too few for a verdict; kind 6 has 10.
        QTest::newRow("tot 1000") << 2 << QStringList{"15", "12", "370", "6", "– te weinig"}
                                  << QStringList{"10", "2", "195", "1", "– te weinig"};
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
                                     QString::number(rij.oefentijd), QString::number(rij.zwakste.soort),
                                     Groeitekst(rij.groei)};
            QCOMPARE(gezien, rij.naam == "Lotte" ? lotte : bram);
            // The same practice time and estimates as the child's own figures.
            Kindcijfers eigen = Bereken(Gefilterd(VanKind(Proefklas(), rij.naam), {{}, niveau}));
            Schat(eigen, VanKind(Proefklas(), rij.naam), niveau);
            QCOMPARE(rij.oefentijd, eigen.oefentijd);
            QCOMPARE(rij.zwakste, eigen.zwakste);
            for (int n : {1, 2}) QCOMPARE(rij.vaardigheid[n], eigen.vaardigheid[n]);
        }
        // A period cuts the class's counts, not the model's estimates.
        const Filter dezeWeek{Periodebegin(Periode::DezeWeek, ProefklasNu), niveau};
        for (const Klasrij& rij : opslag.Klas(ProefklasNu, dezeWeek)) {
            QCOMPARE(rij.oefeningen, int(Gefilterd(VanKind(Proefklas(), rij.naam), dezeWeek).size()));
            QCOMPARE(rij.niveauGeoefend(1) + rij.niveauGeoefend(2), int(VanKind(Proefklas(), rij.naam).size()));
        }
    }

    // The verdict on a kind at a level against the answers behind it: no
    // verdict from a few answers, and none at a level never played.
    void oordeelNaAntwoorden_data()
    {
        QTest::addColumn<int>("vanDezeSoort");   // answers of the kind at the level
        QTest::addColumn<int>("andere");         // of other kinds at that level
        QTest::addColumn<double>("kans");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("niveau nooit gespeeld") << 0 << 0 << 0.65 << "nog niet geoefend";
        QTest::newRow("soort nooit gezien") << 0 << 30 << 0.65 << "nog te weinig antwoorden (0)";
        QTest::newRow("één antwoord") << 1 << 30 << 0.81 << "nog te weinig antwoorden (1)";
        QTest::newRow("net te weinig") << MinAntwoordenVoorOordeel - 1 << 0 << 0.95 << "nog te weinig antwoorden (9)";
        QTest::newRow("genoeg, beheerst") << MinAntwoordenVoorOordeel << 0 << 0.795 << "beheerst (80 %)";
        QTest::newRow("genoeg, net bijna") << MinAntwoordenVoorOordeel << 0 << 0.794 << "bijna (79 %)";
        QTest::newRow("bijna") << 25 << 0 << 0.60 << "bijna (60 %)";
        QTest::newRow("nog oefenen") << 25 << 0 << 0.594 << "nog oefenen (59 %)";
        QTest::newRow("laag") << 40 << 0 << 0.05 << "nog oefenen (5 %)";
    }
    void oordeelNaAntwoorden()
    {
        QFETCH(int, vanDezeSoort);
        QFETCH(int, andere);
        QFETCH(double, kans);
        Inschatting i;
        i.geoefend[8][2] = vanDezeSoort;
        i.geoefend[3][2] = andere;
        i.kans[8][2] = kans;
        QTEST(Oordeeltekst(i, 8, 2), "tekst");
        // The other level, never played, has no verdict and no ability.
        QCOMPARE(Oordeeltekst(i, 8, 1), QString("nog niet geoefend"));
        QCOMPARE(Vaardigheidstekst(i, 1), QString("nog niet geoefend"));
    }

    // "op maat" steers a child away from what it cannot do: a kind failed 11
    // times in 11 is still the weakest, beside a kind met often at 65 %.
    void zwaksteSoortDieHetKindMijdt()
    {
        QVector<Antwoordrecord> a;
        QDateTime t = QDateTime::fromString("2026-11-02T16:00:00+01:00", Qt::ISODate);
        const auto geef = [&](int soort, bool goed) {
            Antwoordrecord r = antwoord("Noor", {}, soort, goed, 12);
            t = t.addSecs(25);
            r.tijdstip = t;
            a.push_back(r);
        };
        for (int i = 0; i < 60; ++i) geef(11, i % 20 < 13);   // 65 %
        for (int i = 0; i < 19; ++i) geef(4, i < 7);          // 7 of 19
        for (int i = 0; i < 11; ++i) geef(8, false);          // 0 of 11
        for (int i = 0; i < 40; ++i) geef(11, i % 20 < 13);
        Kindcijfers c = Bereken(a);
        Schat(c, a);
        QCOMPARE(c.zwakste, (Soortniveau{8, 1}));
        QVERIFY(Samenvattingstekst(c, 0).contains(QString("Zwakste soort: Soort 8 tot 100: %1").arg(Soortvorm(8))));
        QCOMPARE(ZwaksteSoorten(c, 1, 3), (QVector<Soortniveau>{{8, 1}, {4, 1}, {11, 1}}));
        // Below the evidence it is not named: 9 of kind 8 leave kind 4 the weakest.
        a.remove(a.size() - 40 - 2, 2);
        Kindcijfers minder = Bereken(a);
        Schat(minder, a);
        QCOMPARE(minder.geoefend[8][1], 9);
        QCOMPARE(minder.zwakste, (Soortniveau{4, 1}));
        QCOMPARE(Oordeeltekst(minder, 8, 1), QString("nog te weinig antwoorden (9)"));
        // A level the child never played has no weakest kind.
        Schat(minder, a, 2);
        QCOMPARE(minder.zwakste, Soortniveau{});
    }

    // The class's hardest kinds from the model's estimates of the children
    // with enough answers on them.
    void moeilijksteSoorten()
    {
        QVector<Klasrij> klas(3);
        klas[0].geoefend[5][1] = 12, klas[0].kans[5][1] = 0.40;
        klas[1].geoefend[5][1] = 15, klas[1].kans[5][1] = 0.50;
        klas[2].geoefend[5][1] = 3, klas[2].kans[5][1] = 0.05;   // too few: left out
        klas[0].geoefend[2][2] = 10, klas[0].kans[2][2] = 0.30;
        klas[1].geoefend[7][1] = 30, klas[1].kans[7][1] = 0.90;
        const QVector<Klasmoeilijkheid> beide = MoeilijksteSoorten(klas, 0, 3);
        QCOMPARE(beide.size(), 3);
        QCOMPARE(beide[0].item, (Soortniveau{2, 2}));
        QCOMPARE(beide[1].item, (Soortniveau{5, 1}));
        QCOMPARE(beide[1].kinderen, 2);
        QCOMPARE(beide[1].kans, 0.45);
        QCOMPARE(beide[2].item, (Soortniveau{7, 1}));
        QCOMPARE(MoeilijksteSoorten(klas, 1, 1).value(0).item, (Soortniveau{5, 1}));
        QVERIFY(Moeilijkstetekst(klas, 1).startsWith(
            QString("Moeilijkste soorten voor de klas: Soort 5 tot 100: %1 (gemiddelde kans 45 % bij 2 kinderen)")
                .arg(Soortvorm(5))));
        QCOMPARE(Moeilijkstetekst({}, 0),
                 QString("Moeilijkste soorten voor de klas: nog geen soort met 10 antwoorden van een kind op één niveau."));
    }

    // The "op maat" estimate: from every answer of the child, by kind and level.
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
    }

    // A child who learns while "op maat" keeps it at three in four right: the
    // weekly share right stays flat, the ability at each week's end rises,
    // and the class's growth column says so.
    void vaardigheidGroeitBijVlakProcent()
    {
        const QVector<Antwoordrecord> alles = GroeiendKind("Fien");
        Kindcijfers c = Bereken(alles);
        Schat(c, alles);
        QCOMPARE(c.weken.size(), 8);
        for (const Weekcijfer& w : c.weken) QVERIFY2(w.telling.procent() >= 68 && w.telling.procent() <= 82,
                                                     qPrintable(Weektekst(w)));
        const Weekcijfer& eerste = c.weken.first();
        const Weekcijfer& laatste = c.weken.last();
        // Up by ten points and more to 100, and to 1000, once it is played, by
        // more than the growth rule asks (69 to 78 with the game's time limits).
        QVERIFY2(laatste.vaardigheid[1] - eerste.vaardigheid[1] >= 10,
                 qPrintable(Weektekst(eerste) + " / " + Weektekst(laatste)));
        QVERIFY(std::abs(laatste.telling.procent() - eerste.telling.procent()) < 5);
        // Level 1000 has an ability only from the week it was first played.
        for (int w = 0; w < 3; ++w) QCOMPARE(c.weken[w].vaardigheid[2], -1.0);
        for (int w = 3; w < 8; ++w) QVERIFY(c.weken[w].vaardigheid[2] >= 0);
        QVERIFY2(laatste.vaardigheid[2] - c.weken[3].vaardigheid[2] >= GroeiDrempel + 3,
                 qPrintable(Weektekst(c.weken[3]) + " / " + Weektekst(laatste)));
        // Rising week by week while the share of sums to 1000 grows; the last
        // week has one in four of them wrong (one in five before) and may
        // stand still.
        for (int w = 4; w < 7; ++w)
            QVERIFY2(c.weken[w].vaardigheid[2] > c.weken[w - 1].vaardigheid[2],
                     qPrintable(Weektekst(c.weken[w - 1]) + " / " + Weektekst(c.weken[w])));
        // The last week's end is the ability now.
        QCOMPARE(laatste.vaardigheid[1], c.vaardigheid[1]);
        QVERIFY(Samenvattingstekst(c, 1).contains(QString("Vaardigheid tot 100: %1.").arg(std::lround(c.vaardigheid[1]))));

        // The class: growth at both levels and at each, from the same file.
        const QString pad = map.filePath("groei.sqlite");
        {
            Voortgangsrecorder r(pad, "klas5");
            for (const Antwoordrecord& a : alles) QVERIFY(r.Bewaar(a));
        }
        Voortgangsopslag opslag(pad);
        const QDateTime nu = QDateTime::fromString("2026-12-26T12:00:00+01:00", Qt::ISODate);
        for (int niveau : {0, 1, 2}) {
            const QVector<Klasrij> rijen = opslag.Klas(nu, {{}, niveau});
            QCOMPARE(rijen.size(), 1);
            const Groei& g = rijen[0].groei;
            QCOMPARE(g.soort, Groei::Groeit);
            QCOMPARE(g.niveau, niveau ? niveau : 2);   // most answers of the last 28 days to 1000
            QVERIFY(Groeitekst(g).startsWith("↑ groeit (+"));
            QCOMPARE(Klascellen(rijen[0]).value(KGroei), Groeitekst(g));
            QVERIFY(Klascellen(rijen[0]).value(KVaardigheid).endsWith(QString("(%1)").arg(Niveaunaam(g.niveau))));
            // The period does not change the growth: "deze week" has no answers but the same verdict.
            QCOMPARE(opslag.Klas(nu, {Periodebegin(Periode::DezeWeek, nu), niveau}).value(0).groei.soort, Groei::Groeit);
        }
    }

    // The growth rule: four weeks against what came before, evidence on both sides.
    void groeiregel_data()
    {
        QTest::addColumn<int>("ervoor");        // answers before the 28 days
        QTest::addColumn<int>("ervoorGoed");
        QTest::addColumn<int>("erin");          // answers in them
        QTest::addColumn<int>("erinGoed");
        QTest::addColumn<int>("soort");         // Groei::Soort
        QTest::newRow("groeit") << 40 << 20 << 40 << 38 << int(Groei::Groeit);
        QTest::newRow("minder") << 40 << 36 << 40 << 8 << int(Groei::Minder);
        QTest::newRow("gelijk") << 200 << 150 << 20 << 15 << int(Groei::Gelijk);
        QTest::newRow("te weinig ervoor") << MinAntwoordenVoorGroei - 1 << 0 << 40 << 40 << int(Groei::TeWeinig);
        QTest::newRow("te weinig erin") << 40 << 20 << MinAntwoordenVoorGroei - 1 << 9 << int(Groei::TeWeinig);
        QTest::newRow("net genoeg") << MinAntwoordenVoorGroei << 0 << MinAntwoordenVoorGroei << 10 << int(Groei::Groeit);
    }
    void groeiregel()
    {
        QFETCH(int, ervoor);
        QFETCH(int, ervoorGoed);
        QFETCH(int, erin);
        QFETCH(int, erinGoed);
        const QDateTime nu = QDateTime::fromString("2026-12-17T12:00:00+01:00", Qt::ISODate);
        const std::int64_t laatste = nu.toSecsSinceEpoch() - 86400;
        std::vector<Beoordeling> b;
        // Spread over the two parts, every kind in turn, the right ones evenly
        // among the wrong; the last in the 28 days is the last answer, and a
        // later one (after `nu`) does not count.
        const auto goed = [](int i, int n, int g) { return (i * g) / n != ((i + 1) * g) / n; };
        for (int i = 0; i < ervoor; ++i)
            b.push_back({i % 12 + 1, 1, goed(i, ervoor, ervoorGoed), 8, laatste - (29 + 20 * (ervoor - i) / ervoor) * 86400});
        for (int i = 0; i < erin; ++i)
            b.push_back({i % 12 + 1, 1, goed(i, erin, erinGoed), 8,
                         i == erin - 1 ? laatste : laatste - 27 * 86400 + i * (27 * 86400 / erin)});
        b.push_back({1, 1, false, 8, nu.toSecsSinceEpoch() + 3600});
        const Groei g = GroeiVan(b, 0, nu);
        QCOMPARE(int(g.soort), [&] { QFETCH(int, soort); return soort; }());
        QCOMPARE(g.niveau, 1);
        if (g.soort == Groei::Groeit) QVERIFY(g.verschil() >= GroeiDrempel - 0.5);
        if (g.soort == Groei::Minder) QVERIFY(g.verschil() <= -GroeiDrempel + 0.5);
    }

    // The guide states the rules with the figures the program computes with.
    void gidsVolgtDeRegels()
    {
        QFile gids(QStringLiteral(ZOLVANDER_SOURCE_DIR "/docs/gids-voor-ouders-en-leerkrachten.html"));
        QVERIFY(gids.open(QIODevice::ReadOnly));
        const QString tekst = QString::fromUtf8(gids.readAll());
        for (const QString& regel :
             {QString("<i>beheerst</i> vanaf %1 %").arg(std::lround(100 * KansBeheerst)),
              QString("<i>bijna</i> vanaf %1 %").arg(std::lround(100 * KansBijna)),
              QString("pas na %1 antwoorden van die soort op dat niveau").arg(MinAntwoordenVoorOordeel),
              QString("minstens %1 antwoorden op dat niveau").arg(MinAntwoordenVoorOordeel),
              QString("%1 dagen eerder").arg(GroeiDagen),
              QString("<i>↑ groeit</i> vanaf %1 punten meer").arg(std::lround(GroeiDrempel)),
              QString("minder dan %1 antwoorden gaf in die %2 dagen of minder dan %1 ervoor")
                  .arg(MinAntwoordenVoorGroei).arg(GroeiDagen),
              QString("hoogstens %1 minuten per antwoord").arg(int(MaxOefensecondenPerAntwoord / 60))})
            QVERIFY2(tekst.contains(regel, Qt::CaseInsensitive), qPrintable(regel));
    }

    // Names as a Dutch reader looks them up: Ł with L, Ö with O, case
    // aside; the name given without typing last, and no child.
    void namenOpVolgorde()
    {
        const QString pad = map.filePath("namen.sqlite");
        {
            Voortgangsrecorder r(pad, "klas5");
            int minuut = 0;
            for (const QString& naam : {"Zofia", "vriendje", "Łukasz", "Özlem", "lars", "Oscar", "Lotte", "olivia", "Emma", "Zeynep"}) {
                Antwoordrecord a = antwoord(naam, {}, 4, true, 5);
                a.tijdstip = QDateTime::fromString("2026-12-01T10:00:00+01:00", Qt::ISODate).addSecs(60 * ++minuut);
                QVERIFY(r.Bewaar(a));
            }
        }
        Voortgangsopslag opslag(pad);
        QStringList namen;
        for (const Kindnaam& k : opslag.Kinderen()) namen << k.naam;
        QCOMPARE(namen, (QStringList{"Emma", "lars", "Lotte", "Łukasz", "olivia", "Oscar", "Özlem", "Zeynep", "Zofia",
                                     "vriendje"}));
        const QVector<Klasrij> klas = opslag.Klas(ProefklasNu);
        QCOMPARE(Klasteltekst(klas), QString("9 kinderen, en 1 antwoord zonder naam."));
        QCOMPARE(Klascellen(klas.last()).value(KNaam), QString("zonder naam"));
    }

    // Two spellings of one child joined: every answer kept, under one name,
    // and the join noted in the file.
    void tweeSpellingenSamen()
    {
        const QString pad = map.filePath("samen.sqlite");
        QSet<QString> ids;
        {
            Voortgangsrecorder r(pad, "klas5");
            for (int i = 0; i < 30; ++i) {
                Antwoordrecord a = antwoord(i % 3 ? "Hamza" : (i % 2 ? "Hamsa" : "hamsa"), {}, i % 12 + 1, i % 4 != 0, 7);
                a.tijdstip = QDateTime::fromString("2026-12-01T10:00:00+01:00", Qt::ISODate).addSecs(30 * i);
                a.id = QString("samen-%1").arg(i);
                ids << a.id;
                QVERIFY(r.Bewaar(a));
            }
            QVERIFY(r.Bewaar(antwoord("Emma", "2026-12-01T09:00:00+01:00", 1, true, 5)));
        }
        Voortgangsopslag opslag(pad);
        QCOMPARE(opslag.Kinderen().size(), 3);
        QVERIFY(opslag.KanSamenvoegen());
        QCOMPARE(opslag.VoegSamen("Hamsa", "Hamsa"), -1);   // one name is no join
        const int samen = opslag.VoegSamen("hamsa", "Hamza");
        QVERIFY2(samen == 10, qPrintable(QString::number(samen) + " " + opslag.Bestand().melding()));   // both spellings of Hamsa
        QVERIFY2(opslag.Bestand().melding().isEmpty(), qPrintable(opslag.Bestand().melding()));
        QStringList namen;
        for (const Kindnaam& k : opslag.Kinderen()) namen << k.naam;
        QCOMPARE(namen, (QStringList{"Emma", "Hamza"}));
        const QVector<Antwoordrecord> hamza = opslag.Antwoorden("Hamza");
        QCOMPARE(hamza.size(), 30);
        QSet<QString> terug;
        for (const Antwoordrecord& a : hamza) terug << a.id;
        QCOMPARE(terug, ids);
        QCOMPARE(rijenIn(pad).size(), 31);
        QCOMPARE(waardeIn(pad, "SELECT naar || ' ' || aantal FROM samenvoeging").toString(), QString("Hamza 10"));
        QStringList van = waardeIn(pad, "SELECT van FROM samenvoeging").toString().split(", ");
        van.sort();
        QCOMPARE(van, (QStringList{"Hamsa", "hamsa"}));
        // A file the window may only read joins nothing.
        QFile::setPermissions(pad, QFileDevice::ReadOwner);
        Voortgangsopslag alleenLezen(pad);
        alleenLezen.Kinderen();
        if (alleenLezen.Bestand().alleenLezen()) QVERIFY(!alleenLezen.KanSamenvoegen());
        QFile::setPermissions(pad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
};

QTEST_MAIN(TestVoortgangscijfers)
#include "test_voortgangscijfers.moc"
