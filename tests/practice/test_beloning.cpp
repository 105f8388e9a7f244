// The reward of an "op maat" series, worked out from a child's answers: which
// series count, the stars and the landscape's bar, the summary of a series
// against the ones before it, and the collection.
#include "practice/Beloning.h"
#include "practice/Landschappen.h"

#include <QtTest>

namespace {

// The answers of one series of `lengte`: one per sign of `patroon` ('+'
// right, '-' wrong), numbered from 1; fewer signs than `lengte` is a series
// broken off. `niveaus`, when given, the level of each ('1' or '2').
QVector<Eerder> reeks(const QString& patroon, int lengte, bool opMaat = true, const QString& niveaus = {})
{
    QVector<Eerder> uit;
    for (int i = 0; i < patroon.size(); ++i) {
        Eerder e;
        e.niveau = niveaus.isEmpty() ? 1 : niveaus[i].digitValue();
        e.soort = i % 12 + 1;
        e.goed = patroon[i] == '+';
        e.seconden = 5;
        e.reeks = lengte;
        e.oefening = i + 1;
        e.modus = opMaat ? Modus::OpMaat : Modus::Vrij;
        uit << e;
    }
    return uit;
}

QString goedVan(int goed, int aantal)
{
    return QString(goed, '+') + QString(aantal - goed, '-');
}

} // namespace

class TestBeloning : public QObject {
    Q_OBJECT

private slots:
    // Which runs of answers are finished "op maat" series, and what each holds.
    void afgemaakteReeksen()
    {
        QVector<Eerder> a;
        a << reeks(goedVan(10, 10), 10, false);                  // free mode: not counted
        a << reeks("++-++-", 10);                                 // broken off at 6
        a << reeks("+++-+++-++", 10, true, "1212121222");         // 8 right, six of level 2
        a << reeks(goedVan(9, 9), 10);                            // broken off at 9, ...
        a << reeks(goedVan(20, 20), 20, false);                   // ... by a free series
        // The length cut from 20 to 10 during the series: it ends at 12.
        QVector<Eerder> ingekort = reeks("+-+-+-+-+-++", 20, true, "221122112211");
        ingekort[11].reeks = 10;
        a << ingekort;
        a << reeks(goedVan(1, 1), 10);                            // the series under way

        const QVector<Reeksuitslag> r = AfgemaakteReeksen(a);
        QCOMPARE(r.size(), 2);
        QCOMPARE(r[0].aantal, 10);
        QCOMPARE(r[0].goed, 8);
        QCOMPARE(r[0].niveau, 2);
        QCOMPARE(r[0].laatste, 10 + 6 + 10 - 1);
        QCOMPARE(r[1].aantal, 12);
        QCOMPARE(r[1].goed, 7);
        QCOMPARE(r[1].niveau, 2);   // as many of each: the higher
        QCOMPARE(r[1].laatste, 10 + 6 + 10 + 9 + 20 + 12 - 1);

        // Answers out of order (two copies under one name) make no series.
        QVector<Eerder> door = reeks(goedVan(10, 10), 10);
        std::swap(door[4], door[5]);
        QVERIFY(AfgemaakteReeksen(door).isEmpty());
        // Mostly level 1.
        QCOMPARE(AfgemaakteReeksen(reeks(goedVan(10, 10), 10, true, "1121212121")).first().niveau, 1);
    }

