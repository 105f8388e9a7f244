#pragma once
// A report for paper or PDF, laid out here from the progress figures alone:
// no window, no database. It is a list of blocks (headings, paragraphs,
// tables, the weekly chart) that Teken() puts on the pages of any paged
// device, a PDF writer or a printer, measuring each block on that device:
//  - a heading stays on the page of what follows it (a table's head row and
//    first row, a whole paragraph, the whole chart);
//  - a table breaks between rows and repeats its head row on the next page;
//  - the chart is drawn with lines and text, so it stays sharp at any size.
// A report section is one function that adds its blocks (Kindverslag,
// Klasverslag below).
#include "progress/Voortgangscijfers.h"

#include <QString>
#include <QStringList>
#include <QVector>

class QPagedPaintDevice;

class Voortgangsverslag {
public:
    explicit Voortgangsverslag(const QString& titel) : titel(titel) {}

    void Kop(const QString& tekst);
    void Alinea(const QString& tekst);
    // breedtes: the columns' shares of the width (equal when empty).
    void Tabel(const QStringList& kolommen, const QVector<QStringList>& rijen, const QVector<double>& breedtes = {});
    // % right and median seconds per week, one point a week, ticks on the Mondays.
    void Grafiek(const QVector<Weekcijfer>& weken);

    QString Titel() const { return titel; }
    // Draws every page on `apparaat` as it is set up (paper size, margins).
    // False when it cannot be painted on (a file that cannot be written).
    bool Teken(QPagedPaintDevice& apparaat) const;
    // An A4 PDF with margins of 15 mm, as the window saves it and prints it.
    static void RichtIn(QPagedPaintDevice& apparaat);
    bool BewaarPdf(const QString& pad) const;

    struct Blok {
        enum Soort { Kop, Alinea, Tabel, Grafiek } soort;
        QString tekst;
        QStringList kolommen;
        QVector<QStringList> rijen;
        QVector<double> breedtes;
        QVector<Weekcijfer> weken;
    };

private:
    QString titel;
    QVector<Blok> blokken;
};

// One child over a period and level: the summary, per kind with the "op
// maat" estimate, per week, the series by day, the latest mistakes.
// periode: the period's name as the window shows it; niveau: 1, 2 or 0 for
// both; tot: the last day.
Voortgangsverslag Kindverslag(const QString& naam, const QString& periode, int niveau, const QDate& tot,
                              const Kindcijfers& cijfers);
// The class: one row per child, the class table's columns, and the kinds
// the class finds hardest.
Voortgangsverslag Klasverslag(const QString& periode, int niveau, const QDate& tot, const QVector<Klasrij>& rijen);
