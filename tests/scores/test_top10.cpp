// The top-10 table: the score file's bytes, the reader, the ranking rule, the
// rows of the list, the file on disk and two copies of the game sharing it.
#include "platform/bestanden.h"
#include "platform/platform.h"
#include "scores/Scoreslot.h"
#include "scores/Top10.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <sys/resource.h>
#include <thread>

namespace {

// Tests for the top-10 table: the bytes SchrijfTabel writes and LeesTabel reads back, the two
// ranking rules PlaatsScore and PlaatsReeksscore, the list rows from Rij and Rijen, and the
// on-disk side through LeesScorebestand, BewaarScorebestand and Scoreslot. Plaats, tabelVan and
// vol build tables from short lists or fill every place with marker values, so a test can see
// which places a call overwrote. Each test function gets its own fresh folder under one temporary
// directory, and cleanup puts the default locale back. The same executable also acts as a writer
// process: when SchrijverVar is set, main runs the schrijver loop instead of the tests, which is
// how tweeSpelersTegelijk gets two real processes on one file.
struct Plaats {
    QString naam;
    double score;
    double niveau;
};

// Fills places 0 to n-1 in list order. Later places keep a default Top10's values, which
// bestandsvorm shows are written as empty places (legePlaats).
Top10 tabelVan(const QVector<Plaats>& plaatsen)
{
    Top10 t;
    for (int i = 0; i < plaatsen.size(); ++i) {
        t.Namen[i] = plaatsen[i].naam;
        t.Scores[i] = plaatsen[i].score;
        t.Niveaus[i] = plaatsen[i].niveau;
    }
    return t;
}

// Every place filled with something no file holds, to see what a read leaves.
Top10 vol()
{
    Top10 t;
    for (int i = 0; i < 10; ++i) {
        t.Namen[i] = QStringLiteral("oud%1").arg(i + 1);
        t.Scores[i] = 99;
        t.Niveaus[i] = 9;
    }
    return t;
}

// QCOMPARE inside a helper only returns from the helper on a mismatch; the test is still marked
// failed, but the caller goes on after the call.
void vergelijk(const Top10& a, const Top10& b)
{
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(a.Namen[i], b.Namen[i]);
        QCOMPARE(a.Scores[i], b.Scores[i]);
        QCOMPARE(a.Niveaus[i], b.Niveaus[i]);
    }
}

// The line written for an unused place. Every saved table has ten lines, so expected bytes are
// padded with repeated copies of this.
const QByteArray legePlaats("\"\",0,0\r\n");

// Two copies of the game sharing one score file: each runs this loop in its
// own process, as the answer check does after a right answer.
constexpr int Beurten = 40;
// Its value is "path;first score;start time in ms since the epoch", split again in main.
const char* const SchrijverVar = "ZOLVANDER_TOP10_SCHRIJVER";

// Saves Beurten scores eerste, eerste+2, …, eerste+78 in shuffled order. With eerste 2 that is
// 2..80, with eerste 1 it is 1..79. Returns 0 when every save worked and 2 at the first failed
// save, which the parent test sees as its exit code.
int schrijver(const QString& pad, int eerste, quint32 zaad)
{
    QVector<int> scores;
    for (int k = 0; k < Beurten; ++k) scores << eerste + 2 * k;
    // A shuffled order makes the two processes place high and low scores in mixed order. A fixed
    // seed makes a failing run repeat the same order.
    std::shuffle(scores.begin(), scores.end(), QRandomGenerator(zaad));
    for (int score : scores) {
        // A minute's wait rather than the game's second: on a busy disk one
        // save can take longer than that, and the other would then go on.
        Scoreslot slot(pad, 60000);
        // The slot is alive from here to the end of the loop body, so the read, the placing and
        // the save form one step. Reading before taking the slot could start from a table the
        // other process is about to replace.
        Top10 t;
        LeesScorebestand(pad, t);
        PlaatsScore(t, QStringLiteral("speler%1").arg(score), QString::number(score), "1");
        if (!BewaarScorebestand(pad, t)) return 2;
    }
    return 0;
}

}  // namespace

class TestTop10 : public QObject {
    Q_OBJECT

private:
    // One temporary directory for the whole run. Each test function works in a subfolder named
    // after it.
    QTemporaryDir m_map;
    QString m_programma;
    // Does not create Data, so each test decides whether the folder exists before a read or save.
    QString pad() const { return scoreFileIn(m_programma + "/Data"); }

private slots:
    // Data-driven tests call init once per row with the same function name, so the subfolder is
    // cleared first. Otherwise one row's files would carry into the next.
    void init()
    {
        m_programma = m_map.filePath(QString::fromLatin1(QTest::currentTestFunction()));
        QDir(m_programma).removeRecursively();
        QVERIFY(QDir().mkpath(m_programma));
    }
    // getallenZonderLandinstelling switches the default locale to German. Resetting it here keeps
    // later tests on C number formatting even when that test fails halfway.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // Pins the file format: name in double quotes (a comma inside stays), then score and level.
    // Whole numbers have no fraction, fractions use a dot, and each line ends in CRLF.
    void bestandsvorm()
    {
        const Top10 t = tabelVan({{"vriendje", 12, 1},
                                  {"Jan, Piet", 8, 2},
                                  {QString::fromUtf8("André"), 2.5, 1},
                                  {"min", -3, 2}});
        const QByteArray verwacht = QByteArray("\"vriendje\",12,1\r\n"
                                               "\"Jan, Piet\",8,2\r\n"
                                               "\"Andr\xE9\",2.5,1\r\n"
                                               "\"min\",-3,2\r\n")
            + legePlaats.repeated(6);
        QCOMPARE(SchrijfTabel(t), verwacht);

        // Read back over a full table: every place is overwritten, and the
        // same bytes come out again.
        Top10 terug = vol();
        // The six padding lines count as records too, so the read returns 10 and not 4.
        QCOMPARE(LeesTabel(verwacht, terug), 10);
        vergelijk(terug, t);
        QCOMPARE(SchrijfTabel(terug), verwacht);
    }

