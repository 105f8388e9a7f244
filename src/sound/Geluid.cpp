#include "sound/Geluid.h"

#include <QFile>

QByteArray LaadGeluid(const QString& programmamap, const QString& naam)
{
    QFile bestand(programmamap + QStringLiteral("/Geluid/") + naam);
    if (!bestand.open(QIODevice::ReadOnly)) return {};
    QByteArray beeld = bestand.readAll();
    if (bestand.error() != QFileDevice::NoError) return {};
    return beeld;
}
