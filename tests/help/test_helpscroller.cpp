// The help scroller without its window: reading the help file, the colours by
// height, the gradient, the composed frames and the length of a pass.
#include "help/HelpScroller.h"
#include "platform/meting.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QProcess>
#include <QRandomGenerator>
#include <QRect>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray regelsMetCrLf(const QStringList& regels)
{
    QByteArray inhoud;
    for (const QString& regel : regels) inhoud += regel.toLatin1() + "\r\n";
    return inhoud;
}

QStringList genummerd(const QString& voorvoegsel, int n)
{
    QStringList regels;
    for (int i = 1; i <= n; ++i) regels << voorvoegsel + QString::number(i);
    return regels;
}

void schrijf(const QString& pad, const QByteArray& inhoud)
{
    QFile bestand(pad);
    QVERIFY(bestand.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(bestand.write(inhoud), inhoud.size());
}

// Ticks until a pass ends; the number of the tick that ended it, or -1.
int ticksTotEinde(HelpScroller& s, int grens)
{
    for (int t = 1; t <= grens; ++t)
        if (s.tik() != HelpScroller::Tik::Verder) return t;
    return -1;
}

// Ticks so that line 1 of a fresh first pass stands with its top at y:
// tick t draws line 1 at 18 + (278 - t).
void tikTotRegel1Op(HelpScroller& s, int y)
{
    for (int t = 1; t <= 296 - y; ++t) QCOMPARE(s.tik(), HelpScroller::Tik::Verder);
}

// Where the frame differs from the backdrop.
QRect tekstGebied(const QImage& beeld, const QImage& achtergrond, int vanRij = 0,
                  int totRij = HelpScroller::Hoogte)
{
    QRect gebied;
    for (int y = vanRij; y < totRij; ++y)
        for (int x = 0; x < beeld.width(); ++x)
            if (beeld.pixel(x, y) != achtergrond.pixel(x, y)) gebied |= QRect(x, y, 1, 1);
    return gebied;
}

int telKleur(const QImage& beeld, const QRect& gebied, QRgb kleur)
{
    int n = 0;
    for (int y = gebied.top(); y <= gebied.bottom(); ++y)
        for (int x = gebied.left(); x <= gebied.right(); ++x)
            if ((beeld.pixel(x, y) & 0xFFFFFF) == (kleur & 0xFFFFFF)) ++n;
    return n;
}

}  // namespace

class TestHelpScroller : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_map;
    QString pad() const { return m_map.filePath("Help.txt"); }

