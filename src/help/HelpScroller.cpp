#include "help/HelpScroller.h"

#include "platform/files.h"
#include "platform/textcodec.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Rounds half to even, as the colour and band values are rounded.
long afronden(double v)
{
    return std::lrint(v);
}

int floorDiv(int a, int b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

HelpScroller::HelpScroller(QString bestand)
    : m_bestand(std::move(bestand)),
      m_achtergrond(tekenAchtergrond()),
      m_buffer(Breedte, Hoogte, QImage::Format_RGB32),
      m_beeld(Breedte, Hoogte, QImage::Format_RGB32)
{
    // 12 points on a 96 dpi screen, fixed in pixels like the window around it.
    m_lettertype = QFont(QStringLiteral("Arial"));
    m_lettertype.setPixelSize(16);
    m_lettertype.setBold(true);
    m_stijging = QFontMetrics(m_lettertype, &m_buffer).ascent();
    m_beeld.fill(Qt::black);
    m_buffer.fill(Qt::black);
}

void HelpScroller::zetSchaal(double schaal, const QSize& maat)
{
    if (schaal == m_schaal && maat == m_maat) return;
    m_schaal = schaal;
    m_maat = maat;
    m_lettertype.setPixelSize(std::max(1, int(std::lround(16 * schaal))));
    m_buffer = QImage(maat, QImage::Format_RGB32);
    m_buffer.fill(Qt::black);
    // The last frame is shown until the next tick: drawn anew at the new size.
    m_beeld = QImage(maat, QImage::Format_RGB32);
    m_stijging = QFontMetrics(m_lettertype, &m_buffer).ascent();
    m_achtergrond = tekenAchtergrond(maat);
    m_breedtes.fill(-1);
    m_opgemaakt.fill(QStaticText());
    // Black until the first tick of a pass, as at the opening.
    if (m_verschuiving == Hoogte) {
        m_beeld.fill(Qt::black);
    } else {
        componeer();
        std::swap(m_buffer, m_beeld);
    }
}

bool HelpScroller::laad()
{
    const auto inhoud = readFileStart(m_bestand, MaxBytes);
    if (!inhoud) return false;

    m_regels = leesRegels(*inhoud);
    // Measured and laid out when a line first comes into view, so a long
    // file costs nothing up front.
    m_breedtes.fill(-1, m_regels.size());
    m_opgemaakt.clear();
    m_opgemaakt.resize(m_regels.size());

    m_verschuiving = Hoogte;
    m_achtergrond = tekenAchtergrond(m_maat);
    return true;
}

HelpScroller::Tik HelpScroller::tik()
{
    if (passVoorbij()) {
        const bool gelezen = laad();
        --m_verschuiving;
        return gelezen ? Tik::Herstart : Tik::HerstartMislukt;
    }
    componeer();
    std::swap(m_buffer, m_beeld);
    --m_verschuiving;
    return Tik::Verder;
}

int HelpScroller::opgemaakteRegels() const
{
    return int(std::count_if(m_breedtes.begin(), m_breedtes.end(), [](int b) { return b >= 0; }));
}

bool HelpScroller::passVoorbij() const
{
    const int n = aantalRegels();
    // The last line has risen more than 25 pixels above the top edge.
    return n > 0 && Regelafstand * n + m_verschuiving < -25;
}

void HelpScroller::componeer()
{
    QPainter p(&m_buffer);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, m_achtergrond);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setFont(m_lettertype);

    // Only the lines that can reach the picture; the rest would be clipped.
    const int marge = 2 * Regelafstand;
    const int eerste = std::max(1, floorDiv(-marge - m_verschuiving, Regelafstand) + 1);
    const int laatste = std::min(aantalRegels(), floorDiv(Hoogte - 1 - m_verschuiving, Regelafstand));
    for (int i = eerste; i <= laatste; ++i) {
        const QString& regel = m_regels.at(i - 1);
        if (regel.isEmpty()) continue;
        const int y = Regelafstand * i + m_verschuiving;
        const int rij = m_schaal == 1 ? y : int(std::lround(y * m_schaal));
        if (m_breedtes.at(i - 1) < 0) {
            m_breedtes[i - 1] = QFontMetrics(m_lettertype, &m_buffer).horizontalAdvance(regel);
            m_opgemaakt[i - 1].setText(regel);
            m_opgemaakt[i - 1].setTextFormat(Qt::PlainText);
            m_opgemaakt[i - 1].setPerformanceHint(QStaticText::AggressiveCaching);
        }
        const int x = int(std::floor((m_maat.width() - m_breedtes.at(i - 1)) / 2.0));
        p.setPen(QColor(kleurOpHoogte(y)));
        p.drawStaticText(x, rij, m_opgemaakt[i - 1]);
    }
}

QRgb HelpScroller::kleurOpHoogte(int y)
{
    if (y >= 245) return qRgb(255, 255, 255);
    if (y > 30) {
        const auto deel = [](double v) { return int(std::min(255L, afronden(v))); };
        const int rg = deel(255.0 / 235.0 * y);
        return qRgb(rg, rg, deel(255.0 / 25.0 * y));
    }
    return qRgb(0, 0, 0);
}

QStringList HelpScroller::leesRegels(const QByteArray& inhoud)
{
    const QString tekst = fromWindows1252(inhoud);
    QStringList regels;
    qsizetype begin = 0;
    qsizetype i = 0;
    const qsizetype n = tekst.size();
    // A line far wider than the picture is cut; it would be clipped anyway.
    const auto regel = [&](qsizetype van, qsizetype tot) { return tekst.mid(van, std::min(tot - van, MaxTekens)); };
    while (i < n && regels.size() < MaxRegels) {
        const QChar c = tekst.at(i);
        if (c == u'\r' || c == u'\n') {
            regels.push_back(regel(begin, i));
            ++i;
            if (c == u'\r' && i < n && tekst.at(i) == u'\n') ++i;
            begin = i;
        } else {
            ++i;
        }
    }
    // A last line without a line end.
    if (begin < n && regels.size() < MaxRegels) regels.push_back(regel(begin, n));
    return regels;
}

QImage HelpScroller::tekenAchtergrond(const QSize& maat)
{
    const int breedte = maat.width();
    const int hoogte = maat.height();
    QImage beeld(maat, QImage::Format_RGB32);
    beeld.fill(Qt::black);

    // Bands 6 units tall, 5 units apart, in units of 1/15 pixel; each pixel
    // row takes the colour of the last band over its middle.
    const int h = hoogte * 15;
    float blauw = 255.0f;
    const float stap = -1275.0f / float(h);
    for (int y = 0; y <= h; y += 5) {
        // Rows r with y - 1 <= 15 r + 7.5 < y + 5.
        const int van = std::max(0, int(std::ceil((y - 8.5) / 15.0)));
        const int tot = std::min(hoogte - 1, int(std::ceil((y - 2.5) / 15.0)) - 1);
        const QRgb kleur = qRgb(0, 0, std::clamp(int(afronden(blauw)), 0, 255));
        for (int r = van; r <= tot; ++r) {
            auto* rij = reinterpret_cast<QRgb*>(beeld.scanLine(r));
            std::fill(rij, rij + breedte, kleur);
        }
        blauw += stap;
    }
    return beeld;
}
