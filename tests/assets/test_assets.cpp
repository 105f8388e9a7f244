// The files the game reads at run time, as the build lays them out beside the
// executable, and the resources compiled into it. A picture that did not
// render, a tune that abc2midi cut short or a help text left in UTF-8 shows up
// here instead of as a blank screen or silence in a classroom.
#include "platform/textcodec.h"

#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QSvgRenderer>
#include <QtEndian>
#include <QtTest>

#include <cmath>

namespace {

QString builtFile(const QString& relative)
{
    return QStringLiteral(ZOLVANDER_BUILD_DIR "/") + relative;
}

// Fails the calling test when the file is missing, so the report names it.
#define READ_WHOLE(var, path)                                                   \
    QByteArray var;                                                             \
    {                                                                           \
        QFile file_(path);                                                      \
        QVERIFY2(file_.open(QIODevice::ReadOnly),                               \
                 qPrintable(QStringLiteral("missing or unreadable: ") + (path))); \
        var = file_.readAll();                                                  \
    }

quint32 le32(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}
quint16 le16(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}
quint32 be32(const QByteArray& b, qsizetype at)
{
    return qFromBigEndian<quint32>(b.constData() + at);
}
quint16 be16(const QByteArray& b, qsizetype at)
{
    return qFromBigEndian<quint16>(b.constData() + at);
}

// The help window's text area (557 pixels inside its border) and font (Arial
// 12 bold at 96 dpi, i.e. 16 pixels).
constexpr int helpAreaWidth = 557;

} // namespace

class TestAssets : public QObject {
    Q_OBJECT

private slots:
    void pictures_data();
    void pictures();
    void effectSounds_data();
    void effectSounds();
    void tunes_data();
    void tunes();
    void helpText_data();
    void helpText();
    void helpLinesFitTheScroller_data() { helpText_data(); }
    void helpLinesFitTheScroller();
    void scoreFile();
    void agreementText();
    void svgResources_data();
    void svgResources();
};

void TestAssets::pictures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("size");

    // The backgrounds fill the main screen's picture area exactly; each
    // picture is also drawn at the larger zooms, for the game drawn larger
    // or a screen of a higher ratio (the drawing rounds its size up).
    for (double zoom : {1.0, 1.5, 2.0, 2.5, 3.0, 4.0}) {
        const QString suffix = zoom == 1 ? QString() : QStringLiteral("@%1x").arg(zoom);
        const auto maat = [zoom](int w, int h) { return QSize(int(std::ceil(w * zoom)), int(std::ceil(h * zoom))); };
        for (const char* name : {"bergmeer", "bos", "eiland", "herfst", "kasteel", "weg",
                                 "winter", "woestijn"}) {
            const QString path = QStringLiteral("Beeld/%1%2.jpg").arg(QLatin1String(name), suffix);
            QTest::newRow(qPrintable(path)) << path << QByteArray("jpeg") << maat(801, 559);
        }
        // The owl, and his faces after a right and a wrong answer.
        for (const char* name : {"mervolt", "mervolt-blij", "mervolt-denkt"}) {
            const QString portrait = QStringLiteral("Beeld/%1%2.gif").arg(QLatin1String(name), suffix);
            QTest::newRow(qPrintable(portrait)) << portrait << QByteArray("gif") << maat(514, 597);
        }
    }
}

void TestAssets::pictures()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, format);
    QFETCH(QSize, size);

    READ_WHOLE(bytes, builtFile(path));
    // The file name promises the format; check the bytes keep that promise.
    if (format == "jpeg")
        QVERIFY2(bytes.startsWith("\xFF\xD8\xFF"), "not a JPEG file");
    else
        QVERIFY2(bytes.startsWith("GIF89a") || bytes.startsWith("GIF87a"), "not a GIF file");

    QImage image;
    QVERIFY2(image.loadFromData(bytes, format.constData()), "does not decode");
    QCOMPARE(image.size(), size);

    // A failed render leaves one flat colour (the flatten background).
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const QRgb first = rgb.pixel(0, 0);
    bool varied = false;
    for (int y = 0; y < rgb.height() && !varied; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            if (line[x] != first) {
                varied = true;
                break;
            }
    }
    QVERIFY2(varied, "picture is one flat colour");
}

void TestAssets::effectSounds_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("goed") << QStringLiteral("Geluid/goed.wav");
    QTest::newRow("fout") << QStringLiteral("Geluid/fout.wav");
}

