// The score file as anybody who can write the Data folder may leave it:
// huge, endless, a pipe, a link, a broken lock, numbers and names that
// would not survive a save, and whatever random damage does to it.
#include "platform/bestanden.h"
#include "platform/meting.h"
#include "platform/scripted.h"
#include "scores/Scorebeheer.h"
#include "scores/Scoreslot.h"
#include "scores/Top10.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <cfloat>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file of `grootte` bytes, made of `blok` over and over.
bool schrijfGroot(const QString& pad, const QByteArray& begin, qint64 grootte, char vulling)
{
    QFile f(pad);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(begin) != begin.size()) return false;
    const QByteArray blok(1 << 20, vulling);
    for (qint64 rest = grootte - begin.size(); rest > 0; rest -= blok.size())
        if (f.write(blok.constData(), std::min<qint64>(rest, blok.size())) < 0) return false;
    return true;
}

long pieKiB()
{
    rusage gebruik{};
    getrusage(RUSAGE_SELF, &gebruik);
    return gebruik.ru_maxrss;
}

// The whole update after a right answer, as the game runs it; true when
// the score reached the file.
bool juistAntwoord(const QString& pad, const QString& naam, int punten)
{
    FixedPaths paden;
    paden.scores = pad;
    Scorebeheer beheer(paden);
    beheer.Inschrijven(naam, QString::number(punten), QStringLiteral("1"));
    return beheer.AantalOnbewaard() == 0;
}

bool tienRecords(const QByteArray& bytes)
{
    static const QRegularExpression record(QStringLiteral("^\"[^\"\\r\\n]*\",-?\\d+(\\.\\d+)?,-?\\d+(\\.\\d+)?\\r$"));
    const QList<QByteArray> regels = bytes.split('\n');
    if (regels.size() != 11 || !regels.last().isEmpty()) return false;
    for (int i = 0; i < 10; ++i)
        if (!record.match(QString::fromLatin1(regels[i])).hasMatch()) return false;
    return true;
}

} // namespace

class TestVreemdeBestanden : public QObject {
    Q_OBJECT

    QTemporaryDir m_map;
    QString m_data;
    QString pad() const { return m_data + QStringLiteral("/scores1.dat"); }

private slots:
    void init()
    {
        m_data = m_map.filePath(QString::fromLatin1(QTest::currentTestFunction()) + "/"
                                + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_') + "/Data");
        QDir(m_data).removeRecursively();
        QVERIFY(QDir().mkpath(m_data));
    }

    // Nothing in the score file's place may freeze the game or eat memory:
    // the read takes its first few KB of a regular file, or nothing.
    void begrensdLezen_data()
    {
        QTest::addColumn<QString>("soort");
        QTest::addColumn<int>("records");    // what the read finds
        QTest::addColumn<bool>("bewaard");   // whether a save can then replace it
        QTest::newRow("1 GB of nothing") << "sparse" << 1 << true;
        QTest::newRow("200 MB without comma, quote or line end") << "no delimiters" << 1 << true;
        QTest::newRow("one field of 20 MB") << "long field" << 2 << true;
        QTest::newRow("named pipe") << "fifo" << 0 << true;
        QTest::newRow("link to /dev/zero") << "dev zero" << 0 << true;
        QTest::newRow("a folder") << "folder" << 0 << false;
    }
    void begrensdLezen()
    {
        QFETCH(QString, soort);
        QFETCH(int, records);
        QFETCH(bool, bewaard);
        if (soort == "sparse") {
            QFile f(pad());
            QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(qint64(1) << 30));
        }
        if (soort == "no delimiters") QVERIFY(schrijfGroot(pad(), {}, 200 << 20, 'x'));
        if (soort == "long field") QVERIFY(schrijfGroot(pad(), "\"Mia\",3,1\r\n\"", 20 << 20, 'n'));
        if (soort == "fifo") QCOMPARE(::mkfifo(QFile::encodeName(pad()).constData(), 0644), 0);
        if (soort == "dev zero") QVERIFY(QFile::link("/dev/zero", pad()));
        if (soort == "folder") QVERIFY(QDir().mkpath(pad()));

        const long pieVoor = pieKiB();
        const double processorVoor = processorSeconden();
        const auto gelezenVoor = gelezenBytes();
        Top10 t;
        QCOMPARE(LeesScorebestand(pad(), t), records);
        // At most MaxBestand bytes (and those of the counter itself).
        const auto gelezenNa = gelezenBytes();
        if (gelezenVoor && gelezenNa)
            QVERIFY2(*gelezenNa - *gelezenVoor <= MaxBestand + 4096, qPrintable(QString::number(*gelezenNa - *gelezenVoor) + " bytes"));
        for (int i = 0; i < 10; ++i) QVERIFY(t.Namen[i].size() <= MaxNaam);
        if (soort == "long field") QCOMPARE(t.Namen[1], QString(MaxNaam, 'n'));

        // The update after a right answer reads as little again, and the odd
        // file becomes a table.
        QCOMPARE(juistAntwoord(pad(), "Lotte", 5), bewaard);
        const auto gelezenBijwerken = gelezenBytes();
        if (gelezenNa && gelezenBijwerken)
            QVERIFY2(*gelezenBijwerken - *gelezenNa <= 2 * MaxBestand + 4096,
                     qPrintable(QString::number(*gelezenBijwerken - *gelezenNa) + " bytes"));
        // A guard against a hang only; it all takes milliseconds of processor time.
        const double processor = processorSeconden() - processorVoor;
        QVERIFY2(processor < 5, qPrintable(QString::number(processor) + " s of processor time"));
        QVERIFY2(pieKiB() - pieVoor < 16 * 1024, qPrintable(QString::number(pieKiB() - pieVoor) + " KiB"));
        if (bewaard) {
            const QByteArray nu = leesBytes(pad());
            QVERIFY2(tienRecords(nu), nu.left(200).constData());
            QVERIFY(nu.contains("\"Lotte\",5,1\r\n"));
            QVERIFY(!QFileInfo(pad()).isSymLink());
        }
    }

