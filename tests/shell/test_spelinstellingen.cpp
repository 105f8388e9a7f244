// The settings files and the command line merged into the values the screens
// are handed: the account's file over the computer's, the computer's locks
// over the account's, the command line over all of them.
#include "shell/Spelinstellingen.h"
#include "shell/startoptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The merged values as one line, only what is set.
QString beschrijf(const Spelinstellingen& s, const QString& map)
{
    QStringList delen;
    const Oefeninstellingen& o = s.oefenen;
    if (o.niveau) delen << QStringLiteral("niveau=%1").arg(*o.niveau);
    if (o.reeks) delen << QStringLiteral("reeks=%1").arg(*o.reeks);
    if (o.geluiden) delen << QStringLiteral("geluiden=%1").arg(*o.geluiden ? "true" : "false");
    if (o.muziek) delen << QStringLiteral("muziek=%1").arg(*o.muziek ? "true" : "false");
    if (o.modus) delen << QStringLiteral("modus=%1").arg(Opslagnaam(*o.modus));
    if (o.voorlezen) delen << QStringLiteral("voorlezen=%1").arg(*o.voorlezen ? "true" : "false");
    if (o.spreeksnelheid) delen << QStringLiteral("spreeksnelheid=%1").arg(*o.spreeksnelheid);
    QStringList vast;
    if (o.niveauVast) vast << "niveau";
    if (o.reeksVast) vast << "reeks";
    if (o.geluidenVast) vast << "geluiden";
    if (o.muziekVast) vast << "muziek";
    if (o.modusVast) vast << "modus";
    if (o.voorlezenVast) vast << "voorlezen";
    if (!vast.isEmpty()) delen << "vast=" + vast.join(',');
    if (s.schaal) delen << QStringLiteral("schaal=%1").arg(*s.schaal);
    if (!s.scores.folder.isEmpty()) delen << "scores=" + QDir(map).relativeFilePath(s.scores.folder);
    if (!s.voortgang.isEmpty()) delen << "voortgang=" + s.voortgang;
    if (!s.links) delen << "links=false";
    return delen.join(' ');
}

bool schrijf(const QString& pad, const QString& tekst)
{
    QDir().mkpath(QFileInfo(pad).absolutePath());
    QFile f(pad);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(tekst.toUtf8()) == tekst.toUtf8().size();
}

} // namespace