// The sound plays to its end before the answer message appears, so it must be
// short, but long enough to be heard.
void TestAssets::effectSounds()
{
    QFETCH(QString, path);
    READ_WHOLE(bytes, builtFile(path));

    QVERIFY2(bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WAVE",
             "not a RIFF/WAVE file");
    QVERIFY2(le32(bytes, 4) + 8 <= quint64(bytes.size()), "RIFF size runs past the file");

    bool haveFormat = false;
    quint32 byteRate = 0;
    qint64 dataSize = -1;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = le32(bytes, at + 4);
        const qsizetype body = at + 8;
        QVERIFY2(body + qint64(size) <= bytes.size(),
                 qPrintable(QStringLiteral("chunk %1 runs past the file").arg(QLatin1String(id))));
        if (id == "fmt ") {
            QVERIFY(size >= 16);
            quint16 tag = le16(bytes, body);
            const quint16 channels = le16(bytes, body + 2);
            const quint32 rate = le32(bytes, body + 4);
            byteRate = le32(bytes, body + 8);
            const quint16 blockAlign = le16(bytes, body + 12);
            const quint16 bits = le16(bytes, body + 14);
            // WAVE_FORMAT_EXTENSIBLE carries the real format in its sub-format.
            if (tag == 0xFFFE && size >= 40) tag = le16(bytes, body + 24);
            QCOMPARE(tag, quint16(1));
            QCOMPARE(bits, quint16(16));
            QVERIFY2(channels == 1 || channels == 2, "neither mono nor stereo");
            QVERIFY(rate >= 8000 && rate <= 96000);
            QCOMPARE(blockAlign, quint16(channels * 2));
            QCOMPARE(byteRate, rate * blockAlign);
            haveFormat = true;
        } else if (id == "data") {
            QVERIFY2(haveFormat, "data chunk before fmt chunk");
            dataSize = size;
        }
        at = body + size + (size & 1);
    }
    QVERIFY2(haveFormat, "no fmt chunk");
    QVERIFY2(dataSize >= 0, "no data chunk");

    const double seconds = double(dataSize) / byteRate;
    QVERIFY2(seconds > 0.1 && seconds < 1.0,
             qPrintable(QStringLiteral("lasts %1 s").arg(seconds)));
}

void TestAssets::tunes_data()
{
    QTest::addColumn<QString>("path");
    // The start-up tune and the seven of the music choice.
    for (const char* name : {"wilucome", "ballet", "highreel", "furelise2", "duits",
                             "singingrain", "pipeswed", "cooleys"}) {
        const QString path = QStringLiteral("Geluid/%1.mid").arg(QLatin1String(name));
        QTest::newRow(qPrintable(path)) << path;
    }
}

void TestAssets::tunes()
{
    QFETCH(QString, path);
    READ_WHOLE(bytes, builtFile(path));

    QVERIFY2(bytes.size() >= 14 && bytes.startsWith("MThd"), "no MThd header");
    const quint32 headerSize = be32(bytes, 4);
    QVERIFY(headerSize >= 6);
    const quint16 format = be16(bytes, 8);
    const quint16 declaredTracks = be16(bytes, 10);
    QVERIFY2(format <= 2, "unknown MIDI file format");
    QVERIFY(be16(bytes, 12) != 0); // division

    int tracks = 0;
    qsizetype at = 8 + headerSize;
    while (at + 8 <= bytes.size()) {
        const quint32 size = be32(bytes, at + 4);
        const qsizetype body = at + 8;
        QVERIFY2(body + qint64(size) <= bytes.size(), "chunk runs past the file");
        if (bytes.mid(at, 4) == "MTrk") {
            ++tracks;
            // A track that was written to its end closes with End of Track.
            QVERIFY2(size >= 3 && bytes.mid(body + size - 3, 3) == QByteArray("\xFF\x2F\x00", 3),
                     qPrintable(QStringLiteral("track %1 has no End of Track").arg(tracks)));
        }
        at = body + size;
    }
    QVERIFY2(tracks >= 1, "no MTrk chunk");
    QCOMPARE(tracks, int(declaredTracks));
}

// The game's own help text, and the one of "op maat".
void TestAssets::helpText_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("Help.txt") << QStringLiteral("Data/Help.txt");
    QTest::newRow("HelpOpMaat.txt") << QStringLiteral("Data/HelpOpMaat.txt");
}

void TestAssets::helpText()
{
    QFETCH(QString, file);
    READ_WHOLE(bytes, builtFile(file));
    QVERIFY2(!bytes.isEmpty(), "help text is empty");

    // The scroller splits lines at CR; a bare LF would show as a stray glyph.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n')
            QVERIFY2(i > 0 && bytes[i - 1] == '\r', qPrintable(QStringLiteral("bare LF at byte %1").arg(i)));
        if (bytes[i] == '\r')
            QVERIFY2(i + 1 < bytes.size() && bytes[i + 1] == '\n',
                     qPrintable(QStringLiteral("bare CR at byte %1").arg(i)));
    }

    // Windows-1252: none of its five undefined bytes, no control characters,
    // and not left in UTF-8 (its accented letters decode as valid UTF-8).
    bool high = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        QVERIFY2(b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D,
                 qPrintable(QStringLiteral("byte 0x%1 at %2 is not Windows-1252").arg(uint(b), 0, 16).arg(i)));
        QVERIFY2(b >= 0x20 || b == '\r' || b == '\n' || b == '\t',
                 qPrintable(QStringLiteral("control byte 0x%1 at %2").arg(uint(b), 0, 16).arg(i)));
        high = high || b >= 0x80;
    }
    if (high) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        [[maybe_unused]] const QString decoded = utf8.decode(bytes);
        QVERIFY2(utf8.hasError(), "help text is UTF-8, not Windows-1252");
    }

    const qsizetype lines = bytes.count("\r\n") + (bytes.endsWith("\r\n") ? 0 : 1);
    QVERIFY2(lines <= 3000, qPrintable(QStringLiteral("%1 lines").arg(lines)));
}

