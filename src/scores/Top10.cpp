#include "scores/Top10.h"

#include "platform/files.h"
#include "platform/textcodec.h"

#include <QFileInfo>

#include <charconv>
#include <cmath>

namespace {

bool regeleinde(char c)
{
    return c == '\r' || c == '\n';
}

class Veldlezer {
public:
    explicit Veldlezer(const QByteArray& bytes) : b(bytes) {}
    bool opEinde() const { return i >= b.size(); }
    void nieuwRecord() { afgebroken = false; }

    // A field longer than `grens` keeps only its first `grens` bytes.
    QByteArray veld(qsizetype grens)
    {
        if (afgebroken) return {};
        while (i < b.size() && (b[i] == ' ' || b[i] == '\t')) ++i;
        qsizetype begin = i;
        qsizetype einde = i;
        if (i < b.size() && b[i] == '"') {
            // A quote that is never closed ends at the line end, and so does
            // its record: one broken line cannot swallow the next.
            begin = ++i;
            while (i < b.size() && b[i] != '"' && !regeleinde(b[i])) ++i;
            einde = i;
            afgebroken = i < b.size() && regeleinde(b[i]);
            if (i < b.size() && b[i] == '"') ++i;
            // Anything up to the delimiter after the closing quote is dropped.
            while (i < b.size() && b[i] != ',' && !regeleinde(b[i])) ++i;
        } else {
            while (i < b.size() && b[i] != ',' && !regeleinde(b[i])) ++i;
            einde = i;
        }
        scheiding();
        return b.mid(begin, std::min(einde - begin, grens));
    }

private:
    void scheiding()
    {
        if (i >= b.size()) return;
        if (b[i] == ',') {
            ++i;
        } else if (b[i] == '\r') {
            ++i;
            if (i < b.size() && b[i] == '\n') ++i;
        } else if (b[i] == '\n') {
            ++i;
        }
    }

    const QByteArray& b;
    qsizetype i = 0;
    bool afgebroken = false;   // the record's line ended inside an open quote
};

} // namespace

double LeidendGetal(const QString& tekst)
{
    int i = 0;
    while (i < tekst.size() && (tekst[i] == ' ' || tekst[i] == '\t')) ++i;
    const int begin = i;
    if (i < tekst.size() && (tekst[i] == '-' || tekst[i] == '+')) ++i;
    while (i < tekst.size() && tekst[i].isDigit() && tekst[i].unicode() < 128) ++i;
    if (i < tekst.size() && tekst[i] == '.') {
        ++i;
        while (i < tekst.size() && tekst[i].isDigit() && tekst[i].unicode() < 128) ++i;
    }
    bool ok = false;
    const double getal = tekst.mid(begin, i - begin).toDouble(&ok);
    return ok && std::isfinite(getal) ? getal : 0.0;
}

int LeesTabel(const QByteArray& bestand, Top10& tabel)
{
    Veldlezer lezer(bestand);
    int aantal = 0;
    while (!lezer.opEinde() && aantal < 10) {
        lezer.nieuwRecord();
        tabel.Namen[aantal] = fromWindows1252(lezer.veld(MaxNaam));
        tabel.Scores[aantal] = LeidendGetal(QString::fromLatin1(lezer.veld(MaxGetal)));
        tabel.Niveaus[aantal] = LeidendGetal(QString::fromLatin1(lezer.veld(MaxGetal)));
        ++aantal;
    }
    return aantal;
}

QString Getaltekst(double getal)
{
    // The shortest plain decimal that reads back to the same number: "12",
    // "-3", "2.5", and never an exponent ("1e+20" would read back as 1).
    char tekst[MaxGetal];
    const auto [einde, fout] = std::to_chars(tekst, tekst + sizeof tekst, getal, std::chars_format::fixed);
    if (fout != std::errc()) return QStringLiteral("0");
    return QString::fromLatin1(tekst, einde - tekst);
}

namespace {

// A name as its record holds it.
QByteArray Naambytes(const QString& naam)
{
    // The format has no escape for a quote inside a name, and a line
    // break or other control character would split the record. Checked
    // after encoding: the transcription of another script may bring a
    // quote of its own (Cyrillic "Ъ").
    QByteArray bytes = toWindows1252(naam);
    bytes.replace('"', '\'');
    for (char& c : bytes)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    // Cut to what a read takes, so ten records always fit in the part of
    // the file that is read and a long name costs no other entry anything.
    return bytes.left(MaxNaam);
}

} // namespace