class TestSpelinstellingen : public QObject {
    Q_OBJECT

private slots:
    void samenvoegen_data()
    {
        QTest::addColumn<QString>("systeem");
        QTest::addColumn<QString>("gebruiker");
        QTest::addColumn<QStringList>("opdrachtregel");
        QTest::addColumn<QString>("verwacht");

        QTest::newRow("nothing") << "" << "" << QStringList{} << "";
        QTest::newRow("the account's file over the computer's, the computer's locks over both")
            << "[oefenen]\nniveau=2\nreeks=20\ngeluiden=false\nmuziek=false\n"
               "[vergrendeld]\noefenen/niveau=true\noefenen/geluiden=true\n"
            << "[oefenen]\nniveau=1\nreeks=30\ngeluiden=true\nmuziek=true\n" << QStringList{}
            << "niveau=2 reeks=30 geluiden=false muziek=true vast=niveau,geluiden";
        QTest::newRow("every key locked")
            << "[vergrendeld]\noefenen/niveau=true\noefenen/reeks=true\noefenen/geluiden=true\noefenen/muziek=true\n"
            << "[oefenen]\nniveau=2\n" << QStringList{} << "vast=niveau,reeks,geluiden,muziek";
        QTest::newRow("the mode from the account's file")
            << "[oefenen]\nmodus=vrij\n" << "[oefenen]\nmodus=op-maat\n" << QStringList{} << "modus=op-maat";
        QTest::newRow("the mode locked by the computer")
            << "[oefenen]\nmodus=op-maat\n[vergrendeld]\noefenen/modus=true\n" << "[oefenen]\nmodus=vrij\n"
            << QStringList{} << "modus=op-maat vast=modus";
        QTest::newRow("reading aloud locked on, the account's rate")
            << "[oefenen]\nvoorlezen=true\n[vergrendeld]\noefenen/voorlezen=true\n"
            << "[oefenen]\nvoorlezen=false\nspreeksnelheid=-0.5\n" << QStringList{}
            << "voorlezen=true spreeksnelheid=-0.5 vast=voorlezen";
        QTest::newRow("the rate locked by the computer")
            << "[oefenen]\nspreeksnelheid=0.4\n[vergrendeld]\noefenen/spreeksnelheid=true\n"
            << "[oefenen]\nvoorlezen=true\nspreeksnelheid=-0.8\n" << QStringList{}
            << "voorlezen=true spreeksnelheid=0.4";
        QTest::newRow("a factor from the file") << "[oefenen]\nschaal=3\n" << "" << QStringList{} << "schaal=3";
        QTest::newRow("auto in the file: the screen decides") << "[oefenen]\nschaal=auto\n" << "" << QStringList{} << "";
        QTest::newRow("the command line's factor wins, even over a lock")
            << "[oefenen]\nschaal=3\n[vergrendeld]\noefenen/schaal=true\n" << "" << QStringList{"--schaal", "1.5"}
            << "schaal=1.5";
        QTest::newRow("the command line's auto wins over the file's factor")
            << "" << "[oefenen]\nschaal=2\n" << QStringList{"--schaal", "auto"} << "";
        QTest::newRow("the command line's scores folder wins")
            << "[opslag]\nscores=@/klas\n" << "" << QStringList{"--scores", "@/ander"} << "scores=ander";
        QTest::newRow("the file's scores folder, records and links")
            << "[opslag]\nscores=@/klas\nvoortgang=@/klas/v.db\n[school]\nlinks=false\n" << "" << QStringList{}
            << "scores=klas voortgang=@/klas/v.db links=false";
    }
    void samenvoegen()
    {
        QFETCH(QString, systeem);
        QFETCH(QString, gebruiker);
        QFETCH(QStringList, opdrachtregel);
        QFETCH(QString, verwacht);
        QTemporaryDir map;
        for (const char* m : {"klas", "ander", "eigen"}) QVERIFY(QDir().mkpath(map.filePath(m)));
        const auto hier = [&map](QString tekst) { return tekst.replace('@', map.path()); };
        const QString systeembestand = map.filePath("systeem/zolvander.conf");
        const QString gebruikersbestand = map.filePath("gebruiker/zolvander.conf");
        if (!systeem.isEmpty()) QVERIFY(schrijf(systeembestand, hier(systeem)));
        if (!gebruiker.isEmpty()) QVERIFY(schrijf(gebruikersbestand, hier(gebruiker)));
        QStringList argumenten{"zolvander"};
        for (const QString& a : opdrachtregel) argumenten << hier(a);
        const StartOptions opties = readStartOptions(argumenten);
        QVERIFY(opties.start);

        const Spelinstellingen s = Spelinstellingen::Samenvoegen(readSettings({systeembestand}, gebruikersbestand),
                                                                 opties, map.filePath("eigen"));

        QCOMPARE(beschrijf(s, map.path()), hier(verwacht));
        QVERIFY2(s.meldingen.isEmpty(), qPrintable(s.meldingen.join('\n')));
        QCOMPARE(s.scores.problem, QString());
    }

    // A bad line in a file reaches the lines for standard error; an unusable
    // scores folder gives way to the player's own, with the message.
    void meldingen()
    {
        QTemporaryDir map;
        const QString bestand = map.filePath("zolvander.conf");
        QVERIFY(schrijf(bestand, "[oefenen]\nschaal=inf\n[opslag]\nscores=" + map.filePath("weg") + "\n"));
        const Spelinstellingen s = Spelinstellingen::Samenvoegen(readSettings({bestand}, {}),
                                                                 readStartOptions({"zolvander"}), map.filePath("eigen"));
        QCOMPARE(s.meldingen.size(), 1);
        QVERIFY2(s.meldingen.first().contains("oefenen/schaal=inf genegeerd"), qPrintable(s.meldingen.first()));
        QVERIFY(!s.schaal);
        QCOMPARE(s.scores.folder, map.filePath("eigen"));
        QVERIFY2(s.scores.problem.contains("deze map bestaat niet"), qPrintable(s.scores.problem));
    }
};

QTEST_GUILESS_MAIN(TestSpelinstellingen)
#include "test_spelinstellingen.moc"
