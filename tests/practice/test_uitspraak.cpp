// The exercises as the voice reads them: every kind at both levels, the
// question and the worked steps said in words from the catalogue, and the
// judging and end messages as sentences.
#include "platform/scripted.h"
#include "practice/Oefening.h"
#include "practice/Reeks.h"

#include <QtTest>

namespace {

// The kind drawn with the given common draws (level 1: four from 1..9;
// level 2: two from 1..9, two from 1..99); every later draw gives 3 from
// 1..9, 30 from 1..99 and 300 from 1..999.
Oefening getrokken(int soort, int niveau)
{
    const QVector<int> getallen = niveau == 1 ? QVector<int>{7, 3, 4, 2} : QVector<int>{8, 6, 45, 12};
    ScriptedRandom r;
    r.fallback = 0.3f;
    const int n[] = {9, 9, niveau == 1 ? 9 : 99, niveau == 1 ? 9 : 99};
    for (int i = 0; i < 4; ++i) r.values << ScriptedRandom::forDraw(getallen[i], n[i]);
    Oefening o;
    MaakOefening(o, soort, niveau, niveau == 1 ? 100 : 1000, r);
    return o;
}

class VasteBron : public Oefeningbron {
public:
    Oefening oefening;
    Oefening Volgende(const Reeksstand&) override { return oefening; }
};

} // namespace

class TestUitspraak : public QObject {
    Q_OBJECT

private slots:
    // Every kind fills its question without a word on standard error.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("QString::arg"))); }