// Lines wider than the text area are cut off at both sides.
void TestAssets::helpLinesFitTheScroller()
{
    QFETCH(QString, file);
    READ_WHOLE(bytes, builtFile(file));

    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    font.setBold(true);
    const QString family = QFontInfo(font).family();
    if (family != QLatin1String("Arial") && family != QLatin1String("Liberation Sans"))
        QSKIP(qPrintable(QStringLiteral("no Arial-metric font, got %1").arg(family)));
    const QFontMetrics metrics(font);

    const QStringList lines = fromWindows1252(bytes).split(QStringLiteral("\r\n"));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int width = metrics.horizontalAdvance(lines[i]);
        QVERIFY2(width < helpAreaWidth,
                 qPrintable(QStringLiteral("line %1 is %2 pixels wide: %3")
                                .arg(i + 1)
                                .arg(width)
                                .arg(lines[i])));
    }
}

void TestAssets::scoreFile()
{
    READ_WHOLE(bytes, builtFile(QStringLiteral("Data/scores1.dat")));

    QVERIFY2(bytes.endsWith("\r\n"), "last record has no CR LF");
    QList<QByteArray> records = bytes.split('\n');
    records.removeLast(); // after the final line end
    QCOMPARE(records.size(), 10);

    static const QRegularExpression record(
        QStringLiteral("^\"([^\"]*)\",(-?\\d+(?:\\.\\d+)?),(-?\\d+(?:\\.\\d+)?)$"));
    for (qsizetype i = 0; i < records.size(); ++i) {
        const QByteArray& line = records[i];
        QVERIFY2(line.endsWith('\r'), qPrintable(QStringLiteral("record %1 ends in a bare LF").arg(i + 1)));
        const QString text = fromWindows1252(line.chopped(1));
        const auto match = record.match(text);
        QVERIFY2(match.hasMatch(), qPrintable(QStringLiteral("record %1 malformed: %2").arg(i + 1).arg(text)));
        // Points are never negative; the level is 1 or 2, or 0 for an empty place.
        QVERIFY(match.captured(2).toDouble() >= 0);
        const double level = match.captured(3).toDouble();
        QVERIFY2(level == 0 || level == 1 || level == 2,
                 qPrintable(QStringLiteral("record %1 has level %2").arg(i + 1).arg(level)));
    }
}

void TestAssets::agreementText()
{
    READ_WHOLE(bytes, QStringLiteral(":/overeenkomst.txt"));

    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    QVERIFY2(!utf8.hasError(), "agreement is not valid UTF-8");
    QVERIFY2(text.size() >= 4500 && text.size() <= 6000,
             qPrintable(QStringLiteral("%1 characters").arg(text.size())));
    QVERIFY2(text.endsWith(QLatin1Char('\n')), "last line has no line break");

    // Blocks of text separated by empty lines.
    int blocks = 0;
    bool inBlock = false;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const bool empty = line.trimmed().isEmpty();
        if (!empty && !inBlock) ++blocks;
        inBlock = !empty;
    }
    QCOMPARE(blocks, 10);
}

void TestAssets::svgResources_data()
{
    QTest::addColumn<QString>("path");
    for (const char* name : {"sluiten", "info", "muziek", "muziek2", "help", "instellen", "goed",
                             "fout", "logo", "zolvander"}) {
        const QString path = QStringLiteral(":/%1.svg").arg(QLatin1String(name));
        QTest::newRow(qPrintable(path)) << path;
    }
}

void TestAssets::svgResources()
{
    QFETCH(QString, path);
    QVERIFY2(QFile::exists(path), qPrintable(QStringLiteral("not compiled in: ") + path));

    QSvgRenderer renderer(path);
    QVERIFY(renderer.isValid());
    QVERIFY(!renderer.defaultSize().isEmpty());

    // Valid but drawing nothing (say, an image link that did not resolve)
    // would leave a blank button.
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        renderer.render(&painter);
    }
    bool drawn = false;
    for (int y = 0; y < image.height() && !drawn; ++y)
        for (int x = 0; x < image.width() && !drawn; ++x)
            drawn = qAlpha(image.pixel(x, y)) != 0;
    QVERIFY2(drawn, "renders nothing");
}

QTEST_MAIN(TestAssets)
#include "test_assets.moc"
