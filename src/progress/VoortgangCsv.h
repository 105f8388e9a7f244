#pragma once
// The recorded answers as CSV for Dutch-language spreadsheet programs:
// UTF-8 with a byte-order mark, ';' between fields, a decimal comma, quoting
// as RFC 4180 with CR LF line ends, oldest answer first. A text that could be
// taken for a formula gets a leading apostrophe.
#include "progress/Antwoordrecord.h"

#include <QByteArray>
#include <QString>

QByteArray CsvKop();                                 // the mark and the header line
QByteArray CsvRegel(const Antwoordrecord& antwoord); // one line, with its CR LF
QByteArray CsvVeld(const QString& tekst);            // guarded and quoted as needed

// zolvander --voortgang-csv FILE [--naam NAME]: the answers in `databank`
// (one child's when naam is not null) into `bestand`. Returns the exit code;
// what went wrong is added to `fouten` in Dutch.
int VoortgangNaarCsv(const QString& databank, const QString& bestand, const QString& naam, QString* fouten);
