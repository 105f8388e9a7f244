#include "shell/Klaslijst.h"

#include <QCollator>
#include <QFile>
#include <QHash>
#include <QIODevice>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

const QString Kop = QStringLiteral("klas;roepnaam");

// A field as the file can hold it: one line, no separator, bounded.
QString veld(const QString& tekst)
{
    QString uit = tekst.simplified();
    uit.remove(QLatin1Char(';'));
    // Controls and direction overrides have no place in a name on screen.
    uit.removeIf([](QChar c) { return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format; });
    return uit.left(Klaslijst::MaxVeld).trimmed();
}

} // namespace

QString Leerling::Naam() const
{
    return QStringLiteral("%1 (%2)").arg(roepnaam, klas);
}

std::optional<Klaslijst> Klaslijst::Lees(const QString& pad, QString* fout)
{
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly)) {
        if (fout) *fout = f.errorString();
        return std::nullopt;
    }
    if (f.size() > MaxGrootte) {
        if (fout) *fout = QStringLiteral("groter dan %1 KiB").arg(MaxGrootte / 1024);
        return std::nullopt;
    }
    return UitTekst(QString::fromUtf8(f.read(MaxGrootte)), fout);
}

std::optional<Klaslijst> Klaslijst::UitTekst(const QString& tekst, QString* fout)
{
    Klaslijst lijst;
    QString t = tekst;
    if (t.startsWith(QChar(0xfeff))) t.remove(0, 1);
    const QStringList regels = t.split(QLatin1Char('\n'));
    bool kop = false;
    for (qsizetype i = 0; i < regels.size(); ++i) {
        const QString regel = regels.at(i).trimmed();
        if (regel.isEmpty() || regel.startsWith(QLatin1Char('#'))) continue;
        if (!kop) {
            if (regel.compare(Kop, Qt::CaseInsensitive) != 0) {
                if (fout) *fout = QStringLiteral("de eerste regel is niet \"%1\"").arg(Kop);
                return std::nullopt;
            }
            kop = true;
            continue;
        }
        const QStringList velden = regel.split(QLatin1Char(';'));
        const Leerling l{veld(velden.value(0)), veld(velden.value(1))};
        if (velden.size() != 2 || l.klas.isEmpty() || l.roepnaam.isEmpty()) {
            if (fout) *fout = QStringLiteral("regel %1 is geen klas;roepnaam").arg(i + 1);
            return std::nullopt;
        }
        if (!lijst.leerlingen.contains(l)) lijst.leerlingen << l;
    }
    if (!kop) {
        if (fout) *fout = QStringLiteral("het bestand is leeg");
        return std::nullopt;
    }
    return lijst;
}

std::optional<Klaslijst> Klaslijst::UitEdexml(QIODevice& bestand, QString* fout)
{
    struct Kind {
        QString roepnaam, achternaam, groep;
    };
    QHash<QString, QString> groepen;   // key -> the class's name
    QVector<Kind> kinderen;
    QXmlStreamReader xml(&bestand);
    // Only these few elements are read; everything else a pupil has in the
    // export (birth date, address, citizen number, parents) is passed over.
    enum class In { Niets, Groep, Leerling } in = In::Niets;
    QString groepKey;
    Kind kind;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto naam = xml.name();
            if (in == In::Niets && naam == QLatin1String("groep")) {
                in = In::Groep;
                groepKey = xml.attributes().value(QLatin1String("key")).toString();
            } else if (in == In::Niets && naam == QLatin1String("leerling")) {
                in = In::Leerling;
                kind = {};
            } else if (in == In::Groep && naam == QLatin1String("naam")) {
                groepen.insert(groepKey, veld(xml.readElementText(QXmlStreamReader::SkipChildElements)));
            } else if (in == In::Leerling && naam == QLatin1String("roepnaam")) {
                kind.roepnaam = veld(xml.readElementText(QXmlStreamReader::SkipChildElements));
            } else if (in == In::Leerling && naam == QLatin1String("achternaam")) {
                kind.achternaam = veld(xml.readElementText(QXmlStreamReader::SkipChildElements));
            } else if (in == In::Leerling && naam == QLatin1String("groep")) {
                kind.groep = xml.attributes().value(QLatin1String("key")).toString();
                xml.skipCurrentElement();
            } else if (in != In::Niets) {
                xml.skipCurrentElement();
            }
        } else if (xml.isEndElement()) {
            if (in == In::Groep && xml.name() == QLatin1String("groep")) in = In::Niets;
            if (in == In::Leerling && xml.name() == QLatin1String("leerling")) {
                in = In::Niets;
                kinderen << kind;
            }
        }
    }
    if (xml.hasError()) {
        if (fout) *fout = QStringLiteral("geen geldig XML-bestand (regel %1: %2)").arg(xml.lineNumber()).arg(xml.errorString());
        return std::nullopt;
    }
    Klaslijst lijst;
    QHash<QString, int> zelfdeNaam;   // "class\ncall name" -> how many
    for (const Kind& k : kinderen) {
        const QString klas = groepen.value(k.groep);
        if (klas.isEmpty() || k.roepnaam.isEmpty()) continue;
        ++zelfdeNaam[klas + QLatin1Char('\n') + k.roepnaam.toCaseFolded()];
    }
    for (const Kind& k : kinderen) {
        const QString klas = groepen.value(k.groep);
        if (klas.isEmpty() || k.roepnaam.isEmpty()) continue;
        Leerling l{klas, k.roepnaam};
        if (zelfdeNaam.value(klas + QLatin1Char('\n') + k.roepnaam.toCaseFolded()) > 1 && !k.achternaam.isEmpty())
            l.roepnaam = veld(QStringLiteral("%1 %2.").arg(k.roepnaam, k.achternaam.left(1).toUpper()));
        // Still alike: numbered, so that each child has a name of its own.
        for (int n = 2; lijst.leerlingen.contains(l); ++n)
            l.roepnaam = veld(QStringLiteral("%1 %2").arg(k.roepnaam).arg(n));
        lijst.leerlingen << l;
    }
    if (lijst.leerlingen.isEmpty()) {
        if (fout) *fout = QStringLiteral("er staan geen leerlingen met een groep in");
        return std::nullopt;
    }
    QCollator volgorde;
    volgorde.setNumericMode(true);
    volgorde.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(lijst.leerlingen.begin(), lijst.leerlingen.end(), [&volgorde](const Leerling& a, const Leerling& b) {
        const int klas = volgorde.compare(a.klas, b.klas);
        return klas != 0 ? klas < 0 : volgorde.compare(a.roepnaam, b.roepnaam) < 0;
    });
    return lijst;
}

QString Klaslijst::Tekst() const
{
    QString uit = Kop + QLatin1Char('\n');
    for (const Leerling& l : leerlingen) uit += l.klas + QLatin1Char(';') + l.roepnaam + QLatin1Char('\n');
    return uit;
}

QStringList Klaslijst::Namen() const
{
    QStringList namen;
    for (const Leerling& l : leerlingen) namen << l.Naam();
    return namen;
}

std::optional<Leerling> Klaslijst::Zoek(const QString& getypt) const
{
    const QString gezocht = getypt.simplified();
    std::optional<Leerling> roepnaam;
    int zelfde = 0;
    for (const Leerling& l : leerlingen) {
        if (l.Naam().compare(gezocht, Qt::CaseInsensitive) == 0) return l;
        if (l.roepnaam.compare(gezocht, Qt::CaseInsensitive) == 0) {
            roepnaam = l;
            ++zelfde;
        }
    }
    if (zelfde == 1) return roepnaam;
    return std::nullopt;
}
