#include "practice/Antwoordinvoer.h"

namespace {

bool cijfer(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

} // namespace

std::optional<QString> LeesAntwoord(const QString& getypt)
{
    QString getal;
    for (QChar c : getypt) {
        if (c.isSpace()) continue;
        if (!cijfer(c)) return std::nullopt;
        // Leading zeros fall away, but for the last one of a zero.
        if (getal == QLatin1String("0")) getal.clear();
        getal += c;
    }
    if (getal.isEmpty()) return std::nullopt;
    return getal;
}

QValidator::State Getalvalidator::validate(QString& invoer, int& positie) const
{
    QString cijfers;
    int voorPositie = 0;
    for (int i = 0; i < invoer.size(); ++i) {
        const QChar c = invoer.at(i);
        if (c.isSpace()) continue;
        if (!cijfer(c)) return Invalid;
        cijfers += c;
        if (i < positie) ++voorPositie;
    }
    invoer = cijfers;
    positie = voorPositie;
    return cijfers.isEmpty() ? Intermediate : Acceptable;
}

Enterwacht::Enterwacht()
{
    sinds.start();
    klok = [this] { return sinds.elapsed(); };
}
