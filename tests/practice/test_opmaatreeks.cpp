// Whole "op maat" series without a window: the series, the source of the
// mode, the real recorder and a real progress file. Each exercise must be the
// chooser's choice for the ratings replayed from every answer in the file,
// counted once; its points and its record follow its own level.
#include "platform/scripted.h"
#include "practice/Kindantwoorden.h"
#include "practice/Opmaatbron.h"
#include "practice/Reeks.h"
#include "progress/Voortgangsgeschiedenis.h"
#include "progress/Voortgangsrecorder.h"
#include "progress/voortgangtest.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

std::vector<Beoordeling> uitBestand(const QString& db, const QString& naam)
{
    Voortgangsgeschiedenis geschiedenis(db);
    std::vector<Beoordeling> uit;
    for (const Eerder& e : geschiedenis.Antwoorden(naam))
        uit.push_back({e.soort, e.niveau, e.goed, e.seconden, e.tijdstip.toSecsSinceEpoch()});
    return uit;
}

void vergelijk(const Beheersing& a, const Beheersing& b)
{
    QCOMPARE(a.aantalAntwoorden(), b.aantalAntwoorden());
    for (int i = 0; i < Opmaat::AantalOpgaven; ++i) {
        const Opgave o = Opmaat::opgave(i);
        QCOMPARE(a.vaardigheid(o.soort), b.vaardigheid(o.soort));
        QCOMPARE(a.moeilijkheid(o), b.moeilijkheid(o));
        QCOMPARE(a.laatstBeantwoord(o), b.laatstBeantwoord(o));
    }
}

} // namespace

class TestOpmaatreeks : public QObject {
    Q_OBJECT

private slots:
    void reeks()
    {
        QTemporaryDir map;
        const QString db = map.filePath("voortgang.sqlite");
        Voortgangsrecorder recorder(db, "klas5");
        // Earlier days: Noor answered every kind at level 1 right and fast,
        // so level 1 is easy for her now; Sam's answers are not hers.
        constexpr int Vooraf = 36;
        for (int i = 0; i < Vooraf; ++i) {
            const QString tijd = QDateTime(QDate(2026, 12, 1 + i / 20), QTime(9, i % 20)).toString(Qt::ISODate);
            QVERIFY(recorder.Bewaar(antwoord("Noor", tijd, i % 12 + 1, true, 3)));
            QVERIFY(recorder.Bewaar(antwoord("Sam", tijd, i % 12 + 1, false, 50)));
        }

        ScriptedRandom random;
        // xorshift32 (Marsaglia 2003): varied draws, the same in every run.
        quint32 x = 2463534242u;
        for (int i = 0; i < 20000; ++i) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            random.values.enqueue(float(x >> 8) / 16777216.0f);
        }
        Willekeurig vrij(random);
        Voortgangsgeschiedenis geschiedenis(db);
        Kindantwoorden kind(geschiedenis);
        Opmaatbron opmaat(kind, random);
        // Typed otherwise than recorded.
        kind.KiesKind("NOOR");
        Reeks reeks([&](Modus m) -> Oefeningbron& { return m == Modus::OpMaat ? static_cast<Oefeningbron&>(opmaat) : vrij; });
        // As the application does: recorded under the typed name, then learnt from.
        QVector<Antwoordrecord> gemeld;
        connect(&reeks, &Reeks::Beoordeeld, this, [&](Antwoordrecord a) {
            a.naam = QStringLiteral("NOOR");
            QVERIFY(recorder.Bewaar(a));
            gemeld << a;
            kind.Beoordeeld(a);
            opmaat.Beoordeeld(a);
        });
        const auto getypt = [&](int i) {
            // Every third one wrong.
            return i % 3 == 2 ? QStringLiteral("x") : reeks.txtOplossing;
        };

        // A free series first: in the file before the mode reads it.
        reeks.Herstel();
        for (int i = 0; i < 10; ++i) {
            reeks.MaakOefening();
            QCOMPARE(reeks.oefening.Niveau, 0);
            reeks.ToonOefening();
            reeks.Beoordeel(getypt(i));
            reeks.Meld();
        }

