// Loading a sound effect: the file's bytes whole, nothing when it cannot be
// read, and no file made on the way.
#include "sound/Geluid.h"

#include "platform/vreemd.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A WAV-like image with zero bytes inside and blanks at both ends, of a
// given length, so that chunked reading and any trimming would show.
QByteArray beeld(int lengte)
{
    QByteArray b("RIFF\x00\x00\x00\x00WAVEfmt \x10\x00\x00\x00", 20);
    for (int i = 0; b.size() < lengte; ++i) b += char(i % 7 == 0 ? 0 : (i * 37) & 0xFF);
    b.truncate(lengte);
    if (lengte > 40) b.replace(lengte - 6, 6, "      ");
    return b;
}

}  // namespace

class TestGeluid : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_map;
    QString m_programma;

private slots:
    void init()
    {
        m_programma = m_map.filePath(QString::fromLatin1(QTest::currentTestFunction())
                                     + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
        QDir(m_programma).removeRecursively();
        QVERIFY(QDir().mkpath(m_programma));
    }

    void bytesVanHetBestand_data()
    {
        QTest::addColumn<QByteArray>("inhoud");
        QTest::newRow("short, zero bytes and blanks")
            << QByteArray("RIFF\x00\x00\x01\x00WAVE  \x00 data \x00\x00  ", 27);
        QTest::newRow("only blanks") << QByteArray(10, ' ');
        QTest::newRow("one byte under a chunk") << beeld(1023);
        QTest::newRow("one chunk") << beeld(1024);
        QTest::newRow("one byte over a chunk") << beeld(1025);
        QTest::newRow("a few chunks") << beeld(5000);
        QTest::newRow("empty file") << QByteArray();
    }
    void bytesVanHetBestand()
    {
        QFETCH(QByteArray, inhoud);
        QVERIFY(QDir().mkpath(m_programma + "/Geluid"));
        QFile f(m_programma + "/Geluid/goed.wav");
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(inhoud), inhoud.size());
        f.close();

        QCOMPARE(LaadGeluid(m_programma, "goed.wav"), inhoud);
        // The other sound is its own file.
        QCOMPARE(LaadGeluid(m_programma, "fout.wav"), QByteArray());
    }

    void nietsTeLezen_data()
    {
        QTest::addColumn<QString>("geval");
        QTest::newRow("no Geluid folder") << "no Geluid folder";
        QTest::newRow("file missing from the folder") << "file missing";
        QTest::newRow("a folder by the file's name") << "folder";
    }
    void nietsTeLezen()
    {
        QFETCH(QString, geval);
        const QString pad = m_programma + "/Geluid/fout.wav";
        if (geval != "no Geluid folder") QVERIFY(QDir().mkpath(m_programma + "/Geluid"));
        if (geval == "folder") QVERIFY(QDir().mkpath(pad));
        const QStringList voor = QDir(m_programma).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        QCOMPARE(LaadGeluid(m_programma, "fout.wav"), QByteArray());

        // Nothing was made or changed on the way.
        QCOMPARE(QDir(m_programma).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), voor);
        if (geval == "folder") {
            QVERIFY(QFileInfo(pad).isDir());
        } else {
            QVERIFY(!QFileInfo::exists(pad));
        }
        if (geval == "file missing") QVERIFY(QDir(m_programma + "/Geluid").isEmpty());
    }

    // Up to the bound a sound reads whole; above it, or as anything else
    // than a regular file, it is missing: at once, and without being read.
    void vreemdeGeluiden_data()
    {
        QTest::addColumn<QString>("soort");
        QTest::addColumn<qint64>("lengte");   // what reads
        for (const QString& soort : VreemdeSoorten) QTest::newRow(qPrintable(soort)) << soort << qint64(0);
        QTest::newRow("up to the bound") << "up to the bound" << MaxGeluid;
        QTest::newRow("one byte over the bound") << "over the bound" << qint64(0);
    }
    void vreemdeGeluiden()
    {
        QFETCH(QString, soort);
        QFETCH(qint64, lengte);
        QVERIFY(QDir().mkpath(m_programma + "/Geluid"));
        const QString pad = m_programma + "/Geluid/goed.wav";
        if (soort == "up to the bound" || soort == "over the bound") {
            QFile f(pad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            const QByteArray b = beeld(MaxGeluid + (soort == "over the bound"));
            QCOMPARE(f.write(b), b.size());
        } else {
            QVERIFY(legVreemd(pad, soort));
        }

        QByteArray gelezen;
        const qint64 voor = gelezenBytes();
        binnenSeconden(10, "LaadGeluid", [&] { gelezen = LaadGeluid(m_programma, "goed.wav"); });
        const qint64 gelezenNu = gelezenBytes() - voor;

        QCOMPARE(gelezen.size(), lengte);
        if (lengte > 0) QCOMPARE(gelezen, beeld(int(lengte)));
        QVERIFY2(voor >= 0 && gelezenNu <= lengte + 64 * 1024, qPrintable(QString("%1 bytes read").arg(gelezenNu)));
    }
};

QTEST_GUILESS_MAIN(TestGeluid)
#include "test_geluid.moc"