QByteArray SchrijfTabel(const Top10& tabel)
{
    QByteArray bytes;
    for (int i = 0; i < 10; ++i) {
        bytes += '"' + Naambytes(tabel.Namen[i]) + "\"," + Getaltekst(tabel.Scores[i]).toLatin1() + ','
            + Getaltekst(tabel.Niveaus[i]).toLatin1() + "\r\n";
    }
    return bytes;
}

int PlaatsScore(Top10& tabel, const QString& naam, const QString& scoretekst,
                const QString& niveautekst)
{
    const double score = LeidendGetal(scoretekst);
    const double niveau = LeidendGetal(niveautekst);
    if (!(score > tabel.Scores[9])) return 0;
    int p = 0;
    while (!(score > tabel.Scores[p])) ++p;
    for (int i = 9; i > p; --i) {
        tabel.Namen[i] = tabel.Namen[i - 1];
        tabel.Scores[i] = tabel.Scores[i - 1];
        tabel.Niveaus[i] = tabel.Niveaus[i - 1];
    }
    tabel.Namen[p] = naam.left(MaxNaam);
    tabel.Scores[p] = score;
    tabel.Niveaus[p] = niveau;
    return p + 1;
}

int PlaatsReeksscore(Top10& tabel, const QString& naam, const QString& scoretekst,
                     const QString& niveautekst)
{
    // Compared as the file keeps it, so a name the file spells otherwise
    // (another script, a quote) still finds its row once it has been saved.
    const QString kind = fromWindows1252(Naambytes(naam));
    const auto zelfdeKind = [&kind](const QString& rij) {
        return !kind.isEmpty() && fromWindows1252(Naambytes(rij)).compare(kind, Qt::CaseInsensitive) == 0;
    };
    int beste = -1;   // the child's highest row, the first of its name
    for (int i = 0; i < 10 && beste < 0; ++i)
        if (zelfdeKind(tabel.Namen[i])) beste = i;
    if (beste < 0) return PlaatsScore(tabel, naam, scoretekst, niveautekst);
    if (!(LeidendGetal(scoretekst) > tabel.Scores[beste])) return 0;
    // Out of the table, the rows below it one place up, an empty place last;
    // kept only when the new total then takes a place (a hand-edited file may
    // hold negative scores).
    Top10 zonder = tabel;
    for (int i = beste; i < 9; ++i) {
        zonder.Namen[i] = zonder.Namen[i + 1];
        zonder.Scores[i] = zonder.Scores[i + 1];
        zonder.Niveaus[i] = zonder.Niveaus[i + 1];
    }
    zonder.Namen[9].clear();
    zonder.Scores[9] = 0;
    zonder.Niveaus[9] = 0;
    const int plaats = PlaatsScore(zonder, naam, scoretekst, niveautekst);
    if (plaats) tabel = zonder;
    return plaats;
}

QString Rij(const Top10& tabel, int rang)
{
    const QString& naam = tabel.Namen[rang - 1];
    return QString::number(rang) + (rang < 10 ? QStringLiteral(". ") : QStringLiteral("."))
        + naam + QString(qMax(0, 25 - int(naam.size())), QLatin1Char(' ')) + QStringLiteral("  ")
        + Getaltekst(tabel.Scores[rang - 1]) + QStringLiteral("    ")
        + Getaltekst(tabel.Niveaus[rang - 1]);
}

QStringList Rijen(const Top10& tabel)
{
    QStringList rijen;
    for (int r = 1; r <= 10; ++r) rijen << Rij(tabel, r);
    return rijen;
}

int LeesScorebestand(const QString& pad, Top10& tabel)
{
    // A link may point within its own folder, never out of it.
    const QFileInfo info(pad);
    if (info.isSymLink()) {
        const QString doel = info.canonicalFilePath();
        if (doel.isEmpty() || QFileInfo(doel).absolutePath() != QFileInfo(info.absolutePath()).canonicalFilePath())
            return 0;
    }
    const auto begin = readFileStart(pad, MaxBestand);
    return begin ? LeesTabel(*begin, tabel) : 0;
}

bool BewaarScorebestand(const QString& pad, const Top10& tabel, QString* fout)
{
    return replaceFile(pad, SchrijfTabel(tabel), fout);
}
