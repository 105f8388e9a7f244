#include "sound/Geluid.h"

#include "platform/files.h"

QByteArray LaadGeluid(const QString& programmamap, const QString& naam)
{
    return readWholeFile(programmamap + QStringLiteral("/Geluid/") + naam, MaxGeluid).value_or(QByteArray());
}
