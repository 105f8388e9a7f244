/*
 * Writes the recorded answers as CSV and decides where that file may go. CsvKop, CsvVeld and
 * CsvRegel build the bytes, and SchrijfCsv streams the answers from a Voortgangsopslag through
 * them into a device in blocks of about 64 KiB. CsvDoelGeweigerd refuses a target that is the
 * database, a protected file or one of SQLite's side files. VoortgangNaarCsv runs these checks in
 * order, opens the store, checks the child's name and writes atomically. It returns a process exit
 * code and appends its messages to `fouten`.
 */
#include "progress/VoortgangCsv.h"

#include "platform/samefile.h"
#include "progress/Voortgangsopslag.h"
#include "progress/pguri.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

QByteArray CsvKop()
{
    // Starts with the UTF-8 byte-order mark. The order of the columns must match the fields that
    // CsvRegel appends.
    return QByteArrayLiteral("\xEF\xBB\xBF" "tijdstip;naam;niveau;oefening;soort;vraag;uitkomst;antwoord;goed;seconden\r\n");
}

QByteArray CsvVeld(const QString& tekst)
{
    QString t = tekst;
    if (!t.isEmpty()) {
        const QChar eerste = t.front();
        // A text starting with one of these characters could be read as a formula, so an
        // apostrophe makes it plain text. For example, "-5" is written as '-5.
        if (eerste == u'=' || eerste == u'+' || eerste == u'-' || eerste == u'@' || eerste == u'\t' || eerste == u'\r')
            t.prepend(QLatin1Char('\''));
    }
    QByteArray veld = t.toUtf8();
    // Quoted also at a comma or tab: Calc's import splits there too unless told otherwise.
    if (veld.contains(';') || veld.contains(',') || veld.contains('\t') || veld.contains('"') || veld.contains('\r')
        || veld.contains('\n')) {
        // Inner quotes are doubled as RFC 4180 requires: a"b becomes "a""b".
        veld.replace('"', "\"\"");
        veld.prepend('"');
        veld.append('"');
    }
    return veld;
}

QByteArray CsvRegel(const Antwoordrecord& a)
{
    QByteArray regel;
    regel.reserve(128);
    // Local wall-clock time with no zone, which spreadsheets read as a date and time.
    regel += a.tijdstip.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
    regel += ';';
    regel += CsvVeld(a.naam);
    regel += ';';
    regel += QByteArray::number(a.niveau);
    regel += ';';
    regel += QByteArray::number(a.oefening);
    regel += ';';
    regel += QByteArray::number(a.soort);
    regel += ';';
    regel += CsvVeld(a.vraag);
    regel += ';';
    regel += CsvVeld(a.uitkomst);
    regel += ';';
    regel += CsvVeld(a.antwoord);
    regel += ';';
    regel += a.goed ? "ja" : "nee";
    regel += ';';
    // Quoted: Calc's import splits at commas too unless told otherwise.
    regel += '"' + QByteArray::number(a.seconden, 'f', 2).replace('.', ',') + '"';
    regel += "\r\n";
    return regel;
}

bool SchrijfCsv(Voortgangsopslag& opslag, QIODevice& uit, const QString& naam, int niveau)
{
    QByteArray blok = CsvKop();
    const auto schrijf = [&blok, &uit, niveau](const Antwoordrecord& a) {
        // A `niveau` of 0 keeps every level. Returning true lets the read go on.
        if (niveau && a.niveau != niveau) return true;
        blok += CsvRegel(a);
        // Bytes are flushed only once the block passes 64 KiB. A short write returns false to
        // LeesAntwoorden.
        if (blok.size() <= (1 << 16)) return true;
        if (uit.write(blok) != blok.size()) return false;
        blok.clear();
        return true;
    };
    // The last block is written after the read. With no matching answers this block is the header
    // alone.
    return opslag.LeesAntwoorden(schrijf, naam) && uit.write(blok) == blok.size();
}

