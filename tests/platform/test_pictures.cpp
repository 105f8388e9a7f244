// The game's pictures as the real service reads them: the files laid out by
// the build, and whatever odd thing may stand in a picture's place.
#include "platform/qtplatform.h"
#include "platform/vreemd.h"

#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString Beeldmap = QStringLiteral(ZOLVANDER_BUILD_DIR "/Beeld/");

bool schrijf(const QString& pad, const QByteArray& inhoud)
{
    QFile f(pad);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(inhoud) == inhoud.size();
}

QByteArray lees(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT

    QTemporaryDir m_map;
    QtPictures m_beelden;

private slots:
    void gewoneBeelden_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QString>("tekening");   // the file drawn for that zoom
        for (const char* naam : {"winter.jpg", "mervolt.gif"}) {
            const QString n = QString::fromLatin1(naam);
            const QString stam = n.section('.', 0, 0), soort = n.section('.', 1);
            const auto bij = [&](const char* z) { return QStringLiteral("%1@%2x.%3").arg(stam, z, soort); };
            QTest::addRow("%s at 1", naam) << n << 1.0 << n;
            QTest::addRow("%s below 1", naam) << n << 0.5 << n;
            QTest::addRow("%s at 1.278", naam) << n << 1.278 << bij("1.5");
            QTest::addRow("%s at 2", naam) << n << 2.0 << bij("2");
            QTest::addRow("%s at 2.1", naam) << n << 2.1 << bij("2.5");
            QTest::addRow("%s at 3.85", naam) << n << 3.85 << bij("4");
            QTest::addRow("%s beyond the largest", naam) << n << 6.0 << bij("4");
        }
    }
    // Each zoom takes the smallest drawing at least that large, never an
    // enlargement; fitted to the pixels asked for.
    void gewoneBeelden()
    {
        QFETCH(QString, naam);
        QFETCH(double, zoom);
        QFETCH(QString, tekening);
        QCOMPARE(Pictures::drawings(Beeldmap + naam, zoom).first(), Beeldmap + tekening);
        const QPixmap beeld = m_beelden.load(Beeldmap + naam, zoom);
        QVERIFY(!beeld.isNull());
        QCOMPARE(beeld.size(), QImageReader(Beeldmap + tekening).size());
        const QSize gevraagd = QImageReader(Beeldmap + naam).size() * zoom;
        QCOMPARE(m_beelden.load(Beeldmap + naam, zoom, gevraagd).size(), gevraagd);
    }

    // Without the larger drawings the picture itself is all there is.
    void zonderTekeningen()
    {
        QVERIFY(QFile::copy(Beeldmap + "winter.jpg", m_map.filePath("winter.jpg")));
        const QPixmap beeld = m_beelden.load(m_map.filePath("winter.jpg"), 2, QSize(1602, 1118));
        QCOMPARE(beeld.size(), QSize(1602, 1118));
    }

    // Up to the bound a picture reads whole; above it, or as anything else
    // than a regular file, it is missing: at once, and without being read.
    void vreemdeBeelden_data()
    {
        QTest::addColumn<QString>("soort");
        QTest::addColumn<bool>("gelezen");
        for (const QString& soort : VreemdeSoorten) QTest::newRow(qPrintable(soort)) << soort << false;
        QTest::newRow("picture filled up to the bound") << "up to the bound" << true;
        QTest::newRow("picture one byte over the bound") << "over the bound" << false;
        QTest::newRow("text") << "text" << false;
    }
    void vreemdeBeelden()
    {
        QFETCH(QString, soort);
        QFETCH(bool, gelezen);
        const QString map = m_map.filePath(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(QDir().mkpath(map));
        const QString pad = map + "/winter.jpg";
        QByteArray echt = lees(Beeldmap + "winter.jpg");
        QVERIFY(!echt.isEmpty());
        if (soort == "up to the bound") QVERIFY(schrijf(pad, echt + QByteArray(QtPictures::MaxBytes - echt.size(), '\0')));
        else if (soort == "over the bound") QVERIFY(schrijf(pad, echt + QByteArray(QtPictures::MaxBytes - echt.size() + 1, '\0')));
        else if (soort == "text") QVERIFY(schrijf(pad, "Dit is geen beeld.\n"));
        else QVERIFY(legVreemd(pad, soort));
        // The sharp picture beside it is odd in the same way: the plain one is all there is.
        QVERIFY(QFile::link(pad, map + "/winter@2x.jpg"));

        QPixmap beeld;
        const qint64 voor = gelezenBytes();
        binnenSeconden(10, "load", [&] { beeld = m_beelden.load(pad, 2); });
        QCOMPARE(Pictures::drawings(pad, 2).first(), map + "/winter@2x.jpg");
        const qint64 gelezenNu = gelezenBytes() - voor;

        QCOMPARE(!beeld.isNull(), gelezen);
        if (gelezen) {
            QCOMPARE(beeld.size(), QImageReader(Beeldmap + "winter.jpg").size());
        } else {
            QVERIFY2(voor >= 0 && gelezenNu < 64 * 1024, qPrintable(QString("%1 bytes read").arg(gelezenNu)));
        }
    }
};

QTEST_MAIN(TestPictures)
#include "test_pictures.moc"