    void sterrenEnLandschap_data()
    {
        QTest::addColumn<int>("aantal");
        QTest::addColumn<int>("goed");
        QTest::addColumn<bool>("landschap");
        QTest::addColumn<int>("sterren");
        QTest::newRow("10: 8") << 10 << 8 << true << 3;
        QTest::newRow("10: 7") << 10 << 7 << false << 2;
        QTest::newRow("10: 10") << 10 << 10 << true << 3;
        QTest::newRow("20: 16") << 20 << 16 << true << 3;
        QTest::newRow("20: 15") << 20 << 15 << false << 2;
        QTest::newRow("30: 24") << 30 << 24 << true << 3;
        QTest::newRow("30: 23") << 30 << 23 << false << 2;
        QTest::newRow("10: 5") << 10 << 5 << false << 2;
        QTest::newRow("10: 4") << 10 << 4 << false << 1;
        QTest::newRow("20: 9") << 20 << 9 << false << 1;
        QTest::newRow("10: 1") << 10 << 1 << false << 1;
        QTest::newRow("20: 1") << 20 << 1 << false << 1;
        QTest::newRow("10: 0") << 10 << 0 << false << 0;
        QTest::newRow("20: 0") << 20 << 0 << false << 0;
    }
    void sterrenEnLandschap()
    {
        QFETCH(int, aantal);
        QFETCH(int, goed);
        QFETCH(bool, landschap);
        QFETCH(int, sterren);
        const QVector<Reeksuitslag> r = AfgemaakteReeksen(reeks(goedVan(goed, aantal), aantal));
        QCOMPARE(r.size(), 1);
        QCOMPARE(VerdientLandschap(r[0]), landschap);
        QCOMPARE(Sterren(r[0]), sterren);
        // Only finished "op maat" series collect: the same answers freely, or
        // one short of the end, bring nothing.
        QCOMPARE(Verzameling(r).size(), landschap ? 1 : 0);
        QVERIFY(Verzameling(AfgemaakteReeksen(reeks(goedVan(goed, aantal), aantal, false))).isEmpty());
        QVERIFY(Verzameling(AfgemaakteReeksen(reeks(QString(aantal - 1, '+'), aantal))).isEmpty());
    }

    // A child's fifth series, 8 of 10 right after 6, 9 and 14 of 20 and 7.
    void eindoverzicht()
    {
        QVector<Eerder> a;
        for (const auto& [goed, lengte] : {std::pair{6, 10}, {9, 10}, {14, 20}, {7, 10}})
            a << reeks(goedVan(goed, lengte), lengte);
        a << reeks(goedVan(5, 5), 10);   // broken off: no series, no "last time"
        a << reeks("++-+++-+++", 10);

        const std::optional<Eindoverzicht> o = MaakEindoverzicht(a);
        QVERIFY(o);
        QCOMPARE(o->reeks.goed, 8);
        QCOMPARE(o->reeks.aantal, 10);
        QCOMPARE(o->sterren, 3);
        QCOMPARE(o->vorige->goed, 7);
        QCOMPARE(o->beste->goed, 9);
        // The second landscape: 9 of 10 brought the first.
        QCOMPARE(o->landschap, 1);
        QCOMPARE(o->verzameling, (QVector<int>{0, 1}));
        QCOMPARE(o->Kop(), QString("8 van 10 juist"));
        Eindoverzicht geplaatst = *o;
        geplaatst.plaats = 4;
        QCOMPARE(geplaatst.Regels(), (QStringList{"Vorige keer 7 van 10", "Je beste tot nu toe: 9 van 10",
                                                  "Plaats 4 in de top 10", "Nieuw in je verzameling: het bos"}));
        QCOMPARE(geplaatst.Uitspraak(),
                 QString("Einde van de reeks. 8 van 10 juist. 3 sterren. Vorige keer 7 van 10. "
                         "Je beste tot nu toe: 9 van 10. Plaats 4 in de top 10. Nieuw in je verzameling: het bos."));

        // One answer more starts a series that has not ended.
        a << reeks("+", 10);
        QVERIFY(!MaakEindoverzicht(a));
    }

    void eersteEnBesteReeks()
    {
        // The first: no series before it to name.
        std::optional<Eindoverzicht> o = MaakEindoverzicht(reeks(goedVan(4, 10), 10));
        QVERIFY(o);
        QCOMPARE(o->sterren, 1);
        QVERIFY(o->Regels().isEmpty());
        QCOMPARE(o->Uitspraak(), QString("Einde van de reeks. 4 van 10 juist. 1 ster."));
        // Nothing right, nothing to shine: a guesser's series earns no star.
        o = MaakEindoverzicht(reeks(goedVan(0, 20), 20));
        QVERIFY(o);
        QCOMPARE(o->sterren, 0);
        QCOMPARE(o->Uitspraak(), QString("Einde van de reeks. 0 van 20 juist. 0 sterren."));

        // Better than every one before, by its share: 17 of 20 beats 8 of 10.
        QVector<Eerder> a = reeks(goedVan(8, 10), 10);
        a << reeks(goedVan(4, 10), 10) << reeks(goedVan(17, 20), 20);
        o = MaakEindoverzicht(a);
        QCOMPARE(o->Regels(), (QStringList{"Vorige keer 4 van 10", "Je beste reeks tot nu toe!",
                                           "Nieuw in je verzameling: het bos"}));
        // Of equal shares the best is the one with most right, and as good is no new best.
        QVector<Eerder> b = reeks(goedVan(8, 10), 10);
        b << reeks(goedVan(16, 20), 20) << reeks(goedVan(8, 10), 10);
        o = MaakEindoverzicht(b);
        QCOMPARE(o->Regels().mid(0, 2), (QStringList{"Vorige keer 16 van 20", "Je beste tot nu toe: 16 van 20"}));
    }

