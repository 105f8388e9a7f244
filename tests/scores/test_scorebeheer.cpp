// The one owner of the score file during a run: what it does when another
// copy holds the file too long, when saving fails or has no place, and with
// names far longer than the file keeps.
#include "platform/bestanden.h"
#include "platform/scripted.h"
#include "scores/Scorebeheer.h"
#include "scores/Top10.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray tienSpelers()
{
    QByteArray bytes;
    for (int i = 0; i < 10; ++i) bytes += QStringLiteral("\"speler%1\",%2,1\r\n").arg(i).arg(100 - i).toLatin1();
    return bytes;
}

QStringList namen(const Top10& t)
{
    return QStringList(t.Namen.begin(), t.Namen.end());
}

} // namespace

class TestScorebeheer : public QObject {
    Q_OBJECT

    QTemporaryDir m_map;
    FixedPaths paden;

private slots:
    void init()
    {
        const QString map = m_map.filePath(QString::fromLatin1(QTest::currentTestFunction()));
        QDir(map).removeRecursively();
        QVERIFY(QDir().mkpath(map + "/Data"));
        paden.program = map;
        paden.scores = map + "/Data/scores1.dat";
    }

    // A pasted name of 20,000 characters is cut to what a read takes, so the
    // nine entries below it stay in the file and in the list.
    void langeNaam()
    {
        QVERIFY(schrijfBytes(paden.scores, tienSpelers()));
        Scorebeheer beheer(paden);
        QSignalSpy rijen(&beheer, &Scorebeheer::RijenGewijzigd);
        const QString naam(20000, QLatin1Char('x'));
        beheer.Inschrijven(naam, "500", "2");

        Top10 terug;
        QCOMPARE(LeesScorebestand(paden.scores, terug), 10);
        QCOMPARE(terug.Namen[0], QString(MaxNaam, 'x'));
        QCOMPARE(terug.Scores[0], 500.0);
        QCOMPARE(terug.Niveaus[0], 2.0);
        for (int i = 1; i < 10; ++i) {
            QCOMPARE(terug.Namen[i], QStringLiteral("speler%1").arg(i - 1));
            QCOMPARE(terug.Scores[i], 100.0 - (i - 1));
        }
        QCOMPARE(namen(beheer.Tabel()), namen(terug));
        QCOMPARE(rijen.size(), 1);
        QCOMPARE(rijen.last().at(0).toStringList(), Rijen(terug));
        QVERIFY(leesBytes(paden.scores).size() < MaxBestand);
    }

    // Two copies on one file, the first one's save so slow that the second
    // gives up waiting for the lock. The second keeps its score, shows it,
    // and saves it with its next one; over three rounds nothing of either
    // child is lost.
    void tragerBewarenVanEenAndereKopie()
    {
        Scorebeheer a(paden), b(paden);
        b.Wachttijd = 100;   // keeps the test short; the game waits a second
        int ronde = 0;
        a.Bewaar = [&](const QString& pad, const Top10& tabel, QString* fout) {
            // While A holds the lock with its save under way, B's child answers right.
            b.Inschrijven("Bob", QString::number(2 * ronde + 1), "1");
            return BewaarScorebestand(pad, tabel, fout);
        };
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("scores konden niet bewaard worden in .*bezet"));
        for (ronde = 0; ronde < 3; ++ronde) {
            a.Inschrijven("Ann", QString::number(2 * ronde + 2), "1");
            QCOMPARE(b.AantalOnbewaard(), ronde + 1);
            // B's list shows its own scores all the same.
            QVERIFY(namen(b.Tabel()).count("Bob") == ronde + 1);
        }
        QVERIFY(!leesBytes(paden.scores).contains("Bob"));

