#pragma once
// Helpers for the progress tests: reading a database as it lies on disk,
// counting the recorder's lines on standard error, and making answers.
#include "practice/Antwoordrecord.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariantMap>
#include <QVector>

#include <cstdio>

// Every row of the answer table, in the order of recording, read through a
// connection of its own (never the code under test).
inline QVector<QVariantMap> rijenIn(const QString& pad, QString* fout = nullptr)
{
    static QAtomicInt teller;
    const QString naam = QStringLiteral("test-%1").arg(teller.fetchAndAddRelaxed(1));
    QVector<QVariantMap> rijen;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), naam);
        db.setDatabaseName(pad);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QSqlQuery q(db);
        if (!db.open() || !q.exec(QStringLiteral("SELECT * FROM antwoord ORDER BY nr"))) {
            if (fout) *fout = q.lastError().text() + db.lastError().text();
        } else {
            while (q.next()) {
                QVariantMap rij;
                const QSqlRecord r = q.record();
                for (int i = 0; i < r.count(); ++i) rij.insert(r.fieldName(i), r.value(i));
                rijen.push_back(rij);
            }
        }
    }
    QSqlDatabase::removeDatabase(naam);
    return rijen;
}

// One value from a statement on its own connection.
inline QVariant waardeIn(const QString& pad, const QString& sql)
{
    static QAtomicInt teller;
    const QString naam = QStringLiteral("waarde-%1").arg(teller.fetchAndAddRelaxed(1));
    QVariant waarde;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), naam);
        db.setDatabaseName(pad);
        QSqlQuery q(db);
        if (db.open() && q.exec(sql) && q.next()) waarde = q.value(0);
    }
    QSqlDatabase::removeDatabase(naam);
    return waarde;
}

// Counts the recorder's lines on standard error while it lives.
class Foutregels {
public:
    Foutregels() { vorige = qInstallMessageHandler(&Foutregels::vang); aantal() = 0; }
    ~Foutregels() { qInstallMessageHandler(vorige); }
    static int& aantal()
    {
        static int n = 0;
        return n;
    }

private:
    static void vang(QtMsgType, const QMessageLogContext&, const QString& tekst)
    {
        if (tekst.startsWith(QLatin1String("Zolvander: de voortgang kan niet bewaard worden"))) ++aantal();
        else std::fprintf(stderr, "%s\n", qPrintable(tekst));
    }
    QtMessageHandler vorige;
};

// An answer with the given fields and plain values elsewhere.
inline Antwoordrecord antwoord(const QString& naam, const QString& tijdstip, int soort, bool goed,
                               double seconden, const QString& antwoordtekst = QStringLiteral("7"))
{
    Antwoordrecord a;
    a.tijdstip = QDateTime::fromString(tijdstip, Qt::ISODate);
    a.naam = naam;
    a.account = QStringLiteral("klas5");
    a.niveau = 1;
    a.reeks = 10;
    a.oefening = 1;
    a.soort = soort;
    a.vraag = QStringLiteral("(6 x 7) + 8 = ...  ?");
    a.uitkomst = QStringLiteral("50");
    a.antwoord = antwoordtekst;
    a.goed = goed;
    a.seconden = seconden;
    a.punten = goed ? 1 : 0;
    a.uitwerking = QStringLiteral("6 x 7 = 42\r\n42 + 8 = 50\r\n\r\nHet juiste antwoord was dus : 50 .");
    return a;
}

// A class of two over three weeks and both levels, times in +01:00 and "now"
// Thursday 17 December 2026 at noon (ProefklasNu). Every series answers one
// exercise every 20 s, each 15 s from its question to "Juist ?".
//   Lotte  Tue  1 Dec 16:00  vrij, tot 100,  10 of kind 4, 5 right
//          Wed  9 Dec 16:00  vrij, tot 1000, 10 of kind 6, 8 right, a 30-minute
//                            pause before exercise 5
//          Wed  9 Dec 17:00  op maat, 10: odd numbers (1, 3, ..) tot 1000 kind 4,
//                            even ones tot 100 kind 12; wrong: exercises 2 and 7
//          Tue 15 Dec 16:00  vrij, tot 100,  10 of kind 4, 9 right
//   Bram   Mon  7 Dec 16:00  vrij, tot 100,  20 of kind 9, 10 right
//          Tue 15 Dec 17:00  vrij, tot 100,  20 of kind 9, 18 right
//          Tue 15 Dec 18:00  vrij, tot 1000, 10 of kind 1, 2 right
inline const QDateTime ProefklasNu = QDateTime::fromString(QStringLiteral("2026-12-17T12:00:00+01:00"), Qt::ISODate);

