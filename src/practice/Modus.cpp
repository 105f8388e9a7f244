#include "practice/Modus.h"

QString Opslagnaam(Modus modus)
{
    return modus == Modus::OpMaat ? QStringLiteral("op-maat") : QStringLiteral("vrij");
}

std::optional<Modus> ModusUit(QStringView opslag)
{
    for (Modus m : {Modus::Vrij, Modus::OpMaat})
        if (opslag == Opslagnaam(m)) return m;
    return std::nullopt;
}

QString Modusnaam(Modus modus)
{
    return modus == Modus::OpMaat ? QStringLiteral("op maat") : QStringLiteral("vrij");
}