    // After the eighth landscape each one earned puts the next in a golden
    // frame, in the order won; after eight golden frames nothing more is won.
    void volleVerzameling()
    {
        QVector<Eerder> a;
        for (int i = 0; i < 8; ++i) a << reeks(goedVan(8 + i % 3, 10), 10) << reeks(goedVan(3, 10), 10);
        QCOMPARE(Verzameling(AfgemaakteReeksen(a)), (QVector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
        QCOMPARE(GoudenLijsten(AfgemaakteReeksen(a)), 0);
        // Close to the first golden frame.
        a << reeks(goedVan(7, 10), 10);
        QCOMPARE(MaakEindoverzicht(a)->Regels().last(), QString("Nog 1 goed en je had een gouden lijst!"));
        a << reeks(goedVan(24, 30), 30);
        std::optional<Eindoverzicht> o = MaakEindoverzicht(a);
        QCOMPARE(o->landschap, -1);
        QCOMPARE(o->gouden, 0);
        QVERIFY(!o->verzamelingVol);
        QCOMPARE(o->goudenLijsten, 1);
        QCOMPARE(o->verzameling.size(), int(Landschappen.size()));
        QCOMPARE(o->Regels().last(), QString("Een gouden lijst voor het bergmeer!"));
        QVERIFY(o->Uitspraak().endsWith("Een gouden lijst voor het bergmeer!"));
        for (int i = 1; i < 8; ++i) {
            a << reeks(goedVan(9, 10), 10);
            o = MaakEindoverzicht(a);
            QCOMPARE(o->gouden, i);
            QCOMPARE(o->goudenLijsten, i + 1);
        }
        QCOMPARE(o->Regels().last(), QString("Een gouden lijst voor de woestijn!"));
        a << reeks(goedVan(10, 10), 10);
        o = MaakEindoverzicht(a);
        QCOMPARE(o->gouden, -1);
        QVERIFY(o->verzamelingVol);
        QCOMPARE(o->goudenLijsten, 8);
        QCOMPARE(o->Regels().last(), QString("Je hebt alle acht landschappen al!"));
        // Nothing left to win: no "how close" either.
        a << reeks(goedVan(7, 10), 10);
        QVERIFY(MaakEindoverzicht(a)->Regels().filter("Nog ").isEmpty());
    }

    // How close a series came to a landscape, told when one or two more
    // right would have earned it.
    void hoeDichtBij_data()
    {
        QTest::addColumn<int>("goed");
        QTest::addColumn<int>("aantal");
        QTest::addColumn<int>("tekort");
        QTest::addColumn<QString>("regel");   // empty: none
        QTest::newRow("7 of 10") << 7 << 10 << 1 << "Nog 1 goed en je had een landschap!";
        QTest::newRow("6 of 10") << 6 << 10 << 2 << "Nog 2 goed en je had een landschap!";
        QTest::newRow("5 of 10") << 5 << 10 << 3 << "";
        QTest::newRow("8 of 10") << 8 << 10 << 0 << "";
        QTest::newRow("15 of 20") << 15 << 20 << 1 << "Nog 1 goed en je had een landschap!";
        QTest::newRow("22 of 30") << 22 << 30 << 2 << "Nog 2 goed en je had een landschap!";
        QTest::newRow("0 of 10") << 0 << 10 << 8 << "";
    }
    void hoeDichtBij()
    {
        QFETCH(int, goed);
        QFETCH(int, aantal);
        QFETCH(int, tekort);
        QFETCH(QString, regel);
        const std::optional<Eindoverzicht> o = MaakEindoverzicht(reeks(goedVan(goed, aantal), aantal));
        QVERIFY(o);
        QCOMPARE(TekortVoorLandschap(o->reeks), tekort);
        QCOMPARE(o->Regels().filter("Nog ").join(""), regel);
    }
};

QTEST_GUILESS_MAIN(TestBeloning)
#include "test_beloning.moc"
