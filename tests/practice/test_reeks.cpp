// A practice series driven without a window: counting, judging, points,
// messages, the options during a series and the record of each answer; the
// mode and its source, a length changed during a series as every view counts
// it, and how an "op maat" series ends.
#include "platform/scripted.h"
#include "practice/Beloning.h"
#include "practice/Reeks.h"
#include "practice/Reeksverloop.h"
#include "practice/Soorten.h"
#include "progress/Voortgangscijfers.h"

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

Eerder eerderVan(const Antwoordrecord& a)
{
    return {a.tijdstip, a.niveau, a.soort, a.goed, a.seconden, a.reeks, a.oefening, a.modus};
}

// Plays exercises until the series is done or `tot` have been made, answering
// right; `bijOefening` runs before the answer to the exercise of that number.
void speel(Reeks& reeks, int tot, const std::function<void(int)>& bijOefening = {})
{
    while (!reeks.Klaar() && reeks.Oefening < tot) {
        reeks.MaakOefening();
        reeks.ToonOefening();
        if (bijOefening) bijOefening(reeks.Oefening);
        reeks.Beoordeel(reeks.txtOplossing);
        reeks.Meld();
    }
}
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

    // The mode chosen during a series waits for the next one: its exercises
    // keep their source and their records their mode until the reset, which
    // takes the chosen mode's source from the application's factory.
    void modusBijVolgendeReeks()
    {
        ScriptedRandom random;
        VasteSoort vrij(3, random), opMaat(7, random);
        QVector<Modus> gevraagd;
        Reeks reeks([&](Modus m) -> Oefeningbron& {
            gevraagd << m;
            return m == Modus::OpMaat ? opMaat : vrij;
        });
        QVector<Antwoordrecord> gemeld;
        QVector<Modus> hersteld;
        connect(&reeks, &Reeks::Beoordeeld, this, [&](const Antwoordrecord& a) { gemeld << a; });
        connect(&reeks, &Reeks::Hersteld, this, [&](Modus m) { hersteld << m; });
        reeks.Herstel();
        QCOMPARE(reeks.modus(), Modus::Vrij);

        speel(reeks, 3);
        reeks.KiesModus(Modus::OpMaat);
        QCOMPARE(reeks.GekozenModus(), Modus::OpMaat);
        QCOMPARE(reeks.modus(), Modus::Vrij);
        speel(reeks, 5);
        for (const Antwoordrecord& a : gemeld) {
            QCOMPARE(a.modus, Modus::Vrij);
            QCOMPARE(a.soort, 3);
        }
        QVERIFY(!reeks.Beoordeel(QString()).terugmelding);   // the free mode's message box

        reeks.Herstel();
        QCOMPARE(reeks.modus(), Modus::OpMaat);
        QCOMPARE(gevraagd, (QVector<Modus>{Modus::Vrij, Modus::OpMaat}));
        QCOMPARE(hersteld, (QVector<Modus>{Modus::Vrij, Modus::OpMaat}));
        gemeld.clear();
        speel(reeks, 1);
        QCOMPARE(gemeld.size(), 1);
        QCOMPARE(gemeld[0].modus, Modus::OpMaat);
        QCOMPARE(gemeld[0].soort, 7);
        QCOMPARE(gemeld[0].oefening, 1);
        // "Op maat" answers with its feedback in the play area, and says what the answer earned.
        reeks.MaakOefening();
        reeks.ToonOefening();
        const Oordeel o = reeks.Beoordeel(reeks.txtOplossing);
        QVERIFY(o.terugmelding);
        QCOMPARE(o.erbij, 1);
        QCOMPARE(o.terugmelding->erbij, 1);
        QCOMPARE(o.terugmelding->punten, reeks.Punten);
    }

    // The length changed during a series counts at once in both modes; the
    // series is then one series everywhere: the engine ends it where the new
    // length is reached, and the reward, the top 10 (an "op maat" series
    // enters it through its summary) and the progress figures count it once,
    // finished, with the exercises it had.
    void lengteTijdensReeks_data()
    {
        QTest::addColumn<int>("modusnr");
        QTest::addColumn<int>("van");
        QTest::addColumn<int>("naar");
        QTest::addColumn<int>("bij");        // the exercise during which it changes
        QTest::addColumn<int>("gemaakt");    // exercises when the series ends
        for (Modus m : {Modus::Vrij, Modus::OpMaat}) {
            const QByteArray naam = Opslagnaam(m).toLatin1();
            QTest::newRow(naam + ": 20 cut to 10 during 12") << int(m) << 20 << 10 << 12 << 12;
            QTest::newRow(naam + ": 10 set to 20 during 5") << int(m) << 10 << 20 << 5 << 20;
            QTest::newRow(naam + ": 30 cut to 20 during 4") << int(m) << 30 << 20 << 4 << 20;
        }
    }
    void lengteTijdensReeks()
    {
        QFETCH(int, modusnr);
        const Modus modus = Modus(modusnr);
        QFETCH(int, van);
        QFETCH(int, naar);
        QFETCH(int, bij);
        QFETCH(int, gemaakt);

        ScriptedRandom random;
        VasteSoort bron(5, random);
        Reeks reeks(bron);
        QVector<Antwoordrecord> gemeld;
        connect(&reeks, &Reeks::Beoordeeld, this, [&](const Antwoordrecord& a) { gemeld << a; });
        int overzichten = 0;
        reeks.maakEindoverzicht = [&](const Antwoordrecord&) {
            ++overzichten;
            QVector<Eerder> eerder;
            for (const Antwoordrecord& a : gemeld) eerder << eerderVan(a);
            return MaakEindoverzicht(eerder);
        };
        reeks.KiesModus(modus);
        reeks.KiesAantal(van);
        reeks.Herstel();
        speel(reeks, 100, [&](int oefening) {
            if (oefening == bij) reeks.KiesAantal(naar);
        });
        QVERIFY(reeks.Klaar());
        QCOMPARE(reeks.Oefening, gemaakt);
        QCOMPARE(gemeld.size(), gemaakt);
        QCOMPARE(gemeld.last().reeks, naar);
        QVERIFY(ReeksAf(ReeksstapVan(gemeld.last())));

        // The reward and the top 10: one finished "op maat" series of all its exercises.
        QVector<Eerder> eerder;
        for (const Antwoordrecord& a : gemeld) eerder << eerderVan(a);
        const QVector<Reeksuitslag> uitslagen = AfgemaakteReeksen(eerder);
        const Reekseinde einde = reeks.Einde();
        if (modus == Modus::OpMaat) {
            QCOMPARE(uitslagen.size(), 1);
            QCOMPARE(uitslagen[0].aantal, gemaakt);
            QCOMPARE(overzichten, 1);
            QVERIFY(einde.overzicht);
            QCOMPARE(einde.overzicht->Kop(), QStringLiteral("%1 van %1 juist").arg(gemaakt));
        } else {
            QVERIFY(uitslagen.isEmpty());
            QCOMPARE(overzichten, 0);
            QVERIFY(!einde.overzicht);
            // The free mode's message as it always was: the length as set.
            QVERIFY(einde.tekst.contains(QStringLiteral("Je hebt %1 oefeningen gemaakt.").arg(naar)));
        }

        // The progress window and the reports: one series, finished, "n van n".
        const Kindcijfers c = Bereken(gemeld);
        QCOMPARE(c.reeksen, 1);
        QCOMPARE(c.reeksenlijst.size(), 1);
        QCOMPARE(c.reeksenlijst[0].telling.aantal, gemaakt);
        QCOMPARE(c.reeksenlijst[0].lengte, gemaakt);
        QVERIFY(c.reeksenlijst[0].af);
        QCOMPARE(c.reeksenlijst[0].modus, modus);
    }

    // An "op maat" series ends with its summary, made once, as its last
    // answer is announced (after the answer was recorded); without one (no
    // records to tell it) it ends as the free mode does. A series broken off
    // by the reset has no end.
    void opMaatEinde()
    {
        ScriptedRandom random;
        VasteSoort bron(2, random);
        Reeks reeks(bron);
        QVector<Antwoordrecord> gemeld;
        connect(&reeks, &Reeks::Beoordeeld, this, [&](const Antwoordrecord& a) { gemeld << a; });
        QVector<int> gevraagdBij;
        bool metOverzicht = true;
        reeks.maakEindoverzicht = [&](const Antwoordrecord& laatste) -> std::optional<Eindoverzicht> {
            gevraagdBij << laatste.oefening;
            // The answer that ends the series is in the records by now.
            if (gemeld.isEmpty() || gemeld.last().oefening != laatste.oefening) return std::nullopt;
            QVector<Eerder> eerder;
            for (const Antwoordrecord& a : gemeld) eerder << eerderVan(a);
            if (!metOverzicht) return std::nullopt;
            std::optional<Eindoverzicht> o = MaakEindoverzicht(eerder);
            if (o) o->plaats = 4;
            return o;
        };
        reeks.KiesModus(Modus::OpMaat);
        reeks.Herstel();
        speel(reeks, 6);
        reeks.Herstel();   // "Sluiten": broken off
        QVERIFY(!reeks.Klaar());
        QVERIFY(gevraagdBij.isEmpty());

        speel(reeks, 10);
        reeks.Meld();      // announced once only
        QCOMPARE(gevraagdBij, QVector<int>{10});
        const Reekseinde einde = reeks.Einde();
        QVERIFY(einde.overzicht);
        QCOMPARE(einde.overzicht->Kop(), QStringLiteral("10 van 10 juist"));
        QVERIFY(einde.overzicht->Regels().contains(QStringLiteral("Plaats 4 in de top 10")));
        QVERIFY(einde.tekst.isEmpty());

        reeks.Herstel();
        metOverzicht = false;
        speel(reeks, 10);
        const Reekseinde zonder = reeks.Einde();
        QVERIFY(!zonder.overzicht);
        QCOMPARE(zonder.titel, QStringLiteral("EINDE !"));
        QCOMPARE(zonder.tekst, reeks.Eindtekst());
    }
};

QTEST_GUILESS_MAIN(TestReeks)
#include "test_reeks.moc"