inline QVector<Antwoordrecord> Proefklas()
{
    QVector<Antwoordrecord> klas;
    // goed(i), soort(i), niveau(i) for exercise i = 1 ..
    const auto reeks = [&klas](const QString& naam, const QString& begin, int lengte, bool opMaat, auto niveau,
                               auto soort, auto goed, int pauzeVoor = 0) {
        QDateTime t = QDateTime::fromString(begin, Qt::ISODate);
        for (int i = 1; i <= lengte; ++i) {
            if (i == pauzeVoor) t = t.addSecs(30 * 60);
            Antwoordrecord a = antwoord(naam, {}, soort(i), goed(i), 15, goed(i) ? QStringLiteral("50") : QStringLiteral("49"));
            a.tijdstip = t;
            a.reeks = lengte;
            a.oefening = i;
            a.niveau = niveau(i);
            a.modus = opMaat ? Modus::OpMaat : Modus::Vrij;
            a.id = QStringLiteral("%1-%2-%3").arg(naam, begin).arg(i);
            klas.push_back(a);
            t = t.addSecs(20);
        }
    };
    const auto altijd = [](int w) { return [w](int) { return w; }; };
    const QString lotte = QStringLiteral("Lotte"), bram = QStringLiteral("Bram");
    reeks(lotte, QStringLiteral("2026-12-01T16:00:00+01:00"), 10, false, altijd(1), altijd(4), [](int i) { return i <= 5; });
    reeks(lotte, QStringLiteral("2026-12-09T16:00:00+01:00"), 10, false, altijd(2), altijd(6), [](int i) { return i <= 8; }, 5);
    reeks(lotte, QStringLiteral("2026-12-09T17:00:00+01:00"), 10, true, [](int i) { return i % 2 ? 2 : 1; },
          [](int i) { return i % 2 ? 4 : 12; }, [](int i) { return i != 2 && i != 7; });
    reeks(lotte, QStringLiteral("2026-12-15T16:00:00+01:00"), 10, false, altijd(1), altijd(4), [](int i) { return i != 3; });
    reeks(bram, QStringLiteral("2026-12-07T16:00:00+01:00"), 20, false, altijd(1), altijd(9), [](int i) { return i % 2; });
    reeks(bram, QStringLiteral("2026-12-15T17:00:00+01:00"), 20, false, altijd(1), altijd(9), [](int i) { return i > 2; });
    reeks(bram, QStringLiteral("2026-12-15T18:00:00+01:00"), 10, false, altijd(2), altijd(1), [](int i) { return i <= 2; });
    return klas;
}

inline QVector<Antwoordrecord> VanKind(const QVector<Antwoordrecord>& klas, const QString& naam)
{
    QVector<Antwoordrecord> uit;
    for (const Antwoordrecord& a : klas)
        if (a.naam == naam) uit.push_back(a);
    return uit;
}

// A child who learns over eight school weeks from Monday 2 November 2026
// (+01:00): three series of 20 a week (Monday, Wednesday, Friday at 16:00),
// every kind in turn, 10 s an answer, 15 right in every series. Weeks 1 to 3
// in the free mode to 100 (every 4th wrong); from week 4 "op maat", which
// gives more and more sums to 1000 (5, 10, 15, 18, 20 of 20 in weeks 4 to 8)
// as the child gets them right (1 of 5, then 6 of 10, 11 of 15, 14 of 18,
// 15 of 20), and the sums to 100 are nearly all right: the share right stays
// at three in four while the child does harder and harder sums.
inline QVector<Antwoordrecord> GroeiendKind(const QString& naam)
{
    QVector<Antwoordrecord> uit;
    const QDateTime begin = QDateTime::fromString(QStringLiteral("2026-11-02T16:00:00+01:00"), Qt::ISODate);
    const int totDuizend[] = {0, 0, 0, 5, 10, 15, 18, 20};
    int soort = 0;
    for (int week = 0; week < 8; ++week)
        for (int dag : {0, 2, 4}) {
            QDateTime t = begin.addDays(7 * week + dag);
            const int moeilijk = totDuizend[week];
            const int foutTot100 = moeilijk == 0 ? 5 : moeilijk < 20 ? 1 : 0;
            const int foutTot1000 = 5 - foutTot100;
            for (int i = 1; i <= 20; ++i) {
                soort = soort % 12 + 1;
                const int niveau = i <= moeilijk ? 2 : 1;
                // Wrong ones spread evenly over each level's exercises.
                const int j = niveau == 2 ? i - 1 : i - 1 - moeilijk;
                const int n = niveau == 2 ? moeilijk : 20 - moeilijk;
                const int fout = niveau == 2 ? foutTot1000 : foutTot100;
                const bool goed = (j * fout) / n == ((j + 1) * fout) / n;
                Antwoordrecord a = antwoord(naam, {}, soort, goed, 10, goed ? QStringLiteral("50") : QStringLiteral("49"));
                t = t.addSecs(20);
                a.tijdstip = t;
                a.reeks = 20;
                a.oefening = i;
                a.modus = week >= 3 ? Modus::OpMaat : Modus::Vrij;
                a.niveau = niveau;
                a.id = QStringLiteral("%1-%2-%3-%4").arg(naam).arg(week).arg(dag).arg(i);
                uit.push_back(a);
            }
        }
    return uit;
}
