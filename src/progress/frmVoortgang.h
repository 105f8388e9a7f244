#pragma once
// The progress window for parents and teachers: one child's figures over a
// period, the whole class in one table, export to CSV and PDF, and wiping a
// child's answers. It only reads the records (and wipes on request); the
// game itself never shows them.
#include "progress/Voortgangscijfers.h"
#include "progress/Voortgangsopslag.h"
#include "progress/Voortgangsverslag.h"

#include <QWidget>
#include <functional>

class Dialogs;
class LinkOpener;
class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QLineSeries;
class QPrinter;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTreeWidget;
class QDateTimeAxis;
class QValueAxis;

class frmVoortgang : public QWidget {
    Q_OBJECT
public:
    // Asks where to save: a title, a suggested file name and a filter; empty when cancelled.
    using Bestandskiezer = std::function<QString(const QString&, const QString&, const QString&)>;

    // nu: the moment the periods are counted from (invalid: the clock's).
    frmVoortgang(const QString& databank, Dialogs& dialogs, Bestandskiezer kiesBestand, QDateTime nu = {},
                 QWidget* ouder = nullptr);

    // Shows this child when it has answers; false otherwise.
    bool KiesKind(const QString& naam);
    QString GekozenKind() const;
    Periode GekozenPeriode() const;
    const Kindcijfers& Cijfers() const { return cijfers; }

    // naam null: every child. Never over the database or `beschermd`.
    bool BewaarCsv(const QString& pad, const QString& naam);
    QStringList beschermd;   // the other files the game reads
    // Fonts and the window's first size at the game's factor.
    void Schaal(double factor);
    bool BewaarPdf(const QString& pad);
    // The reports the PDF and print buttons draw.
    Voortgangsverslag KindVerslag() const;
    Voortgangsverslag KlasVerslag();
    // Sets up the printer (Qt's print dialog); false when cancelled. Tests
    // put a PDF file in the printer's place instead.
    std::function<bool(QPrinter&)> kiesPrinter;
    // The guide for adults (findGuide), opened by "Hulp" and F1; without one
    // the button is off.
    void KenGids(const QString& pad, LinkOpener& opener);

    QLabel* lblMelding;
    QTabWidget* tabBladen;
    QComboBox* cboKind;
    QComboBox* cboPeriode;
    QLabel* lblSamenvatting;
    QTreeWidget* tvwSoorten;
    QChartView* chtWeken;
    QLineSeries* serieGoed;
    QLineSeries* serieTijd;
    QTableWidget* tblFouten;
    QPushButton* cmdCsvKind;
    QPushButton* cmdPdf;
    QPushButton* cmdAfdrukken;
    QPushButton* cmdWissen;
    QComboBox* cboSorteer;
    QTableWidget* tblKlas;
    QPushButton* cmdCsvAlles;
    QPushButton* cmdPdfKlas;
    QPushButton* cmdAfdrukkenKlas;
    QPushButton* cmdHulp;
    QPushButton* cmdSluiten;

public slots:
    void LeesKinderen();
    void ToonKind();
    void cmdCsvKind_Click();
    void cmdCsvAlles_Click();
    void cmdPdf_Click();
    void cmdPdfKlas_Click();
    void DrukAf(const Voortgangsverslag& verslag);
    void cmdWissen_Click();

private:
    void ToonMelding();
    void ExporteerCsv(const QString& titel, const QString& voorstel, const QString& naam);
    void ToonKlas();
    void ToonGrafiek();
    void BewaarVerslag(const Voortgangsverslag& verslag, const QString& titel, const QString& voorstel);

    Voortgangsopslag opslag;
    Dialogs& dialogs;
    Bestandskiezer kiesBestand;
    QDateTime nu;
    Kindcijfers cijfers;
    QChart* grafiek;
    QDateTimeAxis* asWeken;
    QValueAxis* asProcent;
    QValueAxis* asSeconden;
    QString extraMelding;
    QString gids;
    LinkOpener* gidsOpener = nullptr;
};
