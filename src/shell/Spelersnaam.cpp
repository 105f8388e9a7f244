#include "shell/Spelersnaam.h"

#include "practice/Naamloos.h"

QString Spelersnaam(const QString& getypt)
{
    // trimmed(): spaces, tabs, line breaks and the no-break space alike.
    const QString naam = getypt.trimmed();
    return naam.isEmpty() ? Naamloos() : naam;
}
