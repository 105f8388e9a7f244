#pragma once
// The name a child plays under when it starts without typing one (Escape):
// the records keep it like a name, the progress window counts it apart.
#include <QString>

inline QString Naamloos()
{
    return QStringLiteral("vriendje");
}
