#pragma once
// The fonts of a picture test: only fonts-liberation's 1.07 files
// (tests/lettertypen.conf), whatever else the machine holds, so that a
// picture the program drew here compares pixel for pixel on any desktop.
// Call before the application starts (fontconfig is read once).
#include <QFont>
#include <QRawFont>
#include <QtEndian>

inline void VasteLettertypen()
{
    qputenv("FONTCONFIG_FILE", ZOLVANDER_SOURCE_DIR "/tests/lettertypen.conf");
}

// The revision in the font file's own header ('head', a 16.16 number), as
// "1.07": which file the family name was matched to.
inline QString Lettertypeversie(const QFont& font)
{
    const QByteArray head = QRawFont::fromFont(font).fontTable("head");
    if (head.size() < 8) return {};
    const quint32 revisie = qFromBigEndian<quint32>(head.constData() + 4);
    return QString::number(revisie / 65536.0, 'f', 2);
}