    // A link planted in a writable Data folder must not let a save write
    // somewhere else, nor a read look outside the folder.
    void geplanteLink_data()
    {
        QTest::addColumn<bool>("binnenMap");
        QTest::newRow("link out of Data") << false;
        QTest::newRow("link within Data") << true;
    }
    void geplanteLink()
    {
        QFETCH(bool, binnenMap);
        const QString doel = binnenMap ? m_data + "/ander.dat" : m_data + "/../ander.dat";
        QByteArray geheim;
        for (int i = 0; i < 10; ++i) geheim += "\"geheim\",50,2\r\n";
        QVERIFY(schrijfBytes(doel, geheim));
        QVERIFY(QFile::link(binnenMap ? QString("ander.dat") : QString("../ander.dat"), pad()));

        Top10 t;
        QCOMPARE(LeesScorebestand(pad(), t), binnenMap ? 10 : 0);
        QCOMPARE(t.Namen[0], binnenMap ? QString("geheim") : QString());

        QVERIFY(juistAntwoord(pad(), "Lotte", 60));
        QCOMPARE(leesBytes(doel), geheim);
        QVERIFY(!QFileInfo(pad()).isSymLink());
        QVERIFY(QFileInfo(pad()).isFile());
        const QByteArray nu = leesBytes(pad());
        QVERIFY(tienRecords(nu));
        QVERIFY(nu.startsWith("\"Lotte\",60,1\r\n"));
        // Nothing was made outside the folder but the planted target itself.
        QCOMPARE(QDir(m_data + "/..").entryList(QDir::Files), binnenMap ? QStringList{} : QStringList{"ander.dat"});
    }

    // Every number the reader accepts is written back as plain decimal text
    // that reads back to the same value.
    void getallenHeenEnTerug_data()
    {
        QTest::addColumn<QByteArray>("gelezen");
        QTest::addColumn<QByteArray>("geschreven");
        QTest::newRow("whole") << QByteArray("12") << QByteArray("12");
        QTest::newRow("negative") << QByteArray("-3") << QByteArray("-3");
        QTest::newRow("fraction") << QByteArray("2.5") << QByteArray("2.5");
        QTest::newRow("twenty nines") << QByteArray("99999999999999999999") << QByteArray("100000000000000000000");
        QTest::newRow("tiny") << QByteArray("0.0000001") << QByteArray("0.0000001");
        QTest::newRow("beyond 2^53") << QByteArray("9007199254740993") << QByteArray("9007199254740992");
        QTest::newRow("a third") << QByteArray("0.333333333333333314829616256247") << QByteArray("0.3333333333333333");
        QTest::newRow("largest double") << QByteArray("179769313486231570000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000")
                                        << QByteArray();
        QTest::newRow("smallest double") << ("0." + QByteArray(323, '0') + "5") << QByteArray();
        QTest::newRow("too large to hold") << ("1" + QByteArray(399, '0')) << QByteArray("0");
    }
    void getallenHeenEnTerug()
    {
        QFETCH(QByteArray, gelezen);
        QFETCH(QByteArray, geschreven);
        Top10 t;
        QCOMPARE(LeesTabel("\"a\"," + gelezen + "," + gelezen + "\r\n", t), 1);
        const QByteArray bytes = SchrijfTabel(t);
        const QByteArray regel = bytes.left(bytes.indexOf('\r'));
        const QByteArray getal = regel.mid(4, regel.indexOf(',', 4) - 4);
        QVERIFY2(!getal.contains('e') && !getal.contains('E'), getal.constData());
        if (!geschreven.isEmpty()) QCOMPARE(getal, geschreven);
        Top10 terug;
        QCOMPARE(LeesTabel(bytes, terug), 10);
        QCOMPARE(terug.Scores[0], t.Scores[0]);
        QCOMPARE(terug.Niveaus[0], t.Niveaus[0]);
        QCOMPARE(SchrijfTabel(terug), bytes);
    }