    // Each row gives the file bytes and the names, scores and levels expected in the places read.
    // Places past those must keep the marker values from vol.
    void lezen_data()
    {
        QTest::addColumn<QByteArray>("bestand");
        QTest::addColumn<QStringList>("namen");
        QTest::addColumn<QList<double>>("scores");
        QTest::addColumn<QList<double>>("niveaus");

        QTest::newRow("blanks and tabs before fields")
            << QByteArray(" \t\"Mia\",  7,\t2\r\n") << QStringList{"Mia"} << QList<double>{7}
            << QList<double>{2};
        QTest::newRow("commas inside quotes")
            << QByteArray("\"Jan, Piet, Joris\",3,1\r\n") << QStringList{"Jan, Piet, Joris"}
            << QList<double>{3} << QList<double>{1};
        QTest::newRow("unquoted name") << QByteArray("Mia,4,1\r\n") << QStringList{"Mia"}
                                       << QList<double>{4} << QList<double>{1};
        QTest::newRow("LF line ends") << QByteArray("\"a\",1,1\n\"b\",2,2\n") << QStringList{"a", "b"}
                                      << QList<double>{1, 2} << QList<double>{1, 2};
        QTest::newRow("CR line ends") << QByteArray("\"a\",1,1\r\"b\",2,2\r") << QStringList{"a", "b"}
                                      << QList<double>{1, 2} << QList<double>{1, 2};
        QTest::newRow("no line end after the last record")
            << QByteArray("\"a\",1,1\r\n\"b\",2,2") << QStringList{"a", "b"} << QList<double>{1, 2}
            << QList<double>{1, 2};
        QTest::newRow("fraction and minus") << QByteArray("\"a\",2.5,-1\r\n") << QStringList{"a"}
                                            << QList<double>{2.5} << QList<double>{-1};
        QTest::newRow("Windows-1252 letters")
            << QByteArray("\"Zo\xEB\",1,1\r\n\"Andr\xE9\",2,1\r\n")
            << QStringList{QString::fromUtf8("Zoë"), QString::fromUtf8("André")}
            << QList<double>{1, 2} << QList<double>{1, 1};
        // A field that is not a number reads as 0; the record itself still counts.
        QTest::newRow("text where a number belongs")
            << QByteArray("\"a\",abc,x\r\n") << QStringList{"a"} << QList<double>{0}
            << QList<double>{0};
        QTest::newRow("last record without numbers")
            << QByteArray("\"a\",1,1\r\n\"b\"") << QStringList{"a", "b"} << QList<double>{1, 0}
            << QList<double>{1, 0};
        QTest::newRow("last record without level")
            << QByteArray("\"a\",1,1\r\n\"b\",7") << QStringList{"a", "b"} << QList<double>{1, 7}
            << QList<double>{1, 0};
        // An unclosed quote takes the name up to the end of the data, with both numbers 0.
        QTest::newRow("last name without closing quote")
            << QByteArray("\"a\",1,1\r\n\"bo") << QStringList{"a", "bo"} << QList<double>{1, 0}
            << QList<double>{1, 0};
        QTest::newRow("three records") << QByteArray("\"a\",30,2\r\n\"b\",20,1\r\n\"c\",10,1\r\n")
                                       << QStringList{"a", "b", "c"} << QList<double>{30, 20, 10}
                                       << QList<double>{2, 1, 1};
        // An empty file reads no records and leaves the whole table as it was.
        QTest::newRow("empty file") << QByteArray() << QStringList{} << QList<double>{}
                                    << QList<double>{};

        // Twelve records: only r1..r10 are taken, and the read returns 10.
        QByteArray twaalf;
        QStringList tien;
        QList<double> scores, niveaus;
        for (int i = 1; i <= 12; ++i) {
            twaalf += QStringLiteral("\"r%1\",%2,1\r\n").arg(i).arg(100 - i).toLatin1();
            if (i <= 10) {
                tien << QStringLiteral("r%1").arg(i);
                scores << 100 - i;
                niveaus << 1;
            }
        }
        QTest::newRow("twelve records") << twaalf << tien << scores << niveaus;
    }
    // voor is a copy taken before the read. Places the reader did not fill must equal it, which
    // shows LeesTabel does not clear what it does not read.
    void lezen()
    {
        QFETCH(QByteArray, bestand);
        QFETCH(QStringList, namen);
        QFETCH(QList<double>, scores);
        QFETCH(QList<double>, niveaus);

        Top10 t = vol();
        const Top10 voor = t;
        QCOMPARE(LeesTabel(bestand, t), namen.size());
        for (int i = 0; i < 10; ++i) {
            const bool gelezen = i < namen.size();
            QCOMPARE(t.Namen[i], gelezen ? namen[i] : voor.Namen[i]);
            QCOMPARE(t.Scores[i], gelezen ? scores[i] : voor.Scores[i]);
            QCOMPARE(t.Niveaus[i], gelezen ? niveaus[i] : voor.Niveaus[i]);
        }
    }