private slots:
    void init() { QFile::remove(pad()); }

    void kleurVolgtHoogte_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<QColor>("verwacht");
        QTest::newRow("far below") << 400 << QColor(255, 255, 255);
        QTest::newRow("245 white") << 245 << QColor(255, 255, 255);
        QTest::newRow("244 clamped to white") << 244 << QColor(255, 255, 255);
        QTest::newRow("235 white by the rule") << 235 << QColor(255, 255, 255);
        QTest::newRow("234") << 234 << QColor(254, 254, 255);
        QTest::newRow("100") << 100 << QColor(109, 109, 255);
        QTest::newRow("31") << 31 << QColor(34, 34, 255);
        QTest::newRow("30 black") << 30 << QColor(0, 0, 0);
        QTest::newRow("above the top") << -20 << QColor(0, 0, 0);
    }
    void kleurVolgtHoogte()
    {
        QFETCH(int, y);
        QFETCH(QColor, verwacht);
        QCOMPARE(QColor(HelpScroller::kleurOpHoogte(y)), verwacht);
    }

    void regelsUitBestand_data()
    {
        QTest::addColumn<QByteArray>("inhoud");
        QTest::addColumn<QStringList>("verwacht");
        QTest::newRow("CR LF") << QByteArray("een\r\ntwee\r\n") << QStringList{"een", "twee"};
        QTest::newRow("CR") << QByteArray("een\rtwee\r") << QStringList{"een", "twee"};
        QTest::newRow("LF") << QByteArray("een\ntwee\n") << QStringList{"een", "twee"};
        QTest::newRow("mixed") << QByteArray("een\r\ntwee\rdrie\nvier")
                               << QStringList{"een", "twee", "drie", "vier"};
        QTest::newRow("empty lines count") << QByteArray("een\r\n\r\n\r\ntwee\r\n")
                                           << QStringList{"een", "", "", "twee"};
        QTest::newRow("LF then CR is two ends") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
        QTest::newRow("no final line end") << QByteArray("een") << QStringList{"een"};
        QTest::newRow("only a line end") << QByteArray("\r\n") << QStringList{""};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        QTest::newRow("blanks kept") << QByteArray("  midden  \r\n") << QStringList{"  midden  "};
        QTest::newRow("e acute") << QByteArray("caf\xE9") << QStringList{QString::fromUtf8("café")};
        QTest::newRow("Latin-1 half") << QByteArray("\xEB\xEF\xF6\xFC \xC9")
                                      << QStringList{QString::fromUtf8("ëïöü É")};
        QTest::newRow("0x80 to 0x9F") << QByteArray("\x80 \x93x\x94 \x85 \x96")
                                      << QStringList{QString::fromUtf8("€ “x” … –")};
        QTest::newRow("UTF-8 bytes are not decoded as UTF-8")
            << QByteArray("caf\xC3\xA9") << QStringList{QString::fromUtf8("cafÃ©")};
    }
    void regelsUitBestand()
    {
        QFETCH(QByteArray, inhoud);
        QFETCH(QStringList, verwacht);
        QCOMPARE(HelpScroller::leesRegels(inhoud), verwacht);

        schrijf(pad(), inhoud);
        HelpScroller s(pad());
        QVERIFY(s.laad());
        QCOMPARE(s.regels(), verwacht);
        QCOMPARE(s.aantalRegels(), verwacht.size());
    }

    void teLangBestandGeeftEerste3000_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("slotRegeleinde");
        QTest::newRow("2999") << 2999 << true;
        QTest::newRow("3000") << 3000 << true;
        QTest::newRow("3000 without final line end") << 3000 << false;
        QTest::newRow("3001") << 3001 << true;
        QTest::newRow("5000") << 5000 << false;
    }
    void teLangBestandGeeftEerste3000()
    {
        QFETCH(int, n);
        QFETCH(bool, slotRegeleinde);
        QByteArray inhoud = regelsMetCrLf(genummerd("r", n));
        if (!slotRegeleinde) inhoud.chop(2);
        schrijf(pad(), inhoud);
        HelpScroller s(pad());
        QVERIFY(s.laad());
        const int verwacht = std::min(n, 3000);
        QCOMPARE(s.aantalRegels(), verwacht);
        QCOMPARE(s.regels().first(), QString("r1"));
        QCOMPARE(s.regels().last(), QString("r%1").arg(verwacht));
    }

    // Rows of the backdrop: each row takes the band over its middle, band k
    // (k = 3 r + 1 for row r) having blue 255 - k * 1275 / 4155, rounded.
    void achtergrondIsBlauweVerloop_data()
    {
        QTest::addColumn<int>("rij");
        QTest::addColumn<int>("blauw");
        QTest::newRow("top") << 0 << 255;
        QTest::newRow("second") << 1 << 254;
        QTest::newRow("third") << 2 << 253;
        QTest::newRow("middle") << 138 << 128;
        QTest::newRow("two thirds") << 184 << 85;
        QTest::newRow("last but one") << 275 << 2;
        QTest::newRow("bottom") << 276 << 1;
    }
    void achtergrondIsBlauweVerloop()
    {
        QFETCH(int, rij);
        QFETCH(int, blauw);
        const QImage a = HelpScroller::tekenAchtergrond();
        QCOMPARE(a.size(), QSize(557, 277));
        for (int x : {0, 278, 556}) QCOMPARE(QColor(a.pixel(x, rij)), QColor(0, 0, blauw));
    }

    void achtergrondDaaltGelijkmatig()
    {
        const QImage a = HelpScroller::tekenAchtergrond();
        for (int r = 1; r < a.height(); ++r) {
            const int stap = qBlue(a.pixel(0, r - 1)) - qBlue(a.pixel(0, r));
            QVERIFY2(stap == 0 || stap == 1, qPrintable(QString("row %1").arg(r)));
            QCOMPARE(qRed(a.pixel(0, r)) | qGreen(a.pixel(0, r)), 0);
        }
    }

    void beeldIsZwartTotEersteTik()
    {
        schrijf(pad(), regelsMetCrLf({"een"}));
        HelpScroller s(pad());
        QVERIFY(s.laad());
        QCOMPARE(s.verschuiving(), 277);
        QImage zwart(557, 277, QImage::Format_RGB32);
        zwart.fill(Qt::black);
        QCOMPARE(s.beeld(), zwart);
        s.tik();
        QCOMPARE(s.beeld(), s.achtergrond());  // line 1 is still below the picture
        QCOMPARE(s.verschuiving(), 276);
    }

    // A line drawn at a known height: its colour, its place and its centring.
    void regelInBeeld_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<QColor>("kleur");
        QTest::newRow("low, white") << 250 << QColor(255, 255, 255);
        QTest::newRow("240, white") << 240 << QColor(255, 255, 255);
        QTest::newRow("100") << 100 << QColor(109, 109, 255);
        QTest::newRow("40") << 40 << QColor(43, 43, 255);
        QTest::newRow("31") << 31 << QColor(34, 34, 255);
        QTest::newRow("20, black") << 20 << QColor(0, 0, 0);
    }
    void regelInBeeld()
    {
        QFETCH(int, y);
        QFETCH(QColor, kleur);
        const QString tekst = "HIHIHIHIHIHIHIHIHI";
        schrijf(pad(), regelsMetCrLf({tekst}));
        HelpScroller s(pad());
        QVERIFY(s.laad());
        tikTotRegel1Op(s, y);

        const QRect gebied = tekstGebied(s.beeld(), s.achtergrond());
        QVERIFY(!gebied.isEmpty());
        // Solid stems carry the colour itself.
        QVERIFY(telKleur(s.beeld(), gebied, kleur.rgb()) > 20);

        // The top of the text cell stands at y: capitals start cap height
        // below the ascent.
        const QFontMetrics maat(s.lettertype());
        const int kop = y + maat.ascent() - maat.capHeight();
        QVERIFY2(qAbs(gebied.top() - kop) <= 1,
                 qPrintable(QString("top %1, expected %2").arg(gebied.top()).arg(kop)));
        QVERIFY(gebied.bottom() < y + maat.ascent() + 1);

        // Centred: as much room left as right, give or take a pixel of side bearing.
        const int links = gebied.left();
        const int rechts = 556 - gebied.right();
        QVERIFY2(qAbs(links - rechts) <= 3, qPrintable(QString("%1 | %2").arg(links).arg(rechts)));
    }

    void regelsStaan18PixelsUitElkaar()
    {
        schrijf(pad(), regelsMetCrLf({"HHHH", "HHHH", "", "HHHH"}));
        HelpScroller s(pad());
        QVERIFY(s.laad());
        tikTotRegel1Op(s, 60);  // lines at 60, 78, 96 (empty) and 114
        const QImage& b = s.beeld();
        const QImage& a = s.achtergrond();
        const QRect eerste = tekstGebied(b, a, 60, 78);
        const QRect tweede = tekstGebied(b, a, 78, 96);
        const QRect vierde = tekstGebied(b, a, 114, 132);
        QVERIFY(!eerste.isEmpty());
        QCOMPARE(tweede.top() - eerste.top(), 18);
        QCOMPARE(vierde.top() - tweede.top(), 36);
        QVERIFY(tekstGebied(b, a, 96, 114).isEmpty());
        QVERIFY(tekstGebied(b, a, 132, 277).isEmpty());
        QVERIFY(tekstGebied(b, a, 0, 60).isEmpty());
    }

    // A line half out of the picture still shows its other half. Capitals
    // stand on the baseline, 14 pixels (the ascent) below the top of the cell.
    void regelAanDeRand_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("vanRij");
        QTest::addColumn<int>("totRij");
        QTest::newRow("top edge, cell starts above") << -6 << 0 << 8;
        QTest::newRow("bottom edge, cell ends below") << 270 << 272 << 277;
    }
    void regelAanDeRand()
    {
        QFETCH(int, y);
        QFETCH(int, vanRij);
        QFETCH(int, totRij);
        schrijf(pad(), regelsMetCrLf({"HHHHHHHH"}));
        HelpScroller s(pad());
        QVERIFY(s.laad());
        tikTotRegel1Op(s, y);
        const QRect gebied = tekstGebied(s.beeld(), s.achtergrond());
        QCOMPARE(gebied.top(), vanRij);
        QCOMPARE(gebied.bottom(), totRij - 1);
    }

    void brederDanBeeldWordtAfgesneden()
    {
        schrijf(pad(), regelsMetCrLf({QString(120, 'W')}));
        HelpScroller s(pad());
        QVERIFY(s.laad());
        tikTotRegel1Op(s, 150);
        const QRect gebied = tekstGebied(s.beeld(), s.achtergrond());
        QCOMPARE(gebied.left(), 0);
        QCOMPARE(gebied.right(), 556);
    }

    // Tick t of the first pass uses offset 278 - t; the pass ends at the
    // first tick at which the last line stands more than 25 pixels above the
    // top: 18 N + 304. Later passes start one pixel higher and take one tick less.
    void passDuur_data()
    {
        QTest::addColumn<int>("n");
        QTest::newRow("1 line") << 1;
        QTest::newRow("2 lines") << 2;
        QTest::newRow("17 lines") << 17;
        QTest::newRow("60 lines") << 60;
    }
    void passDuur()
    {
        QFETCH(int, n);
        schrijf(pad(), regelsMetCrLf(genummerd("regel ", n)));
        HelpScroller s(pad());
        QVERIFY(s.laad());
        QCOMPARE(ticksTotEinde(s, 20 * n + 1000), 18 * n + 304);
        QCOMPARE(s.verschuiving(), 276);
        for (int pass = 2; pass <= 3; ++pass)
            QCOMPARE(ticksTotEinde(s, 20 * n + 1000), 18 * n + 303);
    }

    // Drawn larger, the picture and its lines grow by the factor, while the
    // text rises one 1x pixel a tick: a line stands where it stood at 1x,
    // times the factor, and a pass takes the same number of ticks.
    void opSchaal_data()
    {
        QTest::addColumn<double>("schaal");
        QTest::newRow("1.5") << 1.5;
        QTest::newRow("2") << 2.0;
        QTest::newRow("3.85") << 3.85;
    }
    void opSchaal()
    {
        QFETCH(double, schaal);
        const int n = 17;
        schrijf(pad(), regelsMetCrLf(QStringList(n, QStringLiteral("HHHH"))));
        HelpScroller s(pad());
        QVERIFY(s.laad());
        const QSize maat(qRound(HelpScroller::Breedte * schaal), qRound(HelpScroller::Hoogte * schaal));
        s.zetSchaal(schaal, maat);
        QCOMPARE(s.beeld().size(), maat);
        QCOMPARE(s.achtergrond().size(), maat);
        QCOMPARE(s.lettertype().pixelSize(), qRound(16 * schaal));
        // Still black until the first tick.
        QCOMPARE(telKleur(s.beeld(), QRect(QPoint(), maat), qRgb(0, 0, 0)), maat.width() * maat.height());

        tikTotRegel1Op(s, 60);   // line 1 at 60, line 2 at 78 (1x pixels)
        const QRect eerste = tekstGebied(s.beeld(), s.achtergrond(), int(60 * schaal), int(78 * schaal));
        const QRect tweede = tekstGebied(s.beeld(), s.achtergrond(), int(78 * schaal), int(96 * schaal));
        QVERIFY(!eerste.isEmpty() && !tweede.isEmpty());
        QVERIFY2(qAbs((tweede.top() - eerste.top()) - 18 * schaal) <= 1,
                 qPrintable(QString("lines %1 apart").arg(tweede.top() - eerste.top())));
        // Centred in the larger picture.
        QVERIFY(qAbs(eerste.left() - (maat.width() - 1 - eerste.right())) <= 3);
        // A line is as tall as at 1x, times the factor.
        QVERIFY(eerste.height() >= int(11 * schaal) && eerste.height() <= int(13 * schaal) + 1);

        HelpScroller een(pad());
        QVERIFY(een.laad());
        s.laad();
        s.zetSchaal(schaal, maat);
        QCOMPARE(ticksTotEinde(s, 20 * n + 1000), ticksTotEinde(een, 20 * n + 1000));
    }

    void laatsteRegelOp25BovenBeeldEindigtNiet()
    {
        schrijf(pad(), regelsMetCrLf({"een", "twee"}));
        HelpScroller s(pad());
        QVERIFY(s.laad());
        while (18 * 2 + s.verschuiving() > -25) QCOMPARE(s.tik(), HelpScroller::Tik::Verder);
        QCOMPARE(18 * 2 + s.verschuiving(), -25);
        QCOMPARE(s.tik(), HelpScroller::Tik::Verder);
        QCOMPARE(s.tik(), HelpScroller::Tik::Herstart);
    }

    void herstartTikHoudtVorigBeeld()
    {
        schrijf(pad(), regelsMetCrLf({"een"}));
        HelpScroller s(pad());
        QVERIFY(s.laad());
        for (int t = 1; t < 18 + 304; ++t) s.tik();
        const QImage voor = s.beeld().copy();
        QCOMPARE(s.tik(), HelpScroller::Tik::Herstart);
        QCOMPARE(s.beeld(), voor);
        s.tik();
        QCOMPARE(s.beeld(), s.achtergrond());
    }

    void zonderRegelsGeenPassEinde_data()
    {
        QTest::addColumn<int>("soort");  // 0 empty file, 1 missing, 2 a folder in its place
        QTest::newRow("empty file") << 0;
        QTest::newRow("missing file") << 1;
        QTest::newRow("folder in place of the file") << 2;
    }
    void zonderRegelsGeenPassEinde()
    {
        QFETCH(int, soort);
        QTemporaryDir map;
        const QString p = map.filePath("Help.txt");
        if (soort == 0) schrijf(p, QByteArray());
        if (soort == 2) QVERIFY(QDir(map.path()).mkdir("Help.txt"));
        HelpScroller s(p);
        QCOMPARE(s.laad(), soort == 0);
        QCOMPARE(s.aantalRegels(), 0);
        QCOMPARE(ticksTotEinde(s, 3000), -1);
        QCOMPARE(s.beeld(), s.achtergrond());
    }

    void korterBestandBijHerstart()
    {
        schrijf(pad(), regelsMetCrLf(genummerd("HHH ", 8)));
        HelpScroller s(pad());
        QVERIFY(s.laad());
        for (int t = 1; t < 18 * 8 + 304; ++t) QCOMPARE(s.tik(), HelpScroller::Tik::Verder);
        schrijf(pad(), regelsMetCrLf({"kort 1", "kort 2"}));
        QCOMPARE(s.tik(), HelpScroller::Tik::Herstart);
        QCOMPARE(s.aantalRegels(), 2);
        QCOMPARE(s.regels(), (QStringList{"kort 1", "kort 2"}));

        // Line 1 at 60 after 277 - 42 ticks; where lines 3 to 8 stood
        // there is only the backdrop.
        for (int t = 1; t <= 277 - 42; ++t) s.tik();
        QCOMPARE(18 + s.verschuiving() + 1, 60);
        QVERIFY(!tekstGebied(s.beeld(), s.achtergrond(), 60, 96).isEmpty());
        QVERIFY(tekstGebied(s.beeld(), s.achtergrond(), 96, 277).isEmpty());
        QCOMPARE(ticksTotEinde(s, 2000), 18 * 2 + 303 - (277 - 42));
    }

    void onleesbaarBijHerstart()
    {
        schrijf(pad(), regelsMetCrLf({"een", "twee"}));
        HelpScroller s(pad());
        QVERIFY(s.laad());
        for (int t = 1; t < 18 * 2 + 304; ++t) s.tik();
        QVERIFY(QFile::remove(pad()));
        QCOMPARE(s.tik(), HelpScroller::Tik::HerstartMislukt);
        QCOMPARE(s.regels(), (QStringList{"een", "twee"}));
    }

    // Whatever lies in the help file's place, opening help reads no more than
    // the start of it and lays out nothing; the scroll steps lay out only the
    // lines that come into view, none wider than its limit.
    void vreemdHelpbestand_data()
    {
        QTest::addColumn<QString>("soort");
        QTest::addColumn<int>("regels");
        QTest::newRow("1 GB of nothing") << "sparse" << 1;
        QTest::newRow("one line of 10 MB") << "long line" << 1;
        QTest::newRow("3000 lines of 300 characters") << "full" << 3000;
        QTest::newRow("30 MB in lines of 10 KB: the first MB") << "wide lines" << 103;
        QTest::newRow("named pipe") << "fifo" << -1;
        QTest::newRow("link to /dev/zero") << "dev zero" << -1;
    }
    void vreemdHelpbestand()
    {
        QFETCH(QString, soort);
        QFETCH(int, regels);
        if (soort == "sparse") {
            QFile f(pad());
            QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(qint64(1) << 30));
        }
        if (soort == "long line") schrijf(pad(), QByteArray(10 << 20, 'W'));
        if (soort == "wide lines" || soort == "full") {
            QByteArray inhoud;
            for (int i = 0; i < 3000; ++i) inhoud += QByteArray(soort == "full" ? 300 : 10 * 1024, 'M') + "\r\n";
            schrijf(pad(), inhoud);
        }
        if (soort == "fifo") QCOMPARE(QProcess::execute("mkfifo", {pad()}), 0);
        if (soort == "dev zero") QVERIFY(QFile::link("/dev/zero", pad()));

        const double processorVoor = processorSeconden();
        HelpScroller s(pad());
        const auto gelezenVoor = gelezenBytes();
        QCOMPARE(s.laad(), regels >= 0);
        const auto gelezenNa = gelezenBytes();
        // One read of at most MaxBytes (and of the counter itself).
        if (gelezenVoor && gelezenNa)
            QVERIFY2(*gelezenNa - *gelezenVoor <= HelpScroller::MaxBytes + 4096,
                     qPrintable(QString::number(*gelezenNa - *gelezenVoor) + " bytes read"));
        QCOMPARE(s.aantalRegels(), std::max(regels, 0));
        QCOMPARE(s.opgemaakteRegels(), 0);
        for (const QString& regel : s.regels()) QVERIFY(regel.size() <= HelpScroller::MaxTekens);
        // The steps in which the widest lines pass through the picture: the
        // text rose 400 pixels, so no more lines than fit in that can have
        // come into view.
        for (int t = 0; t < 400; ++t) s.tik();
        QVERIFY2(s.opgemaakteRegels() <= (HelpScroller::Hoogte + 400) / HelpScroller::Regelafstand,
                 qPrintable(QString::number(s.opgemaakteRegels()) + " lines laid out"));
        QCOMPARE(s.opgemaakteRegels() > 0, regels > 0);
        // A guard against a hang only: all of this takes a tenth of a second or
        // two of processor time. Speed is measured in bench_helpscroller.
        const double processor = processorSeconden() - processorVoor;
        QVERIFY2(processor < 5, qPrintable(QString::number(processor) + " s of processor time"));
    }

    // Random bytes through the line splitter: never more than 3000 lines,
    // none over its width, none holding a line end.
    // ZOLVANDER_FUZZ_SECONDS runs it longer.
    void willekeurigeRegels()
    {
        const int seconden = qEnvironmentVariableIntValue("ZOLVANDER_FUZZ_SECONDS");
        const quint32 zaad = QRandomGenerator::system()->generate();
        QRandomGenerator kans(zaad);
        QElapsedTimer klok;
        klok.start();
        qint64 rondes = 0;
        while (rondes < 3000 || klok.elapsed() < seconden * 1000LL) {
            ++rondes;
            QByteArray b(kans.bounded(kans.bounded(2) ? 64 : 20000), Qt::Uninitialized);
            const char teken[] = {'\r', '\n', 'a', ' ', '\x80', '\x81', '\xff', '\0'};
            for (char& c : b) c = kans.bounded(4) ? teken[kans.bounded(8)] : char(kans.bounded(256));
            if (kans.bounded(8) == 0) b = QByteArray(kans.bounded(1000, 9000), '\n');
            const QStringList regels = HelpScroller::leesRegels(b);
            bool goed = regels.size() <= HelpScroller::MaxRegels;
            for (const QString& r : regels)
                goed = goed && r.size() <= HelpScroller::MaxTekens && !r.contains(u'\r') && !r.contains(u'\n');
            // Every line end of a short text is a line of its own.
            if (goed && b.size() < 2000 && !b.contains('\r'))
                goed = regels.size() == b.count('\n') + (b.isEmpty() || b.endsWith('\n') ? 0 : 1);
            if (!goed)
                QFAIL(qPrintable(QStringLiteral("seed %1, round %2, input %3").arg(zaad).arg(rondes).arg(QString::fromLatin1(b.toPercentEncoding()))));
        }
        qInfo("%lld random texts split", rondes);
    }
};

QTEST_MAIN(TestHelpScroller)
#include "test_helpscroller.moc"
