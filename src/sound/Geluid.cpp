#include "sound/Geluid.h"

#include "platform/files.h"
#include "platform/platform.h"

QByteArray LaadGeluid(const QString& programmamap, const QString& naam)
{
    return readWholeFile(programmamap + QLatin1Char('/') + Layout::Sounds + QLatin1Char('/') + naam, MaxGeluid).value_or(QByteArray());
}