        // Two series "op maat" with the panel at 100; the second starts a new chooser.
        // The time limits are the file's when the mode first reads it.
        const QVector<Opmaat::Juistetijden> pool = geschiedenis.JuisteTijden();
        const Opmaat::Tijdslimieten limieten = Opmaat::tijdslimieten(std::span(pool.constData(), std::size_t(pool.size())));
        reeks.KiesModus(Modus::OpMaat);
        QSet<int> niveaus;
        for (int serie = 0; serie < 2; ++serie) {
            reeks.KiesAantal(20);
            reeks.Herstel();
            ScriptedRandom kiezerRandom;
            Opmaatkiezer kiezer(kiezerRandom);
            for (int i = 0; i < 20; ++i) {
                // The chooser's one draw comes first.
                kiezerRandom.values.enqueue(random.values.head());
                const Beheersing uitBestandNu = Beheersing::uitAntwoorden(uitBestand(db, "Noor"), limieten);
                const Opgave verwacht = kiezer.kies(uitBestandNu);

                reeks.MaakOefening();
                vergelijk(opmaat.Stand(), uitBestandNu);
                QCOMPARE(opmaat.Laatste(), verwacht);
                QCOMPARE(reeks.oefening.Soort, verwacht.soort);
                QCOMPARE(reeks.oefening.Niveau, verwacht.niveau);
                QCOMPARE(reeks.OefenNiveau(), verwacht.niveau);
                QCOMPARE(reeks.Niveau, 1);   // the panel's stays
                niveaus << verwacht.niveau;
                // Made with the bound of its own level.
                const int grens = verwacht.niveau == 2 ? 1000 : 100;
                QVERIFY(reeks.oefening.Uitkomst >= 0 && reeks.oefening.Uitkomst <= grens);
                QCOMPARE(reeks.Vraag, Vraagtekst(reeks.oefening));

                reeks.ToonOefening();
                const int voor = reeks.Punten;
                const Oordeel o = reeks.Beoordeel(getypt(i));
                QCOMPARE(o.juist, i % 3 != 2);
                QCOMPARE(reeks.Punten - voor, o.juist ? (verwacht.niveau == 2 ? 3 : 1) : 0);
                reeks.Meld();
                const Antwoordrecord& a = gemeld.last();
                QCOMPARE(a.niveau, verwacht.niveau);
                QCOMPARE(a.soort, verwacht.soort);
                QCOMPARE(a.punten, reeks.Punten);
                QCOMPARE(a.oefening, i + 1);
                QCOMPARE(a.reeks, 20);
                QCOMPARE(a.modus, Modus::OpMaat);
                kiezer.beoordeeld({a.soort, a.niveau, a.goed, a.seconden, a.tijdstip.toSecsSinceEpoch()});
            }
            QVERIFY(reeks.Klaar());
        }
        // Level 1 is easy for her, yet not every exercise is of level 2.
        QCOMPARE(niveaus, (QSet<int>{1, 2}));

