// A practice series driven without a window: counting, judging, points,
// messages, the options during a series and the record of each answer.
#include "platform/scripted.h"
#include "practice/Reeks.h"
#include "practice/Soorten.h"

#include <QtTest>

namespace {
// A second source: the kind it is told, at the level the series asks for,
// and every request kept.
class VasteSoort : public Oefeningbron {
public:
    VasteSoort(int soort, RandomSource& random) : soort(soort), random(random) {}
    int soort;
    QVector<Reeksstand> gevraagd;
    Oefening Volgende(const Reeksstand& stand) override
    {
        gevraagd << stand;
        Oefening o;
        MaakOefening(o, soort, stand.Niveau, stand.Bovengrens, random);
        return o;
    }

private:
    RandomSource& random;
};

const QString Goed = QStringLiteral("<goed>");
}

class TestReeks : public QObject {
    Q_OBJECT

private slots:
    void heleReeks_data()
    {
        QTest::addColumn<int>("aantal");
        QTest::addColumn<int>("bovengrens");
        QTest::addColumn<QStringList>("antwoorden");   // <goed>: the answer itself
        QTest::addColumn<QVector<int>>("punten");      // after each answer
        const QStringList tien{Goed, Goed, Goed, "", Goed, "x", Goed, "0<goed>", " <goed>", "+<goed>"};
        QTest::newRow("10 to 100") << 10 << 100 << tien << QVector<int>{1, 2, 3, 3, 4, 4, 5, 5, 5, 5};
        QTest::newRow("10 to 1000") << 10 << 1000 << tien << QVector<int>{3, 6, 9, 9, 12, 12, 15, 15, 15, 15};
        QStringList dertig;
        QVector<int> dertigPunten;
        for (int i = 0; i < 30; ++i) {
            dertig << (i % 2 ? QStringLiteral("<goed> ") : Goed);
            dertigPunten << (i + 2) / 2;
        }
        QTest::newRow("30 to 100") << 30 << 100 << dertig << dertigPunten;
    }
    void heleReeks()
    {
        QFETCH(int, aantal);
        QFETCH(int, bovengrens);
        QFETCH(QStringList, antwoorden);
        QFETCH(QVector<int>, punten);

        ScriptedRandom random;
        random.fallback = 0.3f;
        Willekeurig bron(random);
        Reeks reeks(bron);
        QVector<Antwoordrecord> gemeld;
        connect(&reeks, &Reeks::Beoordeeld, this, [&](const Antwoordrecord& a) { gemeld << a; });
        const int niveau = bovengrens == 1000 ? 2 : 1;
        reeks.KiesAantal(aantal);
        reeks.KiesNiveau(niveau);
        reeks.Herstel();
        QCOMPARE(reeks.Niveau, niveau);
        QCOMPARE(reeks.txtNiveau, QString::number(niveau));
        QCOMPARE(reeks.txtBovengrens, QString::number(bovengrens));
        QCOMPARE(reeks.txtOplossing, QString("0"));

        for (int i = 0; i < antwoorden.size(); ++i) {
            QVERIFY(!reeks.Klaar());
            reeks.MaakOefening();
            reeks.ToonOefening();
            QCOMPARE(reeks.Oefening, i + 1);
            QCOMPARE(random.reseeds, i + 1);   // every exercise from a new seed
            QCOMPARE(reeks.Vraag, Vraagtekst(reeks.oefening));
            QCOMPARE(reeks.txtKeuze, QString::number(reeks.oefening.Soort));
            QCOMPARE(reeks.txtOplossing, QString::number(reeks.oefening.Uitkomst));

            QString getypt = antwoorden[i];
            getypt.replace(Goed, reeks.txtOplossing);
            const bool juist = getypt == reeks.txtOplossing;
            const Oordeel oordeel = reeks.Beoordeel(getypt);
            QCOMPARE(oordeel.juist, juist);
            QCOMPARE(reeks.Punten, punten[i]);
            QCOMPARE(reeks.Uitwerking, Uitwerking(reeks.oefening));
            QCOMPARE(oordeel.titel, QString(juist ? "PRIMA ZO !" : "OEPS !"));
            QCOMPARE(oordeel.tekst, juist ? "Je antwoord is juist.\r\n\r\nDe oplossing is : \r\n" + reeks.Uitwerking
                                                + "\r\n\r\nProbeer de volgende oefening eens."
                                          : "Helaas ! Fout !\r\n\r\nDe oplossing is : \r\n" + reeks.Uitwerking
                                                + "\r\n\r\nDat moet je toch beter kunnen.\r\n\r\n"
                                                  "Probeer de volgende oefening eens.");
            // Announced when the screen says so, and only once.
            QCOMPARE(gemeld.size(), i);
            reeks.Meld();
            reeks.Meld();
            QCOMPARE(gemeld.size(), i + 1);
            QCOMPARE(gemeld.last().modus, Modus::Vrij);
            const Antwoordrecord& a = gemeld.last();
            QCOMPARE(a.niveau, niveau);
            QCOMPARE(a.reeks, aantal);
            QCOMPARE(a.oefening, i + 1);
            QCOMPARE(a.soort, reeks.oefening.Soort);
            QCOMPARE(a.vraag, reeks.Vraag);
            QCOMPARE(a.uitkomst, reeks.txtOplossing);
            QCOMPARE(a.antwoord, getypt);
            QCOMPARE(a.goed, juist);
            QCOMPARE(a.punten, punten[i]);
            QCOMPARE(a.uitwerking, reeks.Uitwerking);
            QVERIFY(a.seconden >= 0 && a.seconden < 60);
            QVERIFY(a.tijdstip.isValid());
        }
        QVERIFY(reeks.Klaar());
        QCOMPARE(reeks.Eindtekst(), QString("Deze oefeningenreeks is ten einde.\r\nJe hebt %1 oefeningen gemaakt.\r\n\r\n"
                                            "Klik op 'Starten' als je nog eens wil oefenen.").arg(aantal));
        reeks.Herstel();
        QCOMPARE(reeks.Oefening, 0);
        QCOMPARE(reeks.Punten, 0);
        QCOMPARE(reeks.txtOplossing, QString("0"));
        reeks.Meld();   // nothing judged since the reset
        QCOMPARE(gemeld.size(), antwoorden.size());
    }

