#include "progress/VoortgangCsv.h"

#include "progress/Voortgangsopslag.h"

#include <QDir>
#include <QSaveFile>

QByteArray CsvKop()
{
    return QByteArrayLiteral("\xEF\xBB\xBF" "tijdstip;naam;niveau;oefening;soort;vraag;uitkomst;antwoord;goed;seconden\r\n");
}

QByteArray CsvVeld(const QString& tekst)
{
    QString t = tekst;
    if (!t.isEmpty()) {
        const QChar eerste = t.front();
        if (eerste == u'=' || eerste == u'+' || eerste == u'-' || eerste == u'@' || eerste == u'\t' || eerste == u'\r')
            t.prepend(QLatin1Char('\''));
    }
    QByteArray veld = t.toUtf8();
    if (veld.contains(';') || veld.contains('"') || veld.contains('\r') || veld.contains('\n')) {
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
    regel += QByteArray::number(a.seconden, 'f', 2).replace('.', ',');
    regel += "\r\n";
    return regel;
}

int VoortgangNaarCsv(const QString& databank, const QString& bestand, const QString& naam, QString* fouten)
{
    const QString programma = QStringLiteral("zolvander: ");
    Voortgangsopslag opslag(databank);
    // No database yet: no answers, which is no error.
    if (!opslag.Open() && opslag.Bestand().toestand() != Voortgangsbestand::Toestand::Ontbreekt) {
        *fouten += programma + opslag.Bestand().melding() + QLatin1Char('\n');
        return 1;
    }
    QSaveFile uit(bestand);
    if (!uit.open(QIODevice::WriteOnly)) {
        *fouten += programma + QStringLiteral("kan niet schrijven naar %1: %2\n")
                                   .arg(QDir::toNativeSeparators(bestand), uit.errorString());
        return 1;
    }
    if (!opslag.SchrijfCsv(uit, naam)) {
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