    // The shown question beside the spoken one: the same numbers in the same
    // order, every operator a word and every bracket said.
    void soorten_data()
    {
        QTest::addColumn<int>("soort");
        QTest::addColumn<int>("niveau");
        QTest::addColumn<QString>("getoond");
        QTest::addColumn<QString>("vraag");
        QTest::addColumn<QString>("uitwerking");
        const auto rij = [](int soort, int niveau, const char* getoond, const char* vraag, const char* uitwerking) {
            QTest::addRow("soort %d niveau %d", soort, niveau)
                << soort << niveau << QString(getoond) << QStringLiteral("Welke uitkomst heeft ") + vraag
                << QString(uitwerking);
        };
        rij(1, 1, "(4 x (7 - 3)) - 2 = ...  ?",
            "haakje openen, 4 keer, haakje openen, 7 min 3, haakje sluiten, haakje sluiten, min 2?",
            "7 min 3 is 4. 4 keer 4 is 16. 16 min 2 is 14. Het juiste antwoord was dus 14.");
        rij(1, 2, "(45 x (8 - 6)) - 12 = ...  ?",
            "haakje openen, 45 keer, haakje openen, 8 min 6, haakje sluiten, haakje sluiten, min 12?",
            "8 min 6 is 2. 45 keer 2 is 90. 90 min 12 is 78. Het juiste antwoord was dus 78.");
        rij(2, 1, "4 + ((7 - 3) x 2) = ...  ?",
            "4 plus, haakje openen, haakje openen, 7 min 3, haakje sluiten, keer 2, haakje sluiten?",
            "7 min 3 is 4. 4 keer 2 is 8. 4 plus 8 is 12. Het juiste antwoord was dus 12.");
        rij(2, 2, "45 + ((8 - 6) x 12) = ...  ?",
            "45 plus, haakje openen, haakje openen, 8 min 6, haakje sluiten, keer 12, haakje sluiten?",
            "8 min 6 is 2. 2 keer 12 is 24. 45 plus 24 is 69. Het juiste antwoord was dus 69.");
        rij(3, 1, "(4 + (7 x 3)) - 2 = ...  ?",
            "haakje openen, 4 plus, haakje openen, 7 keer 3, haakje sluiten, haakje sluiten, min 2?",
            "7 keer 3 is 21. 4 plus 21 is 25. 25 min 2 is 23. Het juiste antwoord was dus 23.");
        rij(3, 2, "(300 + (8 x 6)) - 12 = ...  ?",
            "haakje openen, 300 plus, haakje openen, 8 keer 6, haakje sluiten, haakje sluiten, min 12?",
            "8 keer 6 is 48. 300 plus 48 is 348. 348 min 12 is 336. Het juiste antwoord was dus 336.");
        rij(4, 1, "4 x (6 : 3) = ...  ?",
            "4 keer, haakje openen, 6 gedeeld door 3, haakje sluiten?",
            "6 gedeeld door 3 is 2. 4 keer 2 is 8. Het juiste antwoord was dus 8.");
        rij(4, 2, "45 x (18 : 6) = ...  ?",
            "45 keer, haakje openen, 18 gedeeld door 6, haakje sluiten?",
            "18 gedeeld door 6 is 3. 45 keer 3 is 135. Het juiste antwoord was dus 135.");
        rij(5, 1, "((7 + 3) x 4) - 2 = ...  ?",
            "haakje openen, haakje openen, 7 plus 3, haakje sluiten, keer 4, haakje sluiten, min 2?",
            "7 plus 3 is 10. 10 keer 4 is 40. 40 min 2 is 38. Het juiste antwoord was dus 38.");
        rij(5, 2, "((8 + 6) x 45) - 12 = ...  ?",
            "haakje openen, haakje openen, 8 plus 6, haakje sluiten, keer 45, haakje sluiten, min 12?",
            "8 plus 6 is 14. 14 keer 45 is 630. 630 min 12 is 618. Het juiste antwoord was dus 618.");
        rij(6, 1, "(7 x 3) + (4 x 2) = ...  ?",
            "haakje openen, 7 keer 3, haakje sluiten, plus, haakje openen, 4 keer 2, haakje sluiten?",
            "7 keer 3 is 21. 4 keer 2 is 8. 21 plus 8 is 29. Het juiste antwoord was dus 29.");
        rij(6, 2, "(30 x 3) + (30 x 3) = ...  ?",
            "haakje openen, 30 keer 3, haakje sluiten, plus, haakje openen, 30 keer 3, haakje sluiten?",
            "30 keer 3 is 90. 30 keer 3 is 90. 90 plus 90 is 180. Het juiste antwoord was dus 180.");
        rij(7, 1, "(6 : 3) + 4 = ...  ?",
            "haakje openen, 6 gedeeld door 3, haakje sluiten, plus 4?",
            "6 gedeeld door 3 is 2. 2 plus 4 is 6. Het juiste antwoord was dus 6.");
        rij(7, 2, "(72 : 6) + 300 = ...  ?",
            "haakje openen, 72 gedeeld door 6, haakje sluiten, plus 300?",
            "72 gedeeld door 6 is 12. 12 plus 300 is 312. Het juiste antwoord was dus 312.");
        rij(8, 1, "4 x ((6 : 3) + 2) = ...  ?",
            "4 keer, haakje openen, haakje openen, 6 gedeeld door 3, haakje sluiten, plus 2, haakje sluiten?",
            "6 gedeeld door 3 is 2. 2 plus 2 is 4. 4 keer 4 is 16. Het juiste antwoord was dus 16.");
        rij(8, 2, "45 x ((18 : 6) + 3) = ...  ?",
            "45 keer, haakje openen, haakje openen, 18 gedeeld door 6, haakje sluiten, plus 3, haakje sluiten?",
            "18 gedeeld door 6 is 3. 3 plus 3 is 6. 45 keer 6 is 270. Het juiste antwoord was dus 270.");
        rij(9, 1, "(7 - 3) x (4 + 2) = ...  ?",
            "haakje openen, 7 min 3, haakje sluiten, keer, haakje openen, 4 plus 2, haakje sluiten?",
            "7 min 3 is 4. 4 plus 2 is 6. 4 keer 6 is 24. Het juiste antwoord was dus 24.");
        rij(9, 2, "(8 - 6) x (45 + 12) = ...  ?",
            "haakje openen, 8 min 6, haakje sluiten, keer, haakje openen, 45 plus 12, haakje sluiten?",
            "8 min 6 is 2. 45 plus 12 is 57. 2 keer 57 is 114. Het juiste antwoord was dus 114.");
        rij(10, 1, "30 - (7 - 3) = ...  ?",
            "30 min, haakje openen, 7 min 3, haakje sluiten?",
            "7 min 3 is 4. 30 min 4 is 26. Het juiste antwoord was dus 26.");
        rij(10, 2, "300 - (30 - 6) = ...  ?",
            "300 min, haakje openen, 30 min 6, haakje sluiten?",
            "30 min 6 is 24. 300 min 24 is 276. Het juiste antwoord was dus 276.");
        rij(11, 1, "(30 - (7 - 3)) + 2 = ...  ?",
            "haakje openen, 30 min, haakje openen, 7 min 3, haakje sluiten, haakje sluiten, plus 2?",
            "7 min 3 is 4. 30 min 4 is 26. 26 plus 2 is 28. Het juiste antwoord was dus 28.");
        rij(11, 2, "(30 - (8 - 6)) + 300 = ...  ?",
            "haakje openen, 30 min, haakje openen, 8 min 6, haakje sluiten, haakje sluiten, plus 300?",
            "8 min 6 is 2. 30 min 2 is 28. 28 plus 300 is 328. Het juiste antwoord was dus 328.");
        rij(12, 1, "(7 x 3) + 4 = ...  ?",
            "haakje openen, 7 keer 3, haakje sluiten, plus 4?",
            "7 keer 3 is 21. 21 plus 4 is 25. Het juiste antwoord was dus 25.");
        rij(12, 2, "(8 x 6) + 300 = ...  ?",
            "haakje openen, 8 keer 6, haakje sluiten, plus 300?",
            "8 keer 6 is 48. 48 plus 300 is 348. Het juiste antwoord was dus 348.");
    }
    void soorten()
    {
        QFETCH(int, soort);
        QFETCH(int, niveau);
        QFETCH(QString, getoond);
        QFETCH(QString, vraag);
        QFETCH(QString, uitwerking);
        const Oefening o = getrokken(soort, niveau);
        QCOMPARE(Vraagtekst(o), getoond);
        QCOMPARE(Uitspraak(o), vraag);
        QCOMPARE(UitwerkingUitspraak(o), uitwerking);
    }

