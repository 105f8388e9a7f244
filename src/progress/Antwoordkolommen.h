#pragma once
// The columns of an answer as the progress tables hold them, in one order:
// the local file, the server and their readers all take the list from here.
// The schemas themselves stay in their migrations, which never change.
#include "practice/Antwoordrecord.h"

#include <QString>
#include <QVariantList>

class QSqlQuery;

namespace Antwoordkolommen {

// The column `modus` holds the mode's stored spelling (practice/Modus.h),
// NULL or empty in answers from before it.

// "id, utc_ms, tijdstip, ..., uitwerking, modus"; without the last for a
// table from before the mode was recorded (Voortgangsbestand::heeftModus).
QString Lijst(bool metModus = true);
// "?, ?, ..." for `aantal` values.
QString Plaatsen(qsizetype aantal);
qsizetype Aantal(bool metModus = true);
// The values to bind for the columns of Lijst(), in its order.
QVariantList Waarden(const Antwoordrecord& antwoord);
// The record from the columns of Lijst(metModus), read from column `eerste` of `q` on.
Antwoordrecord Lees(const QSqlQuery& q, int eerste = 0, bool metModus = true);

} // namespace Antwoordkolommen