        a.Bewaar = BewaarScorebestand;
        b.Inschrijven("Bob", "7", "1");
        QCOMPARE(b.AantalOnbewaard(), 0);
        Top10 terug;
        LeesScorebestand(paden.scores, terug);
        QCOMPARE(namen(terug).mid(0, 7), (QStringList{"Bob", "Ann", "Bob", "Ann", "Bob", "Ann", "Bob"}));
        for (int i = 0; i < 7; ++i) QCOMPARE(terug.Scores[i], 7.0 - i);
    }

    // Kept scores are the ten best of the run, not the last ten: a second,
    // shorter series must not push out the first one's higher scores.
    void bewaartDeBesteTien()
    {
        Scorebeheer beheer(paden);
        beheer.Bewaar = [](const QString&, const Top10&, QString* fout) {
            *fout = "schijf vol";
            return false;
        };
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("scores konden niet bewaard worden in .*schijf vol"));
        for (int punten = 1; punten <= 30; ++punten) beheer.Inschrijven("Lotte", QString::number(punten), "1");
        for (int punten = 1; punten <= 5; ++punten) beheer.Inschrijven("Lotte", QString::number(punten), "1");
        QCOMPARE(beheer.AantalOnbewaard(), 10);
        for (int i = 0; i < 10; ++i) QCOMPARE(beheer.Tabel().Scores[i], 30.0 - i);

        // At the closing the disk has room again.
        beheer.Bewaar = BewaarScorebestand;
        QVERIFY(beheer.Bijwerken(1000));
        Top10 terug;
        QCOMPARE(LeesScorebestand(paden.scores, terug), 10);
        for (int i = 0; i < 10; ++i) QCOMPARE(terug.Scores[i], 30.0 - i);
    }

    // Series' totals kept from a failed save are placed again by their own
    // rule: the child still has one row, the better total, when the save works,
    // also when it goes to another file at the end.
    void reeksenBewaardNaEenFout()
    {
        QVERIFY(schrijfBytes(paden.scores, "\"Ada\",30,2\r\n\"Bo\",5,1\r\n"));
        Scorebeheer beheer(paden);
        beheer.Bewaar = [](const QString&, const Top10&, QString* fout) {
            *fout = "schijf vol";
            return false;
        };
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("scores konden niet bewaard worden in .*schijf vol"));
        QCOMPARE(beheer.InschrijvenReeks("Noor", "8", "1"), 2);
        QCOMPARE(beheer.InschrijvenReeks("NOOR", "12", "2"), 2);
        QCOMPARE(beheer.InschrijvenReeks("Noor", "4", "1"), 0);
        QCOMPARE(namen(beheer.Tabel()).mid(0, 4), (QStringList{"Ada", "NOOR", "Bo", ""}));

        // The end: the player's own folder takes them.
        beheer.Bewaar = BewaarScorebestand;
        QVERIFY(QDir().mkpath(paden.program + "/elders"));
        const QString elders = paden.program + "/elders/scores1.dat";
        QVERIFY(beheer.BewaarIn(elders));
        Top10 daar;
        QCOMPARE(LeesScorebestand(elders, daar), 10);
        QCOMPARE(namen(daar).mid(0, 4), (QStringList{"Ada", "NOOR", "Bo", ""}));
        QCOMPARE(daar.Scores[1], 12.0);
        QCOMPARE(daar.Niveaus[1], 2.0);
    }

    // No folder for the scores at all (an account without a home): the run
    // keeps them in its list, reads start from the installed table, and
    // nothing is written anywhere.
    void geenScoremap()
    {
        QVERIFY(schrijfBytes(paden.installedScoreFile(), "\"Juf\",9,2\r\n"));
        paden.scores.clear();
        FixedPaths zonder;
        zonder.program = paden.program;
        struct GeenMap : FixedPaths {
            QString scoreFile() const override { return {}; }
        } geen;
        geen.program = paden.program;
        Scorebeheer beheer(geen);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("scores konden niet bewaard worden in -: "));
        beheer.Inschrijven("Lotte", "3", "1");
        QCOMPARE(namen(beheer.Tabel()).mid(0, 2), (QStringList{"Juf", "Lotte"}));
        QCOMPARE(beheer.AantalOnbewaard(), 1);
        QCOMPARE(QDir(paden.program + "/Data").entryList(QDir::Files), QStringList{"scores1.dat"});
        QCOMPARE(leesBytes(paden.installedScoreFile()), QByteArray("\"Juf\",9,2\r\n"));
    }
};

QTEST_MAIN(TestScorebeheer)
#include "test_scorebeheer.moc"