    void geenSoort()
    {
        Oefening o;
        o.Soort = 13;
        QVERIFY(Uitspraak(o).isEmpty());
        QVERIFY(UitwerkingUitspraak(o).isEmpty());
    }

    // The judging message as sentences, the worked steps in words, the kind
    // as it was handed on; and the end of the series.
    void berichten()
    {
        VasteBron bron;
        bron.oefening = getrokken(9, 1);
        Reeks reeks(bron);
        reeks.KiesAantal(20);
        reeks.Herstel();
        reeks.MaakOefening();
        reeks.ToonOefening();
        QCOMPARE(reeks.Uitspraak(), Uitspraak(bron.oefening));
        const QString stappen = "7 min 3 is 4. 4 plus 2 is 6. 4 keer 6 is 24. Het juiste antwoord was dus 24.";
        QCOMPARE(reeks.Beoordeel("24").uitspraak,
                 "Je antwoord is juist. De oplossing is: " + stappen + " Probeer de volgende oefening eens.");
        QCOMPARE(reeks.Beoordeel("42").uitspraak, "Helaas! Fout! De oplossing is: " + stappen
                                                      + " Dat moet je toch beter kunnen. Probeer de volgende oefening eens.");
        QCOMPARE(reeks.EindtekstUitspraak(), QString("Deze oefeningenreeks is ten einde. Je hebt 20 oefeningen gemaakt. "
                                                     "Klik op 'Starten' als je nog eens wil oefenen."));
        for (const QString& gezegd : {reeks.Uitspraak(), reeks.Beoordeel("1").uitspraak, reeks.EindtekstUitspraak()})
            QVERIFY2(!gezegd.contains(QRegularExpression("[\\r\\n()x=+]|\\s[:!]")), qPrintable(gezegd));
    }
};

QTEST_GUILESS_MAIN(TestUitspraak)
#include "test_uitspraak.moc"
