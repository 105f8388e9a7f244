#include "scores/Top10.h"

#include "platform/textcodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

class Veldlezer {
public:
    explicit Veldlezer(const QByteArray& bytes) : b(bytes) {}
    bool opEinde() const { return i >= b.size(); }

    QByteArray veld()
    {
        while (i < b.size() && (b[i] == ' ' || b[i] == '\t')) ++i;
        QByteArray waarde;
        if (i < b.size() && b[i] == '"') {
            ++i;
            while (i < b.size() && b[i] != '"') waarde += b[i++];
            if (i < b.size()) ++i;
            // Anything up to the delimiter after the closing quote is dropped.
            while (i < b.size() && b[i] != ',' && b[i] != '\r' && b[i] != '\n') ++i;
        } else {
            while (i < b.size() && b[i] != ',' && b[i] != '\r' && b[i] != '\n') waarde += b[i++];
        }
        scheiding();
        return waarde;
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
    return ok ? getal : 0.0;
}

int LeesTabel(const QByteArray& bestand, Top10& tabel)
{
    Veldlezer lezer(bestand);
    int aantal = 0;
    while (!lezer.opEinde() && aantal < 10) {
        tabel.Namen[aantal] = fromWindows1252(lezer.veld());
        tabel.Scores[aantal] = LeidendGetal(QString::fromLatin1(lezer.veld()));
        tabel.Niveaus[aantal] = LeidendGetal(QString::fromLatin1(lezer.veld()));
        ++aantal;
    }
    return aantal;
}

QString Getaltekst(double getal)
{
    return QString::number(getal, 'g', 15);
}

QByteArray SchrijfTabel(const Top10& tabel)
{
    QByteArray bytes;
    for (int i = 0; i < 10; ++i) {
        // The format has no escape for a quote inside a name.
        QString naam = tabel.Namen[i];
        naam.replace(QLatin1Char('"'), QLatin1Char('\''));
        bytes += '"' + toWindows1252(naam) + "\"," + Getaltekst(tabel.Scores[i]).toLatin1() + ','
            + Getaltekst(tabel.Niveaus[i]).toLatin1() + "\r\n";
    }
    return bytes;
}

void PlaatsScore(Top10& tabel, const QString& naam, const QString& scoretekst,
                 const QString& niveautekst)
{
    const double score = LeidendGetal(scoretekst);
    const double niveau = LeidendGetal(niveautekst);
    if (!(score > tabel.Scores[9])) return;
    int p = 0;
    while (!(score > tabel.Scores[p])) ++p;
    for (int i = 9; i > p; --i) {
        tabel.Namen[i] = tabel.Namen[i - 1];
        tabel.Scores[i] = tabel.Scores[i - 1];
        tabel.Niveaus[i] = tabel.Niveaus[i - 1];
    }
    tabel.Namen[p] = naam;
    tabel.Scores[p] = score;
    tabel.Niveaus[p] = niveau;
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
    QFile bestand(pad);
    if (!bestand.open(QIODevice::ReadOnly)) return 0;
    return LeesTabel(bestand.readAll(), tabel);
}

bool BewaarScorebestand(const QString& pad, const Top10& tabel)
{
    QDir().mkpath(QFileInfo(pad).absolutePath());
    QSaveFile bestand(pad);
    if (!bestand.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = SchrijfTabel(tabel);
    // commit() would rename a half-written file over the old one when the
    // buffered bytes fail to reach the disk (disk full), so flush first.
    if (bestand.write(bytes) != bytes.size() || !bestand.flush()) {
        bestand.cancelWriting();
        return false;
    }
    return bestand.commit();
}

QString Scorepad(const QString& programmamap)
{
    return programmamap + QStringLiteral("/Data/scores1.dat");
}
