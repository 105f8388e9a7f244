// The permissions a saved file gets: a new file those of ordinary file
// creation (0666 less the umask), so a class folder's group can replace it;
// a replaced file keeps its own.
#include "platform/files.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {
mode_t modeOf(const QString& path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777) : mode_t(-1);
}
}

class TestRechten : public QObject {
    Q_OBJECT

private slots:
    void rechten_data()
    {
        QTest::addColumn<int>("umask");
        QTest::addColumn<int>("oud");        // the file's mode before; -1: no file yet
        QTest::addColumn<int>("verwacht");

        QTest::newRow("new, umask 022") << 022 << -1 << 0644;
        QTest::newRow("new, umask 002 (a class)") << 002 << -1 << 0664;
        QTest::newRow("new, umask 077") << 077 << -1 << 0600;
        QTest::newRow("replaced keeps 0664 under umask 022") << 022 << 0664 << 0664;
        QTest::newRow("replaced keeps 0640 under umask 002") << 002 << 0640 << 0640;
    }
    void rechten()
    {
        QFETCH(int, umask);
        QFETCH(int, oud);
        QFETCH(int, verwacht);
        QTemporaryDir map;
        const QString pad = map.filePath("scores1.dat");
        if (oud >= 0) {
            QVERIFY(replaceFile(pad, "oud"));
            QCOMPARE(::chmod(QFile::encodeName(pad).constData(), mode_t(oud)), 0);
        }
        const mode_t vorig = ::umask(mode_t(umask));
        QString fout;
        const bool gelukt = replaceFile(pad, "nieuw", &fout);
        ::umask(vorig);
        QVERIFY2(gelukt, qPrintable(fout));
        QCOMPARE(int(modeOf(pad)), verwacht);
        QFile f(pad);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("nieuw"));
    }
};

QTEST_GUILESS_MAIN(TestRechten)
#include "test_rechten.moc"
