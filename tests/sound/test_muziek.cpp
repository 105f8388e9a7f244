// The background music against a scripted player: the start-up sequence, the
// loudspeaker, the choice of tunes and where the tunes are looked for.
#include "spel.h"
#include "sound/Muziek.h"
#include "sound/frmMuziek.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

bool leg(const QString& pad)
{
    QDir().mkpath(QFileInfo(pad).absolutePath());
    QFile f(pad);
    return f.open(QIODevice::WriteOnly);
}

}  // namespace

class TestMuziek : public QObject, Spelopzet {
    Q_OBJECT

private:
    QTemporaryDir m_map;

    ScriptedPlayer& speler() { return sp->player; }
    Muziek& muziek() { return app->muziek; }
    QString hier(const QString& bestand) const { return sp->paths.current + "/Geluid/" + bestand; }

private slots:
    void init()
    {
        const QString basis = m_map.filePath(QString::fromLatin1(QTest::currentTestFunction())
                                             + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
        QDir(basis).removeRecursively();
        Diensten(basis + "/programma").paths.current = basis + "/werkmap";
        QVERIFY(QDir().mkpath(sp->paths.program));
        QVERIFY(QDir().mkpath(sp->paths.current));
        Maak();
    }
    void cleanup()
    {
        Weg();
    }

    // The host's load handler: start-up tune, then the loudspeaker twice.
    void hostBijLaden()
    {
        QVERIFY(leg(hier("cooleys.mid")));
        frmMuziek* host = app->Muziekhost();
        QVERIFY(!host->isVisible());
        QCOMPARE(host->txtMuziek, QStringLiteral("7"));
        QCOMPARE(speler().log, (QStringList{"PlayCount=20", "FileName=" + hier("cooleys.mid"), "Play",
                                            "Stop", "Play"}));
        QCOMPARE(speler().state, int(MediaPlayer::Playing));
        QCOMPARE(app->Muziekhost(), host);
    }

    void kiesMuziek_data()
    {
        QTest::addColumn<QString>("nummer");
        QTest::addColumn<QString>("bestand");
        QTest::newRow("1") << "1" << "wilucome.mid";
        QTest::newRow("2") << "2" << "ballet.mid";
        QTest::newRow("3") << "3" << "highreel.mid";
        QTest::newRow("4") << "4" << "furelise2.mid";
        QTest::newRow("5") << "5" << "duits.mid";
        QTest::newRow("6") << "6" << "singingrain.mid";
        QTest::newRow("7, also O.K. without a pick") << "7" << "pipeswed.mid";
        QTest::newRow("8") << "8" << "cooleys.mid";
    }
    void kiesMuziek()
    {
        QFETCH(QString, nummer);
        QFETCH(QString, bestand);
        for (const bool aan : {true, false}) {
            speler().state = aan ? MediaPlayer::Playing : MediaPlayer::Stopped;
            speler().log.clear();
            muziek().KiesMuziek(nummer);
            QCOMPARE(speler().log, (QStringList{"Stop", "FileName=" + hier(bestand), "PlayCount=20", "Play"}));
            QCOMPARE(speler().state, int(MediaPlayer::Playing));
        }
    }

    void onbekendNummerHoudtLaatsteDeuntje_data()
    {
        QTest::addColumn<QString>("nummer");
        QTest::newRow("9") << "9";
        QTest::newRow("0") << "0";
        QTest::newRow("empty") << "";
        QTest::newRow("text") << "zeven";
        QTest::newRow("7.5") << "7.5";
    }
    void onbekendNummerHoudtLaatsteDeuntje()
    {
        QFETCH(QString, nummer);
        muziek().KiesMuziek("2");
        speler().log.clear();
        muziek().KiesMuziek(nummer);
        QCOMPARE(speler().log, (QStringList{"Stop", "PlayCount=20", "Play"}));
        QCOMPARE(speler().fileName, hier("ballet.mid"));
    }

    void luidspreker_data()
    {
        QTest::addColumn<int>("toestand");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<int>("daarna");
        QTest::newRow("playing") << int(MediaPlayer::Playing) << QStringList{"Stop"} << int(MediaPlayer::Stopped);
        QTest::newRow("stopped") << int(MediaPlayer::Stopped) << QStringList{"Play"} << int(MediaPlayer::Playing);
        for (int passend : {1, 3, 6, 9})
            QTest::addRow("passing state %d", passend) << passend << QStringList{} << passend;
    }
    void luidspreker()
    {
        QFETCH(int, toestand);
        QFETCH(QStringList, log);
        QFETCH(int, daarna);
        speler().state = toestand;
        muziek().MuziekAanUit();
        QCOMPARE(speler().log, log);
        QCOMPARE(speler().state, daarna);
    }

    // The panel from top to bottom; each button's number leads to its tune,
    // and the start-up tune has no button.
    void keuzeknoppen()
    {
        const QVector<QPair<QString, QString>> paneel{
            {"even dansen ?", "duits.mid"},      {"Iers deuntje 1", "wilucome.mid"},
            {"kleine symfonie", "ballet.mid"},   {"Iers deuntje 2", "pipeswed.mid"},
            {"piano-muziek", "furelise2.mid"},   {"Iers deuntje 3", "highreel.mid"},
            {"regendansje", "singingrain.mid"}};
        QCOMPARE(qsizetype(Muziekknoppen.size()), paneel.size());
        for (qsizetype i = 0; i < paneel.size(); ++i) {
            QCOMPARE(QString::fromUtf8(Muziekknoppen[i].opschrift), paneel[i].first);
            muziek().KiesMuziek(QString::fromLatin1(Muziekknoppen[i].nummer));
            QCOMPARE(speler().fileName, hier(paneel[i].second));
            QVERIFY(speler().fileName != hier("cooleys.mid"));
        }
    }

    void muziekpad_data()
    {
        QTest::addColumn<bool>("inWerkmap");
        QTest::addColumn<bool>("bijProgramma");
        QTest::addColumn<bool>("uitWerkmap");
        QTest::newRow("in both") << true << true << true;
        QTest::newRow("only under the current folder") << true << false << true;
        QTest::newRow("only beside the program") << false << true << false;
        QTest::newRow("nowhere") << false << false << true;
    }
    void muziekpad()
    {
        QFETCH(bool, inWerkmap);
        QFETCH(bool, bijProgramma);
        QFETCH(bool, uitWerkmap);
        if (inWerkmap) QVERIFY(leg(hier("ballet.mid")));
        if (bijProgramma) QVERIFY(leg(sp->paths.program + "/Geluid/ballet.mid"));
        const QString verwacht =
            (uitWerkmap ? sp->paths.current : sp->paths.program) + "/Geluid/ballet.mid";
        QCOMPARE(muziek().Muziekpad("ballet.mid"), verwacht);

        // The tunes follow the same rule.
        muziek().KiesMuziek("2");
        QCOMPARE(speler().fileName, verwacht);
    }

    void sluitenVanDeHost_data()
    {
        QTest::addColumn<int>("toestand");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("playing") << int(MediaPlayer::Playing) << QStringList{"Stop"};
        QTest::newRow("stopped") << int(MediaPlayer::Stopped) << QStringList{};
        QTest::newRow("passing state") << 3 << QStringList{};
    }
    void sluitenVanDeHost()
    {
        QFETCH(int, toestand);
        QFETCH(QStringList, log);
        QPointer<frmMuziek> host = app->Muziekhost();
        speler().state = toestand;
        speler().log.clear();
        QVERIFY(host->close());
        QCOMPARE(speler().log, log);
    }
};

QTEST_MAIN(TestMuziek)
#include "test_muziek.moc"
