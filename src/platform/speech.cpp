/*
 * Picks the Dutch voice to read with, plain before variant, and holds the text shown when none
 * exists.
 */
#include "platform/speech.h"

int chooseDutchVoice(const QList<VoiceOffer>& voices)
{
    int variant = -1;
    for (int i = 0; i < voices.size(); ++i) {
        const QString& name = voices[i].name;
        // With no '+' indexOf gives -1 and left(-1) is the whole name, so "dutch" and
        // "Dutch+klatt" both count.
        const qsizetype plus = name.indexOf(QLatin1Char('+'));
        const bool dutch = voices[i].locale.language() == QLocale::Dutch
            || name.left(plus).compare(QLatin1String("Dutch"), Qt::CaseInsensitive) == 0;
        if (!dutch) continue;
        if (plus < 0) return i;
        if (variant < 0) variant = i;
    }
    return variant;
}

QString Speech::noDutchVoiceProblem()
{
    return QStringLiteral("voorlezen kan niet: er is geen Nederlandse stem "
                          "(installeer het pakket speech-dispatcher-espeak-ng)");
}
