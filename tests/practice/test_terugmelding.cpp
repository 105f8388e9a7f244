// What the feedback of the "op maat" mode says: the innermost bracket of
// every kind marked in the sum and in the first step, and the words after a
// right and a wrong answer.
#include "practice/Oefening.h"
#include "practice/Terugmelding.h"
#include "practice/Terugmeldingsinhoud.h"

#include <QTextDocument>
#include <QtTest>

namespace {

// Operands that tell each other apart in the text.
Oefening som(int soort)
{
    Oefening o;
    o.Soort = soort;
    o.Getal1 = 12;
    o.Getal2 = 3;
    o.Getal3 = 5;
    o.Getal4 = 7;
    o.Hulp1 = 9;
    o.Hulp2 = 4;
    o.Hulp3 = 11;
    o.Uitkomst = 45;
    return o;
}

// The text with the marked stretch in [ ].
QString metHaken(const QString& tekst, Markering m)
{
    return QString(tekst).insert(m.begin + m.lengte, QLatin1Char(']')).insert(m.begin, QLatin1Char('['));
}

} // namespace

class TestTerugmelding : public QObject {
    Q_OBJECT

private slots:
    void binnensteHaakjes_data()
    {
        QTest::addColumn<int>("soort");
        QTest::addColumn<QString>("vraag");
        QTest::addColumn<QString>("eersteStap");
        // The bracket worked out first: the innermost, the left one of two side by side.
        QTest::newRow("1") << 1 << "(5 x [(12 - 3)]) - 7 = ...  ?" << "[12 - 3] = 9";
        QTest::newRow("2") << 2 << "5 + ([(12 - 3)] x 7) = ...  ?" << "[12 - 3] = 9";
        QTest::newRow("3") << 3 << "(5 + [(12 x 3)]) - 7 = ...  ?" << "[12 x 3] = 9";
        QTest::newRow("4") << 4 << "5 x [(12 : 3)] = ...  ?" << "[12 : 3] = 4";
        QTest::newRow("5") << 5 << "([(12 + 3)] x 5) - 7 = ...  ?" << "[12 + 3] = 9";
        QTest::newRow("6") << 6 << "[(12 x 3)] + (5 x 7) = ...  ?" << "[12 x 3] = 9";
        QTest::newRow("7") << 7 << "[(12 : 3)] + 5 = ...  ?" << "[12 : 3] = 4";
        QTest::newRow("8") << 8 << "5 x ([(12 : 3)] + 7) = ...  ?" << "[12 : 3] = 4";
        QTest::newRow("9") << 9 << "[(12 - 3)] x (5 + 7) = ...  ?" << "[12 - 3] = 9";
        QTest::newRow("10") << 10 << "5 - [(12 - 3)] = ...  ?" << "[12 - 3] = 9";
        QTest::newRow("11") << 11 << "(5 - [(12 - 3)]) + 7 = ...  ?" << "[12 - 3] = 9";
        QTest::newRow("12") << 12 << "[(12 x 3)] + 5 = ...  ?" << "[12 x 3] = 9";
    }

    void binnensteHaakjes()
    {
        QFETCH(int, soort);
        QFETCH(QString, vraag);
        QFETCH(QString, eersteStap);
        const Terugmeldingsinhoud t = MaakTerugmelding(som(soort), "45", true, 1, 1, 1);
        QCOMPARE(metHaken(t.vraag, t.inVraag), vraag);
        QCOMPARE(metHaken(t.stappen.value(0), t.inStap), eersteStap);
        QCOMPARE(t.stappen, Stapregels(som(soort)));
        // Shown as rich text, the sum keeps its blanks and its marked part.
        QTextDocument getoond;
        getoond.setHtml(Terugmelding::Gemarkeerd(t.vraag, t.inVraag));
        QCOMPARE(getoond.toPlainText(), t.vraag);
        QVERIFY(Terugmelding::Gemarkeerd(t.vraag, t.inVraag).contains(">" + t.vraag.mid(t.inVraag.begin, t.inVraag.lengte) + "</span>"));
    }

    void geenHaakjes()
    {
        QCOMPARE(BinnensteHaakjes("12 - 3"), Markering());
        QCOMPARE(BinnensteHaakjes(") ("), Markering());
    }

    void woorden_data()
    {
        QTest::addColumn<QString>("antwoord");
        QTest::addColumn<int>("uitkomst");
        QTest::addColumn<QString>("woord");
        // Near the answer: nearly right; anything else: not yet.
        QTest::newRow("een te weinig") << "44" << 45 << "Bijna!";
        QTest::newRow("twee te veel") << "47" << 45 << "Bijna!";
        QTest::newRow("een tiende bij 450") << "405" << 450 << "Bijna!";
        QTest::newRow("ver ernaast") << "60" << 45 << "Nog niet!";
        QTest::newRow("net buiten een tiende") << "404" << 450 << "Nog niet!";
        QTest::newRow("teken ervoor") << "-45" << 45 << "Nog niet!";
        QTest::newRow("niets") << "" << 45 << "Nog niet!";
        QTest::newRow("letters") << "vijf" << 45 << "Nog niet!";
    }

    void woorden()
    {
        QFETCH(QString, antwoord);
        QFETCH(int, uitkomst);
        QFETCH(QString, woord);
        Oefening o = som(7);
        o.Uitkomst = uitkomst;
        const Terugmeldingsinhoud t = MaakTerugmelding(o, antwoord, false, 0, 6, 3);
        QCOMPARE(t.woord, woord);
        QCOMPARE(t.aanloop, QString("Kijk even mee:"));
        QCOMPARE(t.Erbij(), QString());
        QCOMPARE(t.punten, 6);
        QCOMPARE(t.slot, QString("Het juiste antwoord is %1.").arg(uitkomst));
        QVERIFY(t.uitspraak.startsWith(woord + " Kijk even mee: 12 gedeeld door 3 is 4."));
        QVERIFY(!t.uitspraak.contains("beter kunnen"));
        QVERIFY(!t.uitspraak.contains("punt"));
    }

    // A right answer gets praise, a new word each time through the list,
    // and its points; never a word of comfort.
    void lof()
    {
        QStringList gezien;
        for (int nummer = 1; nummer <= 10; ++nummer) {
            const int erbij = nummer % 2 ? 1 : 3;
            const Terugmeldingsinhoud t = MaakTerugmelding(som(1), "45", true, erbij, 2 * nummer, nummer);
            QVERIFY(t.juist);
            QCOMPARE(t.woord, Lofwoorden().at((nummer - 1) % Lofwoorden().size()));
            QCOMPARE(t.Erbij(), QString("+%1").arg(erbij));
            QVERIFY(t.uitspraak.startsWith(t.woord + (erbij == 1 ? " Je krijgt er 1 punt bij. " : " Je krijgt er 3 punten bij. ")));
            QVERIFY(t.uitspraak.endsWith("12 min 3 is 9. 5 keer 9 is 4. 4 min 7 is 45. Het juiste antwoord is 45."));
            gezien << t.woord;
        }
        QCOMPARE(gezien.mid(0, 5), Lofwoorden());
        for (const QString& w : Lofwoorden()) QVERIFY(w != "Bijna!" && w != "Nog niet!");
    }
};

QTEST_MAIN(TestTerugmelding)
#include "test_terugmelding.moc"