        // The file holds each answer once, with the exercise's level.
        const QVector<QVariantMap> rijen = rijenIn(db);
        QCOMPARE(rijen.size(), 2 * Vooraf + 10 + 40);
        for (int i = 0; i < 50; ++i) {
            const QVariantMap& rij = rijen[2 * Vooraf + i];
            const Antwoordrecord& a = gemeld[i];
            QCOMPARE(rij.value("niveau").toInt(), a.niveau);
            QCOMPARE(rij.value("soort").toInt(), a.soort);
            QCOMPARE(rij.value("punten").toInt(), a.punten);
            QCOMPARE(rij.value("naam").toString(), QString("NOOR"));
            QCOMPARE(rij.value("modus").toString(), Opslagnaam(a.modus));
        }
        // The ratings are those of the whole file replayed, this run counted
        // once, with the limits read at the start.
        vergelijk(opmaat.Stand(), Beheersing::uitAntwoorden(uitBestand(db, "noor"), limieten));
    }

    // The time limits come from the right answers of every child in the
    // file, pooled per item: the nearest-rank P90 of the times above 0 s and
    // up to 600 s, used from MinJuist answers on as 2 x P90 between the start
    // value and three times it. The source scores with them.
    void gepoeldeTijden()
    {
        QTemporaryDir map;
        const QString db = map.filePath("voortgang.sqlite");
        {
            Voortgangsrecorder recorder(db, "klas5");
            int i = 0;
            const auto bewaar = [&](const QString& naam, int soort, int niveau, bool goed, double seconden) {
                Antwoordrecord a = antwoord(naam, QDateTime(QDate(2026, 12, 1), QTime(9, 0)).addSecs(60 * i++).toString(Qt::ISODate),
                                            soort, goed, seconden);
                a.niveau = niveau;
                QVERIFY(recorder.Bewaar(a));
            };
            // Kind 12 to 100: 40 right answers of two children, 1 s to 40 s;
            // P90 = the 36th = 36 s, so d = 72 s (start 60 s).
            for (int t = 1; t <= 40; ++t) bewaar(t % 2 ? "Noor" : "sam", 12, 1, true, 10 * ((t - 1) % 4) + (t - 1) / 4 + 1);
            // Not counted: wrong answers, and times of 0 s or beyond 600 s.
            for (int t = 0; t < 20; ++t) bewaar("Noor", 12, 1, false, 300);
            bewaar("Sam", 12, 1, true, 0);
            bewaar("Sam", 12, 1, true, 601);
            // Kind 1 to 1000: 30 right, slow (250 s): 3 x the start at most.
            for (int t = 0; t < 30; ++t) bewaar("Wout", 1, 2, true, 250);
            // Kind 3 to 100: 29 right, too few.
            for (int t = 0; t < 29; ++t) bewaar("Wout", 3, 1, true, 80);
        }
        Voortgangsgeschiedenis geschiedenis(db);
        const QVector<Opmaat::Juistetijden> pool = geschiedenis.JuisteTijden();
        QCOMPARE(pool.size(), 3);
        QMap<QPair<int, int>, Opmaat::Juistetijden> per;
        for (const Opmaat::Juistetijden& j : pool) per[qMakePair(j.soort, j.niveau)] = j;
        QCOMPARE(per[qMakePair(12, 1)].aantal, 40);
        QCOMPARE(per[qMakePair(12, 1)].p90, 36.0);
        QCOMPARE(per[qMakePair(1, 2)].aantal, 30);
        QCOMPARE(per[qMakePair(3, 1)].aantal, 29);

        ScriptedRandom random;
        Kindantwoorden kind(geschiedenis);
        Opmaatbron opmaat(kind, random);
        kind.KiesKind("Noor");
        opmaat.Volgende({1, 100, 1, 10});
        const Opmaat::Tijdslimieten& d = opmaat.Limieten();
        QCOMPARE(d[Opmaat::index({12, 1})], 72.0);
        QCOMPARE(d[Opmaat::index({1, 2})], 3 * 135.0);
        QCOMPARE(d[Opmaat::index({3, 1})], 90.0);
        QCOMPARE(d[Opmaat::index({12, 2})], 90.0);
        QCOMPARE(opmaat.Stand().tijdslimiet({12, 1}), 72.0);

        // A file that is not there: no figures, the start values.
        Voortgangsgeschiedenis leeg(map.filePath("nergens.sqlite"));
        QVERIFY(leeg.JuisteTijden().isEmpty());
    }

    // Another child starts from that child's records alone; an unknown one
    // from nothing.
    void anderKind()
    {
        QTemporaryDir map;
        const QString db = map.filePath("voortgang.sqlite");
        {
            Voortgangsrecorder recorder(db, "klas5");
            for (int i = 0; i < 30; ++i)
                QVERIFY(recorder.Bewaar(antwoord("Noor", "2026-12-01T09:00:00+01:00", i % 12 + 1, true, 2)));
        }
        ScriptedRandom random;
        Voortgangsgeschiedenis geschiedenis(db);
        Kindantwoorden kind(geschiedenis);
        Opmaatbron opmaat(kind, random);
        kind.KiesKind("Noor");
        opmaat.Volgende({1, 100, 1, 10});
        QCOMPARE(opmaat.Stand().aantalAntwoorden(), 30);
        kind.KiesKind("Wout");
        opmaat.Volgende({1, 100, 1, 10});
        vergelijk(opmaat.Stand(), Beheersing());
        // A new child starts at the middle of level 1.
        QCOMPARE(opmaat.Laatste().niveau, 1);
    }
};

QTEST_GUILESS_MAIN(TestOpmaatreeks)
#include "test_opmaatreeks.moc"