QString CsvDoelGeweigerd(const QString& databank, const QString& bestand, const QStringList& beschermd)
{
    QStringList bronnen = beschermd;
    // A server address is not a file, so only a local database joins the list of protected
    // sources.
    if (!isPgUri(databank)) bronnen.prepend(databank);
    // SQLite's log lies beside the file itself, not beside a link to it.
    for (const QString& bron : QStringList(bronnen))
        if (const QString echt = QFileInfo(bron).canonicalFilePath(); !echt.isEmpty() && echt != bron) bronnen << echt;
    // By name too: a side file that does not exist yet is made by SQLite
    // later, and would take the CSV's place or vanish with it.
    const auto plaats = [](const QString& pad) {
        // Resolves the folder but keeps the file name as given, so a file that does not exist yet
        // can still be compared by its place. When the folder itself cannot be resolved, the
        // absolute path is used.
        const QFileInfo info(pad);
        const QString map = QFileInfo(info.absolutePath()).canonicalFilePath();
        return (map.isEmpty() ? info.absolutePath() : map) + QLatin1Char('/') + info.fileName();
    };
    const QString doel = plaats(bestand);
    for (const QString& bestandVanSpel : std::as_const(bronnen))
        for (const char* bij : {"", "-wal", "-shm", "-journal"})
            if (const QString bron = bestandVanSpel + QLatin1String(bij);
                sameFile(bestand, bron) || (!bestandVanSpel.isEmpty() && doel == plaats(bron)))
            return QStringLiteral("%1 is een bestand dat het spel zelf gebruikt (%2) en wordt niet overschreven. "
                                  "Kies een andere naam voor het CSV-bestand.")
                .arg(QDir::toNativeSeparators(bestand), QDir::toNativeSeparators(bron));
    return {};
}

int VoortgangNaarCsv(const QString& databank, const QString& bestand, const QString& naam, QString* fouten,
                     const QStringList& beschermd)
{
    const QString programma = QStringLiteral("zolvander: ");
    if (const QString geweigerd = CsvDoelGeweigerd(databank, bestand, beschermd); !geweigerd.isEmpty()) {
        *fouten += programma + geweigerd + QLatin1Char('\n');
        return 1;
    }
    Voortgangsopslag opslag(databank);
    // No database yet: no answers, which is no error.
    if (!opslag.Open() && opslag.Bestand().toestand() != Voortgangsbestand::Toestand::Ontbreekt) {
        *fouten += programma + opslag.Bestand().melding() + QLatin1Char('\n');
        return 1;
    }
    // A null name exports every child. Any other name, even an empty one, must match a recorded
    // spelling.
    if (!naam.isNull() && opslag.Spellingen(naam).isEmpty()) {
        // When the store is readable or absent, no answers exist under that name. Otherwise the
        // store's own failure is the reason given.
        if (opslag.Bestand().isOpen() || opslag.Bestand().toestand() == Voortgangsbestand::Toestand::Ontbreekt)
            *fouten += programma + QStringLiteral("er zijn geen antwoorden van een kind met de naam %1 (hoofdletters "
                                                  "en kleine letters tellen als dezelfde); er is geen CSV-bestand "
                                                  "geschreven.\n").arg(naam);
        else
            *fouten += programma + opslag.Bestand().melding() + QLatin1Char('\n');
        return 1;
    }
    // QSaveFile writes to a temporary file and replaces the target only at commit(), so a failed
    // export leaves an earlier file untouched.
    QSaveFile uit(bestand);
    if (!uit.open(QIODevice::WriteOnly)) {
        *fouten += programma + QStringLiteral("kan niet schrijven naar %1: %2\n")
                                   .arg(QDir::toNativeSeparators(bestand), uit.errorString());
        return 1;
    }
    if (!SchrijfCsv(opslag, uit, naam)) {
        // Discards the temporary file so that nothing half-written replaces the target.
        uit.cancelWriting();
        *fouten += programma + opslag.Bestand().melding() + QLatin1Char('\n');
        return 1;
    }
    if (!uit.commit()) {
        *fouten += programma + QStringLiteral("kan niet schrijven naar %1: %2\n")
                                   .arg(QDir::toNativeSeparators(bestand), uit.errorString());
        return 1;
    }
    return 0;
}