    // A name with a line break would split its record and the file would
    // no longer hold ten; a broken quote must not swallow the next line.
    void namenHoudenTienRegels_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("bewaard");
        QTest::newRow("CR LF") << "Ann\r\nBob" << "Ann  Bob";
        QTest::newRow("LF") << "Ann\nBob" << "Ann Bob";
        QTest::newRow("tab") << "Ann\tBob" << "Ann Bob";
        QTest::newRow("other controls") << QString("A\x01\x1b" "B\x7f") << "A  B ";
        QTest::newRow("quote") << "Ann \"Bob\"" << "Ann 'Bob'";
    }
    void namenHoudenTienRegels()
    {
        QFETCH(QString, naam);
        QFETCH(QString, bewaard);
        Top10 t;
        PlaatsScore(t, naam, "4", "1");
        QVERIFY(BewaarScorebestand(pad(), t));
        const QByteArray bytes = leesBytes(pad());
        QVERIFY2(tienRecords(bytes), bytes.constData());
        Top10 terug;
        QCOMPARE(LeesScorebestand(pad(), terug), 10);
        QCOMPARE(terug.Namen[0], bewaard);
        QCOMPARE(terug.Scores[0], 4.0);
    }

    void openAanhalingsteken()
    {
        Top10 t;
        QCOMPARE(LeesTabel("\"Ann,5,1\r\n\"Bob\",3,1\r\n", t), 2);
        QCOMPARE(t.Namen[0], QString("Ann,5,1"));
        QCOMPARE(t.Scores[0], 0.0);
        QCOMPARE(t.Namen[1], QString("Bob"));
        QCOMPARE(t.Scores[1], 3.0);
        QCOMPARE(t.Niveaus[1], 1.0);
        QVERIFY(tienRecords(SchrijfTabel(t)));
    }

    // The lock is taken when it is free or left by a copy that is gone;
    // one that another copy holds is waited for, and a path that can never
    // be a lock is not waited for at all (the wait here is a minute, so a
    // wait shows as a hang).
    void slot_data()
    {
        QTest::addColumn<QString>("soort");
        QTest::addColumn<bool>("genomen");
        QTest::addColumn<bool>("wacht");    // another copy may still let go of it
        QTest::newRow("free") << "none" << true << false;
        QTest::newRow("a folder") << "folder" << false << false;
        QTest::newRow("a link") << "link" << false << false;
        QTest::newRow("its process is gone") << "dead process" << true << false;
        QTest::newRow("old, from another machine") << "old foreign" << true << false;
        QTest::newRow("fresh, from another machine") << "fresh foreign" << false << true;
        QTest::newRow("empty, being made") << "empty" << false << true;
        QTest::newRow("empty, left by a killed copy") << "empty old" << true << false;
    }
    void slot()
    {
        QFETCH(QString, soort);
        QFETCH(bool, genomen);
        QFETCH(bool, wacht);
        const QString slotpad = pad() + ".lock";
        const auto slotinhoud = [](qint64 pid, const QString& machine) {
            return QStringLiteral("%1\nzolvander\n%2\n").arg(pid).arg(machine).toUtf8();
        };
        const auto verouder = [&](int seconden) {
            QFile f(slotpad);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-seconden), QFileDevice::FileModificationTime));
        };
        if (soort == "folder") QVERIFY(QDir().mkpath(slotpad));
        if (soort == "link") QVERIFY(QFile::link(m_data + "/elders", slotpad));
        if (soort == "dead process") {
            QProcess kort;
            kort.start("true");
            QVERIFY(kort.waitForStarted());
            const qint64 pid = kort.processId();
            QVERIFY(kort.waitForFinished());
            QVERIFY(schrijfBytes(slotpad, slotinhoud(pid, QSysInfo::machineHostName())));
        }
        if (soort.endsWith("foreign")) QVERIFY(schrijfBytes(slotpad, slotinhoud(4242, "andere-machine")));
        if (soort == "old foreign") verouder(3600);
        if (soort.startsWith("empty")) QVERIFY(schrijfBytes(slotpad, {}));
        if (soort == "empty old") verouder(5);

        for (int keer = 0; keer < 2; ++keer) {
            QElapsedTimer klok;
            klok.start();
            Scoreslot s(pad(), wacht ? 200 : 60000);
            // A stale lock, once replaced by ours and released, is gone.
            QCOMPARE(s.vast(), genomen);
            QVERIFY2(klok.elapsed() < 10000, qPrintable(QString::number(klok.elapsed()) + " ms"));
        }
        QVERIFY(!QFileInfo::exists(m_data + "/elders"));
    }

    // Temporary files of saves cut off by a crash are cleaned at the next
    // save once they are old; fresh ones may belong to another copy, and
    // files that a person put beside the table are never touched.
    void oudeTijdelijkeBestanden()
    {
        const auto maak = [&](const QString& naam, int leeftijd) {
            QFile f(m_data + "/" + naam);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("half");
            QVERIFY(f.flush());
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-leeftijd), QFileDevice::FileModificationTime));
        };
        maak("scores1.dat.zolvander-tmp-Ab12Cd", 3600);
        maak("scores1.dat.zolvander-tmp-x9Y8z7", 600);
        maak("scores1.dat.zolvander-tmp-vers12", 5);
        const QStringList vanMensen{"scores1.dat.backup", "scores1.dat.bewaar", "scores1.dat.kopie1",
                                    "scores1.dat.Ab12Cd", "scores1.dat.bak"};
        for (const QString& naam : vanMensen) maak(naam, 3600 * 24);
        maak("ander.dat.zolvander-tmp-Ab12Cd", 3600);
        QVERIFY(juistAntwoord(pad(), "Lotte", 2));
        QStringList over = QDir(m_data).entryList(QDir::Files);
        QStringList verwacht = vanMensen
            + QStringList{"ander.dat.zolvander-tmp-Ab12Cd", "scores1.dat", "scores1.dat.zolvander-tmp-vers12"};
        over.sort();
        verwacht.sort();
        QCOMPARE(over, verwacht);
    }

    // Random damage to written tables: the reader never takes more than ten
    // records or over-long fields, and what it read saves as ten whole
    // records that read back the same. ZOLVANDER_FUZZ_SECONDS runs it longer.
    void willekeurigeSchade()
    {
        const int seconden = qEnvironmentVariableIntValue("ZOLVANDER_FUZZ_SECONDS");
        const quint32 zaad = QRandomGenerator::system()->generate();
        QRandomGenerator kans(zaad);
        Top10 basis;
        for (int i = 0; i < 10; ++i) PlaatsScore(basis, QStringLiteral("speler %1, \"x\"").arg(i), QString::number(i * 7 + 1), "2");
        const QByteArray goed = SchrijfTabel(basis);
        const QByteArray stukjes[] = {"\"", ",", "\r", "\n", "\r\n", " ", "\t", "-", ".", "9", "1e5", "\xe9", QByteArray(1, '\0'),
                                      QByteArray(300, '9'), "0." + QByteArray(330, '0') + "1", QByteArray(600, 'a')};
        QElapsedTimer klok;
        klok.start();
        qint64 rondes = 0;
        while (rondes < 20000 || klok.elapsed() < seconden * 1000LL) {
            ++rondes;
            QByteArray b = goed;
            for (int n = kans.bounded(1, 8); n > 0; --n) {
                const qsizetype plek = kans.bounded(b.size() + 1);
                switch (kans.bounded(4)) {
                case 0: b.insert(plek, stukjes[kans.bounded(int(std::size(stukjes)))]); break;
                case 1: b.remove(plek, kans.bounded(1, 20)); break;
                case 2: if (plek < b.size()) b[plek] = char(kans.bounded(256)); break;
                case 3: b = b.left(plek); break;
                }
            }
            Top10 t;
            const int gelezen = LeesTabel(b, t);
            const QByteArray geschreven = SchrijfTabel(t);
            Top10 terug;
            const bool goedGelezen = gelezen >= 0 && gelezen <= 10 && LeesTabel(geschreven, terug) == 10
                && SchrijfTabel(terug) == geschreven && tienRecords(geschreven);
            bool kort = true;
            for (int i = 0; i < 10; ++i) kort = kort && t.Namen[i].size() <= MaxNaam;
            if (!goedGelezen || !kort)
                QFAIL(qPrintable(QStringLiteral("seed %1, round %2, input %3").arg(zaad).arg(rondes).arg(QString::fromLatin1(b.toPercentEncoding()))));
        }
        qInfo("%lld damaged tables read and saved again", rondes);
    }
};

QTEST_GUILESS_MAIN(TestVreemdeBestanden)
#include "test_vreemdebestanden.moc"
