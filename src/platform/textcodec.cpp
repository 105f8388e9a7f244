#include "platform/textcodec.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <QList>

#include <memory>
#include <mutex>

namespace {
// 0x80..0x9F; 0 marks the five bytes the code page leaves undefined.
constexpr char16_t high[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

// The code page's byte for a code point, or -1 when it lacks it.
int byteFor(char32_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return int(u);
    for (int i = 0; i < 32; ++i)
        if (high[i] != 0 && high[i] == u) return 0x80 + i;
    return -1;
}

// Latin letters for text in any script: the transcription, then its marks
// dropped. The whole run at once, since a script's transcription depends on
// the neighbouring letters.
QString latinLetters(const QString& text)
{
    // Made once: building the rules takes a while. transliterate() is not
    // documented as safe from two threads at once.
    static std::mutex lock;
    static const std::unique_ptr<icu::Transliterator> latin = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createInstance(
            icu::UnicodeString("Any-Latin; Latin-ASCII", -1, US_INV), UTRANS_FORWARD, status));
        return U_SUCCESS(status) ? std::move(t) : nullptr;
    }();
    if (!latin) return {};
    icu::UnicodeString u(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
    {
        const std::lock_guard<std::mutex> held(lock);
        latin->transliterate(u);
    }
    return QString(reinterpret_cast<const QChar*>(u.getBuffer()), u.length());
}

} // namespace

QString fromWindows1252(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 && b < 0xA0 && high[b - 0x80] != 0)
            text += QChar(high[b - 0x80]);
        else
            text += QChar(b);
    }
    return text;
}

QByteArray toWindows1252(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    QString lacking;   // a run of characters the code page lacks
    const auto writeLacking = [&] {
        if (lacking.isEmpty()) return;
        for (const uint u : latinLetters(lacking).toUcs4()) {
            const int b = byteFor(u);
            if (b >= 0) bytes += char(b);
        }
        lacking.clear();
    };
    // Composed first, so that "e" with a separate diaeresis is the code page's "ë".
    for (const uint u : text.normalized(QString::NormalizationForm_C).toUcs4()) {
        const int b = byteFor(u);
        if (b < 0) {
            const char32_t c = u;
            lacking += QString::fromUcs4(&c, 1);
        } else {
            writeLacking();
            bytes += char(b);
        }
    }
    writeLacking();
    return bytes;
}
