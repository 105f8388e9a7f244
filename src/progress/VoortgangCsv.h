#pragma once
// The recorded answers as CSV for Dutch-language spreadsheet programs:
// UTF-8 with a byte-order mark, ';' between fields, a decimal comma, quoting
// as RFC 4180 with CR LF line ends, oldest answer first. A field is quoted
// also at a comma or tab, and a decimal always, so that an import that splits
// at commas and tabs too (Calc's default) keeps each field whole. A text that
// could be taken for a formula gets a leading apostrophe.
#include "practice/Antwoordrecord.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;
class Voortgangsopslag;

QByteArray CsvKop();                                 // the mark and the header line
QByteArray CsvRegel(const Antwoordrecord& antwoord); // one line, with its CR LF
QByteArray CsvVeld(const QString& tekst);            // guarded and quoted as needed

// The header and the answers in `opslag` (one child's when naam is not null;
// one level's when niveau is 1 or 2), oldest first; nothing recorded yet gives
// the header alone. False when the store could not be read (its Bestand()
// says why) or `uit` not written.
bool SchrijfCsv(Voortgangsopslag& opslag, QIODevice& uit, const QString& naam = {}, int niveau = 0);

// Why `bestand` may not take the CSV: it is the database or one of
// `beschermd` (the other files the game reads), or the log or index SQLite
// keeps beside one, compared as files on disk, links followed. Dutch; empty
// when it may.
QString CsvDoelGeweigerd(const QString& databank, const QString& bestand, const QStringList& beschermd = {});

// zolvander --voortgang-csv FILE [--naam NAME]: the answers in `databank`
// (one child's when naam is not null, matched without regard to case) into
// `bestand`, never over a file the game reads. Returns the exit code; what
// went wrong is added to `fouten` in Dutch.
int VoortgangNaarCsv(const QString& databank, const QString& bestand, const QString& naam, QString* fouten,
                     const QStringList& beschermd = {});
