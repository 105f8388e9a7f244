// Every judged answer recorded, in a real SQLite file: a series played
// through the game's own start-up, a process killed in the middle of a
// series, answers that wait while the database cannot be written.
#include "platform/qtplatform.h"
#include "platform/scripted.h"
#include "toolkit/widgets.h"
#include "practice/frmZolvander.h"
#include "progress/Voortgangsopslag.h"
#include "progress/Voortgangsrecorder.h"
#include "progress/voortgangtest.h"
#include "shell/Toepassing.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <sys/stat.h>

// Each slot makes its own QTemporaryDir, so no test meets another's database; results are read
// straight from the SQLite file with rijenIn and waardeIn, not through the recorder.
class TestVoortgangsrecorder : public QObject {
    Q_OBJECT

private slots:
    // Plays eight answers of a level-2 series through Toepassing::Opstart, with a scripted
    // platform whose queued input supplies the child's name, then checks every stored column
    // against what the window showed.
    void eenReeks()
    {
        QTemporaryDir map;
        const QString db = map.filePath("voortgang.sqlite");
        ScriptedPlatform sp;
        // The program folder is the temporary dir, and the test expects voortgang.sqlite to appear
        // there.
        sp.paths.program = map.path();
        sp.paths.scores = map.filePath("scores1.dat");
        // Accent, emoji and a typographic quote, so the name must round-trip through SQLite
        // unchanged.
        const QString naam = QStringLiteral("Zoë 😀 ‘t Kind");
        sp.dialogs.inputs.enqueue(naam);
        Toepassing app(sp.platform);
        Foutregels fouten;
        const QDateTime begin = QDateTime::currentDateTime();
        app.Opstart();
        frmZolvander* f = app.hoofd;
        QVERIFY(!QFileInfo::exists(db));   // nothing before the first answer

        f->opt1000->click();
        f->opt2->click();
        f->cmdInstellen->click();   // level 2, series of 20
        f->cmdStarten->click();

        // Right, wrong, and answers that are only text.
        const QStringList getypt{"<juist>", "<fout>", "", " <juist>", "0<juist>", "=1+1", "ä€😀\t;\"", "<juist>"};
        // uitwerking and punten stay empty at first and are filled in by the message callback,
        // because they only exist once the answer is judged.
        struct Verwacht {
            QString vraag, uitkomst, antwoord, uitwerking;
            int soort, oefening, punten;
            bool goed;
        };
        QVector<Verwacht> verwacht;
        QVector<int> bijHetVenster;
        // Runs when each judgement box opens: the row count seen then must already include this
        // answer, which proves the record is written before the box.
        sp.dialogs.onMessage = [&](const ShownMessage&) {
            // The record is on disk before the box appears.
            bijHetVenster << int(rijenIn(db).size());
            verwacht.last().uitwerking = f->Uitwerking;
            verwacht.last().punten = f->Punten;
        };
        // t is taken by value so that replace leaves getypt intact.
        for (QString t : getypt) {
            // Read before typing: the solution of the question now on screen.
            const QString oplossing = f->txtOplossing;
            t.replace("<juist>", oplossing).replace("<fout>", QString::number(oplossing.toInt() + 1));
            verwacht.push_back({f->lblVraag1->text(), oplossing, t, {}, f->txtKeuze.toInt(), f->Oefening, 0,
                                t == oplossing});
            // The pause makes each recorded answer time at least about 30 ms, which the 0.025 s
            // lower bound further down relies on.
            QTest::qWait(30);
            f->txtAntwoord->setText(t);
            f->cmdJuist->click();
        }
        const QDateTime eind = QDateTime::currentDateTime();

        // One more row at each box, in answer order: 1 to 8.
        QCOMPARE(bijHetVenster, (QVector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
        QString fout;
        const QVector<QVariantMap> rijen = rijenIn(db, &fout);
        QCOMPARE(fout, QString());
        QCOMPARE(rijen.size(), verwacht.size());
        QSet<QString> ids;
        for (int i = 0; i < rijen.size(); ++i) {
            const QVariantMap& r = rijen.at(i);
            const Verwacht& v = verwacht.at(i);
            QCOMPARE(r["naam"].toString(), naam);
            QCOMPARE(r["account"].toString(), accountName());
            QCOMPARE(r["niveau"].toInt(), 2);
            QCOMPARE(r["reeks"].toInt(), 20);
            // Exercises are numbered from 1 in the order answered and agree with the window's
            // counter at the moment of asking.
            QCOMPARE(r["oefening"].toInt(), i + 1);
            QCOMPARE(r["oefening"].toInt(), v.oefening);
            QCOMPARE(r["soort"].toInt(), v.soort);
            QCOMPARE(r["vraag"].toString(), v.vraag);
            QCOMPARE(r["uitkomst"].toString(), v.uitkomst);
            QCOMPARE(r["antwoord"].toString(), v.antwoord);
            QCOMPARE(r["goed"].toInt(), int(v.goed));
            QCOMPARE(r["punten"].toInt(), v.punten);
            QCOMPARE(r["uitwerking"].toString(), v.uitwerking);
            const double s = r["seconden"].toDouble();
            QVERIFY2(s >= 0.025 && s < 30, qPrintable(QString::number(s)));
            const QDateTime t = QDateTime::fromString(r["tijdstip"].toString(), Qt::ISODateWithMs);
            QVERIFY(t.isValid());
            // tijdstip is written in local time with its offset, and utc_ms is the same instant in
            // epoch milliseconds.
            QCOMPARE(t.offsetFromUtc(), begin.offsetFromUtc());
            QCOMPARE(t.toMSecsSinceEpoch(), r["utc_ms"].toLongLong());
            QVERIFY(t >= begin.addMSecs(-1) && t <= eind);
            // Every id must parse as a UUID, and the set size check below proves that no two rows
            // share one.
            QVERIFY(!QUuid::fromString(r["id"].toString()).isNull());
            ids.insert(r["id"].toString());
        }
        QCOMPARE(ids.size(), rijen.size());
        QCOMPARE(verwacht.at(0).punten, 3);
        QCOMPARE(verwacht.at(7).punten, 6);
        // No error line was reported during the whole series.
        QCOMPARE(Foutregels::aantal(), 0);

        // The file carries the current schema version in user_version and runs in WAL journal
        // mode.
        QCOMPARE(waardeIn(db, "PRAGMA user_version").toInt(), Voortgangsbestand::Schemaversie);
        QCOMPARE(waardeIn(db, "PRAGMA journal_mode").toString(), QString("wal"));
    }

    // Asks SQLite how it would run the per-child query sorted by time: it must use the
    // antwoord_kind index and need no temporary B-tree to sort.
    void indexVoorHetVenster()
    {
        QTemporaryDir map;
        const QString db = map.filePath("voortgang.sqlite");
        {
            Voortgangsrecorder r(db, "klas5");
            // The inner scope closes the recorder before the test opens its own connection.
            QVERIFY(r.Bewaar(antwoord("Lotte", "2026-12-14T09:00:00+01:00", 4, true, 3)));
        }
        const QString naam = QStringLiteral("plan");
        QStringList plan;
        {
            // The connection and query live in this scope so that they are gone before
            // removeDatabase, which Qt requires.
            QSqlDatabase c = QSqlDatabase::addDatabase("QSQLITE", naam);
            c.setDatabaseName(db);
            QVERIFY(c.open());
            QSqlQuery q(c);
            QVERIFY(q.exec("EXPLAIN QUERY PLAN SELECT * FROM antwoord WHERE naam = 'Lotte' AND utc_ms >= 0 ORDER BY utc_ms"));
            while (q.next()) plan << q.value(3).toString();
        }
        QSqlDatabase::removeDatabase(naam);
        QVERIFY2(plan.join(' ').contains("antwoord_kind"), qPrintable(plan.join(" | ")));
        QVERIFY2(!plan.join(' ').contains("TEMP B-TREE"), qPrintable(plan.join(" | ")));
    }

    // A second recorder on an existing file appends to it; two identical records with no id set
    // become two rows, and the schema version is left as it was.
    void eenTweedeRunVoegtToe()
    {
        QTemporaryDir map;
        const QString db = map.filePath("voortgang.sqlite");
        for (int run = 0; run < 2; ++run) {
            Voortgangsrecorder r(db, "klas5");
            QVERIFY(r.Bewaar(antwoord("Lotte", "2026-12-14T09:00:00+01:00", 4, true, 3)));
        }
        QCOMPARE(rijenIn(db).size(), 2);
        QCOMPARE(waardeIn(db, "PRAGMA user_version").toInt(), Voortgangsbestand::Schemaversie);
    }

    // A file from before the mode was recorded: brought up to date at the
    // first answer, its old rows read as the free mode they were.
    void modusInEenOuderBestand()
    {
        QTemporaryDir map;
        const QString db = map.filePath("voortgang.sqlite");
        {
            Voortgangsrecorder r(db, "klas5");
            QVERIFY(r.Bewaar(antwoord("Lotte", "2026-12-14T09:00:00+01:00", 4, true, 3)));
        }
        // As the previous version left it.
        waardeIn(db, "ALTER TABLE antwoord DROP COLUMN modus");
        waardeIn(db, "PRAGMA user_version=2");
        QCOMPARE(rijenIn(db).value(0).contains("modus"), false);
        {
            Voortgangsrecorder r(db, "klas5");
            Antwoordrecord a = antwoord("Lotte", "2026-12-14T09:01:00+01:00", 5, false, 4);
            a.modus = Modus::OpMaat;
            QVERIFY(r.Bewaar(a));
        }
        // Opening and saving again brings the file back to the current version.
        QCOMPARE(waardeIn(db, "PRAGMA user_version").toInt(), Voortgangsbestand::Schemaversie);
        const auto rijen = rijenIn(db);
        QCOMPARE(rijen.size(), 2);
        // The row from before the upgrade keeps NULL in modus; the new row stores "op-maat".
        QVERIFY(rijen.at(0).value("modus").isNull());
        QCOMPARE(rijen.at(1).value("modus").toString(), QString("op-maat"));
        Voortgangsopslag opslag(db);
        // Asked for in lower case, yet both of Lotte's rows come back; the NULL mode reads as
        // Modus::Vrij.
        const auto gelezen = opslag.Antwoorden("lotte");
        QCOMPARE(gelezen.size(), 2);
        QCOMPARE(gelezen.at(0).modus, Modus::Vrij);
        QCOMPARE(gelezen.at(1).modus, Modus::OpMaat);
    }

    void hetzelfdeAntwoordEenKeer()
    {
        // A copy sent again (same id) stays one record.
        QTemporaryDir map;
        const QString db = map.filePath("voortgang.sqlite");
        // The same record with the same id is saved twice; both calls succeed, but only one row
        // results.
        Voortgangsrecorder r(db, "klas5");
        Antwoordrecord a = antwoord("Lotte", "2026-12-14T09:00:00+01:00", 4, true, 3);
        a.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        QVERIFY(r.Bewaar(a));
        QVERIFY(r.Bewaar(a));
        QCOMPARE(rijenIn(db).size(), 1);
    }

    // The first answer makes the folder and the file; with a class's umask
    // the file and the side files SQLite makes beside it are the group's to
    // write too, whatever umask the account that opens it later has.
    void nieuwBestandVoorDeKlas()
    {
        QTemporaryDir map;
        const QString db = map.filePath("nog/niet/voortgang.sqlite");
        // Mask 002 keeps group write on what the first recorder creates; the old mask is kept so
        // it can be restored.
        const mode_t oud = ::umask(002);
        {
            Voortgangsrecorder r(db, "klas5");
            QVERIFY(r.Bewaar(antwoord("Lotte", "2026-12-14T09:00:00+01:00", 4, false, 3)));
        }
        ::umask(022);
        // Still open during the checks below, so the -wal and -shm files exist while their
        // permissions are read.
        Voortgangsrecorder r(db, "klas5");
        QVERIFY(r.Bewaar(antwoord("Lotte", "2026-12-14T09:00:10+01:00", 4, true, 3)));
        ::umask(oud);
        const auto groepSchrijft = QFile::ReadGroup | QFile::WriteGroup;
        // The empty suffix stands for the database file itself.
        for (const char* bijbestand : {"", "-wal", "-shm"}) {
            const QFileInfo f(db + bijbestand);
            QVERIFY2(f.exists(), bijbestand);
            QVERIFY2((f.permissions() & groepSchrijft) == groepSchrijft, bijbestand);
            QVERIFY2(!(f.permissions() & QFile::WriteOther), bijbestand);
        }
        QCOMPARE(rijenIn(db).size(), 2);
        // Nothing of the making is left beside it.
        QCOMPARE(QDir(map.filePath("nog/niet")).entryList(QDir::Files | QDir::Hidden).filter("tmp"), QStringList());
    }

    void wachtendeAntwoordenKomenLater()
    {
        QTemporaryDir map;
        const QString db = map.filePath("voortgang.sqlite");
        // A directory at the database path makes every write fail until it is removed.
        QVERIFY(QDir().mkdir(db));   // in the way for a while
        Foutregels fouten;
        Voortgangsrecorder r(db, "klas5");
        // A failed save returns false but keeps the answer waiting, so after two failures
        // Wachtend() is 2.
        QVERIFY(!r.Bewaar(antwoord("Lotte", "2026-12-14T09:00:00+01:00", 1, true, 3)));
        QVERIFY(!r.Bewaar(antwoord("Lotte", "2026-12-14T09:00:10+01:00", 2, false, 4)));
        QCOMPARE(r.Wachtend(), 2);
        QCOMPARE(r.Bestand().toestand(), Voortgangsbestand::Toestand::Map);
        QVERIFY(QDir().rmdir(db));
        // The first save that succeeds writes the two waiting answers first; the soort values 1,
        // 2, 3 prove the order.
        QVERIFY(r.Bewaar(antwoord("Lotte", "2026-12-14T09:00:20+01:00", 3, true, 5)));
        QCOMPARE(r.Wachtend(), 0);
        const QVector<QVariantMap> rijen = rijenIn(db);
        QCOMPARE(rijen.size(), 3);
        for (int i = 0; i < 3; ++i) QCOMPARE(rijen.at(i)["soort"].toInt(), i + 1);
        // Two failed saves produced only one error line.
        QCOMPARE(Foutregels::aantal(), 1);
    }

    // Leftovers of a copy that died while making the file are cleared once
    // they are old, also when the file exists by now; a fresh one may be
    // another copy's at work, and other names are a person's.
    void oudeTijdelijkeBestanden()
    {
        QTemporaryDir map;
        const QString pad = map.filePath("voortgang.sqlite");
        {
            Voortgangsrecorder r(pad, "klas5");
            QVERIFY(r.Bewaar(antwoord("Lotte", "2026-12-14T09:00:00+01:00", 1, true, 3)));
        }
        // Makes a half-written file whose modification time is leeftijd seconds in the past.
        const auto maak = [&](const QString& naam, int leeftijd) {
            QFile f(map.filePath(naam));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("half");
            QVERIFY(f.flush());
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-leeftijd), QFileDevice::FileModificationTime));
        };
        // Of these, the hour-old and month-old temp files must go; the 5-second one and the
        // differently named copy must stay.
        maak("voortgang.sqlite.zolvander-tmp-Ab12Cd", 3600);
        maak("voortgang.sqlite.zolvander-tmp-x9Y8z7", 3600 * 24 * 30);
        maak("voortgang.sqlite.zolvander-tmp-vers12", 5);
        maak("voortgang.sqlite.kopie", 3600 * 24);
        {
            Voortgangsrecorder r(pad, "klas5");
            QVERIFY(r.Bewaar(antwoord("Lotte", "2026-12-14T09:01:00+01:00", 1, true, 3)));
        }
        QStringList over = QDir(map.path()).entryList({"voortgang.sqlite.*"}, QDir::Files);
        over.sort();
        // Sorted because entryList order is not what is being checked.
        QCOMPARE(over, QStringList({"voortgang.sqlite.kopie", "voortgang.sqlite.zolvander-tmp-vers12"}));
        QCOMPARE(rijenIn(pad).size(), 2);
    }

    // Runs a series in the helper process and kills it with SIGKILL after seven answers; every
    // answer whose box was shown must survive in an intact file.
    void killMiddenInEenReeks()
    {
        QTemporaryDir map;
        const QString db = map.filePath("voortgang.sqlite");
        QProcess hulp;
        hulp.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The helper plays as Mia and prints "oefening;vraag;antwoord" while each box is open.
        hulp.start(VOORTGANGSHULP, {"reeks", map.path(), "Mia"});
        QVERIFY(hulp.waitForStarted(10000));
        constexpr int Gezien = 7;
        QStringList getoond;
        QElapsedTimer klok;
        klok.start();
        // Reads lines until seven have arrived, giving up after 60 s; each wait for output lasts
        // at most 1 s.
        while (getoond.size() < Gezien && klok.elapsed() < 60000) {
            if (hulp.canReadLine()) getoond << QString::fromUtf8(hulp.readLine()).trimmed();
            else hulp.waitForReadyRead(1000);
        }
        QCOMPARE(getoond.size(), Gezien);
        hulp.kill();   // SIGKILL: no chance to close anything
        QVERIFY(hulp.waitForFinished(10000));
        // A killed process is reported as a crash, not a normal exit.
        QCOMPARE(hulp.exitStatus(), QProcess::CrashExit);

        const QVector<QVariantMap> rijen = rijenIn(db);
        // Everything whose box appeared, and at most the one being judged.
        QVERIFY2(rijen.size() >= Gezien && rijen.size() <= Gezien + 1, qPrintable(QString::number(rijen.size())));
        for (int i = 0; i < Gezien; ++i) {
            const QStringList veld = getoond.at(i).split(';');
            QCOMPARE(rijen.at(i)["oefening"].toString(), veld.at(0));
            QCOMPARE(rijen.at(i)["vraag"].toString(), veld.at(1));
            QCOMPARE(rijen.at(i)["antwoord"].toString(), veld.at(2));
            QCOMPARE(rijen.at(i)["naam"].toString(), QString("Mia"));
            // The helper answers right and wrong in turn, so even indexes are right.
            QCOMPARE(rijen.at(i)["goed"].toInt(), i % 2 ? 0 : 1);
        }
        // After the kill the file still passes SQLite's integrity check.
        QCOMPARE(waardeIn(db, "PRAGMA integrity_check").toString(), QString("ok"));
    }
};

// Runs each private slot in the order it is declared.
QTEST_MAIN(TestVoortgangsrecorder)
#include "test_voortgangsrecorder.moc"