    // Under a German locale "2.5" would mean 25 and 1000 would be written with a group separator.
    // The reader, the writer and Rij must all ignore the default locale.
    void getallenZonderLandinstelling()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Top10 t;
        QCOMPARE(LeesTabel("\"a\",2.5,1.5\r\n\"b\",1000,1\r\n", t), 2);
        QCOMPARE(t.Scores[0], 2.5);
        QCOMPARE(t.Niveaus[0], 1.5);
        QCOMPARE(t.Scores[1], 1000.0);
        QVERIFY(SchrijfTabel(t).startsWith("\"a\",2.5,1.5\r\n\"b\",1000,1\r\n"));
        // Rij takes a 1-based rank, so rank 1 is place 0.
        QVERIFY(Rij(t, 1).endsWith("  2.5    1.5"));
        QVERIFY(Rij(t, 2).endsWith("  1000    1"));
    }

    // The rule these rows pin: a new score goes below all equal scores, enters only when strictly
    // higher than the tenth, and the old tenth drops out. Texts count by their leading number:
    // "12abc" is 12, "2e" is 2, and "" and "x" are 0.
    void plaatsScore_data()
    {
        QTest::addColumn<QList<double>>("voor");
        QTest::addColumn<QString>("scoretekst");
        QTest::addColumn<QString>("niveautekst");
        QTest::addColumn<QStringList>("namenNa");   // "nieuw" is the new entry
        QTest::addColumn<QList<double>>("scoresNa");
        QTest::addColumn<double>("niveauNieuw");

        const QList<double> aflopend{10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
        const QList<double> leeg(10, 0.0);
        const QStringList ongewijzigd{"e1", "e2", "e3", "e4", "e5", "e6", "e7", "e8", "e9", "e10"};
        const QStringList bovenaan{"nieuw", "e1", "e2", "e3", "e4", "e5", "e6", "e7", "e8", "e9"};

        // 8 lands after the two existing 8s at place 3, and the last 0 falls off.
        QTest::newRow("below equal scores")
            << QList<double>{10, 8, 8, 5, 0, 0, 0, 0, 0, 0} << "8" << "2"
            << QStringList{"e1", "e2", "e3", "nieuw", "e4", "e5", "e6", "e7", "e8", "e9"}
            << QList<double>{10, 8, 8, 8, 5, 0, 0, 0, 0, 0} << 2.0;
        // Equal to the tenth (1 against 1) is not enough to enter, so nothing changes.
        QTest::newRow("equal to the tenth") << aflopend << "1" << "2" << ongewijzigd << aflopend << 0.0;
        QTest::newRow("below the tenth") << aflopend << "0" << "2" << ongewijzigd << aflopend << 0.0;
        QTest::newRow("just above the tenth")
            << aflopend << "2" << "1"
            << QStringList{"e1", "e2", "e3", "e4", "e5", "e6", "e7", "e8", "e9", "nieuw"}
            << QList<double>{10, 9, 8, 7, 6, 5, 4, 3, 2, 2} << 1.0;
        QTest::newRow("1 against empty places") << leeg << "1" << "1" << bovenaan
                                                << QList<double>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0} << 1.0;
        QTest::newRow("better than all") << aflopend << "11" << "2" << bovenaan
                                         << QList<double>{11, 10, 9, 8, 7, 6, 5, 4, 3, 2} << 2.0;
        QTest::newRow("leading number of the texts")
            << leeg << "12abc" << "2e" << bovenaan << QList<double>{12, 0, 0, 0, 0, 0, 0, 0, 0, 0}
            << 2.0;
        // The tenth place holds -1, so 0 beats it. The new entry goes below the four existing
        // zeros, into the tenth place.
        QTest::newRow("empty score text is 0, level text without number is 0")
            << QList<double>{5, 4, 3, 2, 1, 0, 0, 0, 0, -1} << "" << "x"
            << QStringList{"e1", "e2", "e3", "e4", "e5", "e6", "e7", "e8", "e9", "nieuw"}
            << QList<double>{5, 4, 3, 2, 1, 0, 0, 0, 0, 0} << 0.0;
        // 0 against a table of zeros is never strictly higher, so nothing changes.
        QTest::newRow("empty score text against empty places")
            << leeg << "" << "1" << ongewijzigd << leeg << 0.0;
    }
    // Every existing entry has level 1, so only the row named "nieuw" can show niveauNieuw.
    void plaatsScore()
    {
        QFETCH(QList<double>, voor);
        QFETCH(QString, scoretekst);
        QFETCH(QString, niveautekst);
        QFETCH(QStringList, namenNa);
        QFETCH(QList<double>, scoresNa);
        QFETCH(double, niveauNieuw);

        Top10 t;
        for (int i = 0; i < 10; ++i) {
            t.Namen[i] = QStringLiteral("e%1").arg(i + 1);
            t.Scores[i] = voor[i];
            t.Niveaus[i] = 1;
        }
        PlaatsScore(t, "nieuw", scoretekst, niveautekst);
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(t.Namen[i], namenNa[i]);
            QCOMPARE(t.Scores[i], scoresNa[i]);
            QCOMPARE(t.Niveaus[i], namenNa[i] == "nieuw" ? niveauNieuw : 1.0);
        }
    }

    // One entry per "op maat" series: rows written "name score level", the
    // places after them empty; the series' own entry is "Noor" unless named.
    void plaatsReeksscore_data()
    {
        QTest::addColumn<QStringList>("voor");
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("niveau");
        QTest::addColumn<QStringList>("na");
        // The value PlaatsReeksscore returns: the 1-based place of the series' row after placing
        // it, or 0 when the table is unchanged.
        QTest::addColumn<int>("rang");

        const QStringList tien{"Ada 30 2", "Bo 27 2", "Cas 24 1", "Dirk 20 1", "Eva 18 1",
                               "Fien 15 1", "Gijs 12 1", "Hanne 9 1", "Ilse 7 1", "Jan 5 1"};
        // 12 goes between Ada's 30 and Bo's 8, at place 2.
        QTest::newRow("new child, room left") << QStringList{"Ada 30 2", "Bo 8 1"} << "Noor" << "12" << "1"
                                              << QStringList{"Ada 30 2", "Noor 12 1", "Bo 8 1"} << 2;
        QTest::newRow("new child, full table, beats the tenth")
            << tien << "Noor" << "6" << "2"
            << QStringList{"Ada 30 2", "Bo 27 2", "Cas 24 1", "Dirk 20 1", "Eva 18 1", "Fien 15 1", "Gijs 12 1",
                           "Hanne 9 1", "Ilse 7 1", "Noor 6 2"}
            << 10;
        // A tie with the tenth place of a full table does not enter, and the return is 0.
        QTest::newRow("new child, full table, equal to the tenth") << tien << "Noor" << "5" << "1" << tien << 0;
        // A tie with another child places the new row below it, as in PlaatsScore.
        QTest::newRow("tie: below the other child")
            << QStringList{"Ada 30 2", "Bo 12 1", "Cas 8 1"} << "Noor" << "12" << "2"
            << QStringList{"Ada 30 2", "Bo 12 1", "Noor 12 2", "Cas 8 1"} << 3;
        // Ilse's own row is taken out of place 9 and put back at place 5, so the table stays full
        // and Jan at place 10 stays.
        QTest::newRow("same child, better: its row moves up, nobody leaves a full table")
            << tien << "Ilse" << "19" << "2"
            << QStringList{"Ada 30 2", "Bo 27 2", "Cas 24 1", "Dirk 20 1", "Ilse 19 2", "Eva 18 1", "Fien 15 1",
                           "Gijs 12 1", "Hanne 9 1", "Jan 5 1"}
            << 5;
        // Names match without regard to case, and the row takes the spelling just given.
        QTest::newRow("same child, other capitals, better")
            << QStringList{"Ada 30 2", "noor 10 1", "Bo 8 1"} << "NOOR" << "11" << "1"
            << QStringList{"Ada 30 2", "NOOR 11 1", "Bo 8 1"} << 2;
        QTest::newRow("same child, equal: its row stays")
            << QStringList{"Ada 30 2", "Noor 10 1", "Bo 8 1"} << "Noor" << "10" << "2"
            << QStringList{"Ada 30 2", "Noor 10 1", "Bo 8 1"} << 0;
        QTest::newRow("same child, worse: its row stays")
            << QStringList{"Ada 30 2", "Noor 10 1", "Bo 8 1"} << "Noor" << "3" << "1"
            << QStringList{"Ada 30 2", "Noor 10 1", "Bo 8 1"} << 0;
        // With several rows for the same child, only its best row (the first found) is replaced.
        // Lower rows from ordinary play stay.
        QTest::newRow("same child, best row replaced, the free mode's lower rows stay")
            << QStringList{"Noor 3 1", "Noor 2 1", "Noor 1 1"} << "Noor" << "7" << "2"
            << QStringList{"Noor 7 2", "Noor 2 1", "Noor 1 1"} << 1;
        // Jan's row moves from place 10 up to place 7; Ilse moves down to place 10.
        QTest::newRow("same child at the tenth place, better")
            << tien << "Jan" << "13" << "1"
            << QStringList{"Ada 30 2", "Bo 27 2", "Cas 24 1", "Dirk 20 1", "Eva 18 1", "Fien 15 1", "Jan 13 1",
                           "Gijs 12 1", "Hanne 9 1", "Ilse 7 1"}
            << 7;
        // A double quote in the given name matches an apostrophe in the table's name, and the row
        // takes the given spelling.
        QTest::newRow("a name the file spells otherwise is the same child")
            << QStringList{"Zoe'y 4 1"} << "Zoe\"y" << "6" << "1" << QStringList{"Zoe\"y 6 1"} << 1;
        // 0 against an empty table beats no empty place, so no row is added.
        QTest::newRow("nothing scored") << QStringList{} << "Noor" << "0" << "1" << QStringList{} << 0;
    }
    void plaatsReeksscore()
    {
        QFETCH(QStringList, voor);
        QFETCH(QString, naam);
        QFETCH(QString, score);
        QFETCH(QString, niveau);
        QFETCH(QStringList, na);
        QFETCH(int, rang);

        // Builds a table from "name score level" strings split on spaces, so names in these rows
        // never hold a space.
        const auto tabel = [](const QStringList& rijen) {
            QVector<Plaats> plaatsen;
            for (const QString& r : rijen) {
                const QStringList d = r.split(' ');
                plaatsen.push_back({d[0], d[1].toDouble(), d[2].toDouble()});
            }
            return tabelVan(plaatsen);
        };
        Top10 t = tabel(voor);
        QCOMPARE(PlaatsReeksscore(t, naam, score, niveau), rang);
        vergelijk(t, tabel(na));
    }

    // A child playing series after series "op maat" keeps one row, and the
    // table keeps everyone else's.
    void reeksNaReeks()
    {
        // Trace: 4 enters below Bo, 8 replaces it, 6 is worse, the first 12 moves above Bo's 9,
        // the second 12 ties and stays, 20 replaces it, 3 is worse. Only one Noor row is left.
        Top10 t = tabelVan({{"Ada", 30, 2}, {"Bo", 9, 1}});
        for (int score : {4, 8, 6, 12, 12, 20, 3}) PlaatsReeksscore(t, "Noor", QString::number(score), "1");
        vergelijk(t, tabelVan({{"Ada", 30, 2}, {"Noor", 20, 1}, {"Bo", 9, 1}}));
    }

    // The answer check's read, place, write after each of three right answers
    // of one series, starting from an empty file.
    void drieGoedeAntwoorden()
    {
        QVERIFY(QDir().mkpath(m_programma + "/Data"));
        // An empty file makes the first read return 0, so the loop starts from the default table.
        QVERIFY(schrijfBytes(pad(), {}));
        Top10 t;
        // PlaatsScore adds a new row for each answer instead of replacing the child's row. Each
        // later score beats the earlier ones, so three rows come out highest first.
        for (const char* punten : {"1", "2", "3"}) {
            LeesScorebestand(pad(), t);
            PlaatsScore(t, "vriendje", punten, "1");
            QVERIFY(BewaarScorebestand(pad(), t));
        }
        QCOMPARE(leesBytes(pad()), QByteArray("\"vriendje\",3,1\r\n"
                                              "\"vriendje\",2,1\r\n"
                                              "\"vriendje\",1,1\r\n")
                                       + legePlaats.repeated(7));
    }

    // Row layout: a 3-character rank prefix ("1. " or "10."), the name padded with spaces to 25
    // characters, two spaces, the score, four spaces, the level. A longer name is not cut; it
    // pushes the numbers right.
    void rij_data()
    {
        QTest::addColumn<int>("rang");
        QTest::addColumn<QString>("naam");
        QTest::addColumn<double>("score");
        QTest::addColumn<double>("niveau");
        QTest::addColumn<QString>("verwacht");

        const QString vijfentwintig = "Abcdefghijklmnopqrstuvwxy";
        const QString dertig = "Abcdefghijklmnopqrstuvwxyz1234";
        QTest::newRow("worked example") << 1 << "vriendje" << 12.0 << 1.0
                                        << "1. vriendje                   12    1";
        QTest::newRow("empty place, rank 1") << 1 << "" << 0.0 << 0.0
                                             << "1. " + QString(27, ' ') + "0    0";
        QTest::newRow("empty place, rank 10") << 10 << "" << 0.0 << 0.0
                                              << "10." + QString(27, ' ') + "0    0";
        QTest::newRow("25 characters, no fill") << 2 << vijfentwintig << 40.0 << 2.0
                                                << "2. " + vijfentwintig + "  40    2";
        QTest::newRow("30 characters, no fill") << 3 << dertig << 40.0 << 2.0
                                                << "3. " + dertig + "  40    2";
        QTest::newRow("fraction and minus from a hand-edited file")
            << 4 << "Mia" << 2.5 << -1.0 << "4. Mia" + QString(22, ' ') + "  2.5    -1";
    }
    // The other places hold vol's values, so Rij must take only its own place. Rijen must give the
    // same text at index rang-1.
    void rij()
    {
        QFETCH(int, rang);
        QFETCH(QString, naam);
        QFETCH(double, score);
        QFETCH(double, niveau);
        QFETCH(QString, verwacht);

        Top10 t = vol();
        t.Namen[rang - 1] = naam;
        t.Scores[rang - 1] = score;
        t.Niveaus[rang - 1] = niveau;
        QCOMPARE(Rij(t, rang), verwacht);
        QCOMPARE(Rijen(t).value(rang - 1), verwacht);
    }

    // Names up to 25 characters start in column 4 and scores in column 31 for
    // every rank, so the list lines up under its headings.
    void kolommen()
    {
        // Index 3 is column 4 and index 30 is column 31. Each length from 0 to 25 is checked at
        // all ten ranks, so the one-digit ranks and rank 10 stay aligned.
        for (int lengte = 0; lengte <= 25; ++lengte) {
            Top10 t;
            for (int i = 0; i < 10; ++i) {
                t.Namen[i] = QString(lengte, QChar('a' + i));
                t.Scores[i] = 12;
                t.Niveaus[i] = 2;
            }
            const QStringList rijen = Rijen(t);
            QCOMPARE(rijen.size(), 10);
            for (int r = 1; r <= 10; ++r) {
                const QString& rij = rijen[r - 1];
                QCOMPARE(rij.mid(3, lengte), t.Namen[r - 1]);
                QCOMPARE(rij.mid(3 + lengte, 30 - 3 - lengte), QString(27 - lengte, ' '));
                QCOMPARE(rij.mid(30), QStringLiteral("12    2"));
            }
        }
    }

    // Twenty double quotes means exactly two per line over ten lines. So the quotes inside the
    // name are not written as double quotes, and the name reads back at the same length, without
    // any double quote.
    void aanhalingstekenInNaam()
    {
        Top10 t = tabelVan({{"Jan \"de Man\"", 5, 1}, {"Mia", 4, 2}});
        const QByteArray bytes = SchrijfTabel(t);
        QCOMPARE(bytes.count('"'), 20);
        QVERIFY(bytes.endsWith("\"Mia\",4,2\r\n" + legePlaats.repeated(8)));

        Top10 terug = vol();
        QCOMPARE(LeesTabel(bytes, terug), 10);
        QVERIFY(!terug.Namen[0].contains('"'));
        QCOMPARE(terug.Namen[0].size(), t.Namen[0].size());
        QVERIFY(terug.Namen[0].startsWith("Jan "));
        QCOMPARE(terug.Scores[0], 5.0);
        QCOMPARE(terug.Niveaus[0], 1.0);
        QCOMPARE(terug.Namen[1], QStringLiteral("Mia"));
    }

    // Names the code page cannot hold are stored by their nearest letters,
    // never with '?'; letters it has stay as they are.
    void tekensBuitenCodetabel_data()
    {
        // The expected value is the byte string written between the quotes for that name.
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QByteArray>("opgeslagen");
        const auto rij = [](const char* titel, const char* naam, const char* bytes) {
            QTest::newRow(titel) << QString::fromUtf8(naam) << QByteArray(bytes);
        };
        rij("L with stroke", "Łukasz", "Lukasz");
        rij("s with cedilla", "Ayşe", "Ayse");
        rij("e with circumflex and tilde", "Nguyễn", "Nguyen");
        rij("dotted capital I, G with breve", "İlkay Ğ", "Ilkay G");
        rij("d with stroke", "Đorđe", "Dorde");
        rij("diaeresis in the code page", "Zoë", "Zo\xEB");
        // A letter followed by a separate combining mark must give the same byte as the single
        // precomposed letter in the row above.
        rij("diaeresis typed as a separate mark", "Zoe\u0308", "Zo\xEB");
        rij("cedilla in the code page", "François", "Fran\xE7ois");
        rij("o with stroke, thorn, ligature", "Søren Þór Œdipe", "S\xF8ren \xDE\xF3r \x8C" "dipe");
        rij("euro sign is in the code page", "€uro", "\x80uro");
        rij("mixed", "Zoë Łukasz", "Zo\xEB Lukasz");
        rij("Greek", "Ωμέγα", "Omega");
        rij("Cyrillic", "Дмитрий Иван", "Dmitrij Ivan");
        rij("Cyrillic hard sign gives no quote", "Съя", "S'a");
        rij("kana", "さくら", "sakura");
        // A character with no letter form is dropped entirely, not replaced.
        rij("emoji has no letters", "Jo\U0001F600", "Jo");
    }
    void tekensBuitenCodetabel()
    {
        QFETCH(QString, naam);
        QFETCH(QByteArray, opgeslagen);
        const QByteArray regel = '"' + opgeslagen + "\",3,1\r\n";
        // A one-entry table writes its line and then nine empty places.
        QCOMPARE(SchrijfTabel(tabelVan({{naam, 3, 1}})), regel + legePlaats.repeated(9));
    }

    // Other scripts: whatever the transcription, plain letters that read back.
    void andereSchriften_data()
    {
        // Only the shape of the result is checked: a line starting with a plain letter and holding
        // only letters, spaces and apostrophes.
        QTest::addColumn<QString>("naam");
        QTest::newRow("Han") << QString::fromUtf8("张伟");
        QTest::newRow("Hangul") << QString::fromUtf8("김민준");
        QTest::newRow("Arabic") << QString::fromUtf8("محمد");
        QTest::newRow("Devanagari") << QString::fromUtf8("अर्जुन");
        QTest::newRow("Hebrew") << QString::fromUtf8("דוד");
        QTest::newRow("Thai") << QString::fromUtf8("ธนา");
    }
    void andereSchriften()
    {
        QFETCH(QString, naam);
        const QByteArray bytes = SchrijfTabel(tabelVan({{naam, 3, 1}}));
        const QByteArray regel = bytes.left(bytes.indexOf("\r\n"));
        static const QRegularExpression latijn(QStringLiteral("^\"[A-Za-z][A-Za-z ']*\",3,1$"));
        QVERIFY2(latijn.match(QString::fromLatin1(regel)).hasMatch(), regel.constData());
        Top10 terug = vol();
        QCOMPARE(LeesTabel(bytes, terug), 10);
        // The name starts at index 1, so indexOf("\",") - 1 is its length. What was written must
        // read back as the same name.
        QCOMPARE(terug.Namen[0].toLatin1(), regel.mid(1, regel.indexOf("\",") - 1));
    }

    void ontbrekendBestand_data()
    {
        QTest::addColumn<bool>("metMap");
        QTest::newRow("Data folder without the file") << true;
        QTest::newRow("no Data folder") << false;
    }
    // Reading a missing file returns 0, leaves the table alone, and creates neither the file nor
    // the Data folder.
    void ontbrekendBestand()
    {
        QFETCH(bool, metMap);
        if (metMap) QVERIFY(QDir().mkpath(m_programma + "/Data"));
        Top10 t = vol();
        const Top10 voor = t;
        QCOMPARE(LeesScorebestand(pad(), t), 0);
        vergelijk(t, voor);
        QVERIFY(!QFileInfo::exists(pad()));
        QCOMPARE(QFileInfo::exists(m_programma + "/Data"), metMap);
    }

    void bewarenMaaktMap()
    {
        const Top10 t = tabelVan({{"vriendje", 12, 1}, {"Mia", 7, 2}});
        QVERIFY(!QFileInfo::exists(m_programma + "/Data"));
        // Data does not exist yet; the save must create it.
        QVERIFY(BewaarScorebestand(pad(), t));

        const QByteArray bytes = leesBytes(pad());
        // Counting CRLF, CR and LF separately and getting ten each means there is no bare CR or LF
        // anywhere.
        QCOMPARE(bytes.count("\r\n"), 10);
        QCOMPARE(bytes.count('\r'), 10);
        QCOMPARE(bytes.count('\n'), 10);
        QVERIFY(bytes.endsWith("\r\n"));
        static const QRegularExpression record(QStringLiteral("^\"[^\"]*\",-?\\d+(\\.\\d+)?,-?\\d+(\\.\\d+)?$"));
        // Dropping the final CRLF first keeps split from giving an empty last piece. Every other
        // piece keeps its CR, which is removed below.
        const QList<QByteArray> regels = bytes.chopped(2).split('\n');
        for (const QByteArray& regel : regels) {
            const QByteArray zonderCr = regel.endsWith('\r') ? regel.chopped(1) : regel;
            QVERIFY2(record.match(QString::fromLatin1(zonderCr)).hasMatch(), regel.constData());
        }

        Top10 terug = vol();
        QCOMPARE(LeesScorebestand(pad(), terug), 10);
        vergelijk(terug, t);
    }

    void bewarenMislukt_data()
    {
        QTest::addColumn<QString>("geval");
        QTest::newRow("Data is a file") << "Data is a file";
        QTest::newRow("score path is a folder") << "score path is a folder";
        QTest::newRow("size limit halfway") << "size limit halfway";
    }
    // Each case makes the save fail differently. Afterwards the path in blijft and the Data
    // listing must be as before, so a failed save leaves no temporary file behind.
    void bewarenMislukt()
    {
        // Permissions do not stop root, so each case fails for another reason.
        QFETCH(QString, geval);
        const Top10 oud = tabelVan({{"oud", 9, 1}});
        const Top10 nieuw = tabelVan({{"nieuw", 20, 2}, {"ook nieuw", 10, 2}});
        QString blijft;   // what must come out of it unchanged
        if (geval == "Data is a file") {
            blijft = m_programma + "/Data";
            QVERIFY(schrijfBytes(blijft, "geen map"));
        } else if (geval == "score path is a folder") {
            blijft = pad();
            QVERIFY(QDir().mkpath(pad()));
        } else {
            blijft = pad();
            QVERIFY(BewaarScorebestand(pad(), oud));
        }
        // In the folder case there is no file content to compare; the folder must stay empty
        // instead.
        const QByteArray inhoudVoor = QFileInfo(blijft).isDir() ? QByteArray() : leesBytes(blijft);
        const QStringList mapVoor = QDir(m_programma + "/Data").entryList(QDir::NoDotAndDotDot | QDir::AllEntries);

        bool gelukt = true;
        if (geval == "size limit halfway") {
            // Files may grow to 40 bytes only: the new table gets half written.
            rlimit oudeGrens{};
            QCOMPARE(getrlimit(RLIMIT_FSIZE, &oudeGrens), 0);
            rlimit grens = oudeGrens;
            // The new table is longer than 40 bytes, so the write is cut off partway through the
            // data.
            grens.rlim_cur = 40;
            // Exceeding the file size limit raises SIGXFSZ, which by default ends the process.
            // With it ignored, the write fails with an error and the save can report false.
            const auto oudSignaal = std::signal(SIGXFSZ, SIG_IGN);
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &grens), 0);
            gelukt = BewaarScorebestand(pad(), nieuw);
            // The limit and handler are restored at once, so later saves and test output are not
            // limited.
            setrlimit(RLIMIT_FSIZE, &oudeGrens);
            std::signal(SIGXFSZ, oudSignaal);
        } else {
            gelukt = BewaarScorebestand(pad(), nieuw);
        }
        QVERIFY(!gelukt);

        if (QFileInfo(blijft).isDir()) {
            QVERIFY(QDir(blijft).isEmpty());
        } else {
            QCOMPARE(leesBytes(blijft), inhoudVoor);
        }
        // No half-written leftovers beside it.
        QCOMPARE(QDir(m_programma + "/Data").entryList(QDir::NoDotAndDotDot | QDir::AllEntries), mapVoor);

        Top10 t = vol();
        const int gelezen = LeesScorebestand(pad(), t);
        // After the cut-off save, the old file still reads as the whole old table. In the other
        // cases there is no readable file, so the read returns 0.
        if (geval == "size limit halfway") {
            QCOMPARE(gelezen, 10);
            vergelijk(t, oud);
        } else {
            QCOMPARE(gelezen, 0);
        }
    }

    // A reader looking while the table is saved again and again only ever
    // sees one whole table or the other, never an empty or half file.
    void vervangenInEenKeer()
    {
        // b is much longer than a, so a partially written or truncated file matches neither byte
        // string.
        const Top10 a = tabelVan({{"a", 1, 1}});
        const Top10 b = tabelVan({{"een veel langere naam", 123456, 2}, {"nog een", 99, 1},
                                  {"en nog een", 98, 1}});
        const QByteArray bytesA = SchrijfTabel(a), bytesB = SchrijfTabel(b);
        QVERIFY(BewaarScorebestand(pad(), a));

        std::atomic<bool> klaar{false}, kapot{false};
        std::atomic<int> lezingen{0};
        QByteArray fout;
        // An open failure counts as a broken read too ("<weg>"), so a save may never leave a
        // moment with no file at the path.
        std::thread lezer([&] {
            while (!klaar) {
                QFile f(pad());
                const QByteArray gezien = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<weg>");
                if (gezien != bytesA && gezien != bytesB) {
                    fout = gezien;
                    kapot = true;
                    return;
                }
                ++lezingen;
            }
        });
        bool bewaard = true;
        // Alternates b and a for up to 400 saves, and stops as soon as a save fails or the reader
        // has seen a bad file.
        for (int k = 0; k < 400 && bewaard && !kapot; ++k) bewaard = BewaarScorebestand(pad(), k % 2 ? a : b);
        klaar = true;
        lezer.join();
        QVERIFY(bewaard);
        QVERIFY2(!kapot, ("seen: \"" + fout + "\"").constData());
        // Makes sure the reader ran at least once during the saves, or the check above proves
        // nothing.
        QVERIFY(lezingen > 0);
    }

    // Two processes run the read, place, write loop on one file at the same
    // time, one with the even scores 2..80, the other with the odd 1..79.
    // Without the slot both can read the same table, and the later write
    // drops the entry of the earlier one; a high score lost that way is
    // missing from the end result. The slot makes each loop step whole, so
    // the file must end with exactly the ten highest scores.
    void tweeSpelersTegelijk()
    {
        QProcess a, b;
        // Both processes wait until this moment, 300 ms ahead, so both are started before their
        // loops begin.
        const qint64 start = QDateTime::currentMSecsSinceEpoch() + 300;
        int eerste = 2;
        for (QProcess* p : {&a, &b}) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(SchrijverVar, QStringLiteral("%1;%2;%3").arg(pad()).arg(eerste).arg(start));
            p->setProcessEnvironment(env);
            p->setProcessChannelMode(QProcess::ForwardedChannels);
            // Runs this same executable; main sees SchrijverVar and runs schrijver.
            p->start(QCoreApplication::applicationFilePath(), {});
            eerste = 1;
        }
        for (QProcess* p : {&a, &b}) {
            // Each process makes up to 40 saves, and each may wait up to a minute for the slot, so
            // the wait is generous.
            QVERIFY(p->waitForFinished(120000));
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QCOMPARE(p->exitCode(), 0);
        }

        Top10 t;
        QCOMPARE(LeesScorebestand(pad(), t), 10);
        for (int i = 0; i < 10; ++i) {
            // The ten highest of 1..80 are 80 down to 71, alternating between the two processes.
            // Losing an entry from either process would show here.
            QCOMPARE(t.Scores[i], double(80 - i));
            QCOMPARE(t.Namen[i], QStringLiteral("speler%1").arg(80 - i));
        }
        QCOMPARE(leesBytes(pad()).count("\r\n"), 10);
    }
};

// Two modes: with SchrijverVar set, this process is one of tweeSpelersTegelijk's writers;
// otherwise it runs the TestTop10 tests.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(SchrijverVar)) {
        QCoreApplication app(argc, argv);
        const QStringList delen = qEnvironmentVariable(SchrijverVar).split(';');
        // 3 marks a malformed variable, apart from schrijver's 2 for a failed save.
        if (delen.size() != 3) return 3;
        // Both start together, so their loops overlap.
        const qint64 start = delen[2].toLongLong();
        while (QDateTime::currentMSecsSinceEpoch() < start) QThread::msleep(5);
        const int eerste = delen[1].toInt();
        // The seed comes from the first score, so the two processes shuffle differently, and each
        // shuffles the same way every run.
        return schrijver(delen[0], eerste, quint32(eerste * 7919 + 17));
    }
    // Test mode: a plain main instead of QTEST_MAIN, so the writer branch above can run first.
    QCoreApplication app(argc, argv);
    TestTop10 test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_top10.moc"
