// The score file kept apart from the game's files (the player's own folder or
// a shared folder): reads start from the table installed with the game until
// the first save, the save goes to the score file and its folder is made then,
// and the installed table is never written.
#include "platform/bestanden.h"
#include "spel.h"
#include "scores/Top10.h"
#include "scores/frmScores1.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const QByteArray Geinstalleerd("\"Juf\",5,1\r\n\"\",0,0\r\n");

QStringList namenIn(const QListWidget* lijst)
{
    QStringList namen;
    for (int i = 0; i < lijst->count(); ++i) namen << lijst->item(i)->text().mid(3, 25).trimmed();
    return namen;
}

} // namespace

class TestScoreplaats : public QObject, Spelopzet {
    Q_OBJECT

    QTemporaryDir root;

    QString geinstalleerd() const { return sp->paths.installedScoreFile(); }

private slots:
    void init()
    {
        const QString basis = root.filePath(QString::fromLatin1(QTest::currentTestFunction()));
        QDir(basis).removeRecursively();
        Diensten(basis + "/share/zolvander").paths.current = basis;
        sp->paths.scores = basis + "/speler/talmiro/zolvander/scores1.dat";
        QVERIFY(schrijfBytes(geinstalleerd(), Geinstalleerd));
        Maak("Lotte");
    }
    void cleanup() { Weg(); }

    void vensterLeestGeinstalleerdeTabel()
    {
        QVERIFY(!QFile::exists(sp->paths.scoreFile()));
        QCOMPARE(namenIn(app->Scorevenster()->lstScores).mid(0, 2), (QStringList{"Juf", ""}));
    }

    void eersteJuisteAntwoord()
    {
        auto* f = app->Hoofdscherm();
        QTest::mouseClick(f->cmdStarten, Qt::LeftButton);
        f->txtAntwoord->setText(f->txtOplossing);
        QTest::mouseClick(f->cmdJuist, Qt::LeftButton);

        // The installed entries come along into the new file, below the better one.
        Top10 bewaard;
        QCOMPARE(LeesScorebestand(sp->paths.scoreFile(), bewaard), 10);
        QCOMPARE(bewaard.Namen[0], QString("Juf"));
        QCOMPARE(bewaard.Namen[1], QString("Lotte"));
        QCOMPARE(bewaard.Scores[1], 1.0);
        QCOMPARE(leesBytes(geinstalleerd()), Geinstalleerd);
        QCOMPARE(namenIn(app->Scorevenster()->lstScores).mid(0, 2), (QStringList{"Juf", "Lotte"}));
    }

    void daarnaLeestHetScorebestand()
    {
        QVERIFY(schrijfBytes(sp->paths.scoreFile(), "\"Mia\",9,2\r\n"));
        QCOMPARE(namenIn(app->Scorevenster()->lstScores).first(), QString("Mia"));
    }
};

QTEST_MAIN(TestScoreplaats)
#include "test_scoreplaats.moc"