    // Options clicked during a series: the length and the bound count at
    // once, the level at the next reset. The source is told each of them.
    void optiesTijdensReeks()
    {
        ScriptedRandom random;
        VasteSoort bron(11, random);
        Reeks reeks(bron);
        reeks.KiesAantal(20);
        reeks.Herstel();
        for (int i = 0; i < 12; ++i) {
            reeks.MaakOefening();
            reeks.ToonOefening();
            reeks.Beoordeel(QString());
        }
        QVERIFY(!reeks.Klaar());
        reeks.KiesAantal(10);
        QVERIFY(reeks.Klaar());   // 12 >= 10
        reeks.KiesAantal(30);
        reeks.KiesNiveau(2);
        QCOMPARE(reeks.Niveau, 1);
        for (float v : {0.99f, 0.f, 0.99f, 0.99f, 0.99f}) random.values.enqueue(v);   // 9 - 1, then 99 + 9
        reeks.MaakOefening();
        QCOMPARE(reeks.oefening.Soort, 11);
        QCOMPARE(reeks.Vraag, QString("(99 - (9 - 1)) + 9 = ...  ?"));
        QCOMPARE(reeks.txtOplossing, QString("100"));

        QCOMPARE(bron.gevraagd.size(), 13);
        const Reeksstand& eerste = bron.gevraagd.first();
        QCOMPARE((QVector<int>{eerste.Niveau, eerste.Bovengrens, eerste.nummer, eerste.Aantal}),
                 (QVector<int>{1, 100, 1, 20}));
        const Reeksstand& laatste = bron.gevraagd.last();
        QCOMPARE((QVector<int>{laatste.Niveau, laatste.Bovengrens, laatste.nummer, laatste.Aantal}),
                 (QVector<int>{1, 1000, 13, 30}));
        reeks.Herstel();
        QCOMPARE(reeks.Niveau, 2);
        QCOMPARE(reeks.txtNiveau, QString("2"));
        QCOMPARE(random.reseeds, 0);   // a kind asked for needs no new seed
    }
};

QTEST_GUILESS_MAIN(TestReeks)
#include "test_reeks.moc"
