#pragma once
// The progress window for parents and teachers: one child's figures over a
// period, the whole class in one table, export to CSV and PDF, and wiping a
// child's answers. It only reads the records (and wipes on request); the
// game itself never shows them.
#include "progress/Voortgangscijfers.h"
#include "progress/Klaslezer.h"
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
class QCategoryAxis;
class QModelIndex;
class QValueAxis;

// Mistakes the table shows at least, at any size of the window.
constexpr int MinZichtbareFouten = 5;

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
    int GekozenNiveau() const;          // 0: both, 1: to 100, 2: to 1000
    Filter GekozenFilter() const;       // the period and the level
    const Kindcijfers& Cijfers() const { return cijfers; }
    const QVector<Klasrij>& Klas() const { return klas; }
    // The class's rows are counted behind the window (Klaslezer): waits at
    // most `ms` for the rows asked for last to be shown; false if they did not come.
    bool WachtOpKlas(int ms = 120000);
    // The chart's text for a week of Cijfers().weken: on hover and read aloud.
    QString Weektekst(qsizetype week) const;

    // naam null: every child; niveau 0: both levels. Never over the database or `beschermd`.
    bool BewaarCsv(const QString& pad, const QString& naam, int niveau = 0);
    QStringList beschermd;   // the other files the game reads
    // A lasting note above the tabs (answers the server refused, kept aside).
    void ZetVasteMelding(const QString& tekst);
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
    QComboBox* cboPeriode;
    QComboBox* cboNiveau;
    QComboBox* cboKind;
    QLabel* lblSamenvatting;
    QTreeWidget* tvwSoorten;
    QChartView* chtWeken;
    QLineSeries* serieGoed;
    QLineSeries* serieVaardigheid[3] = {};   // by level, 1 and 2
    QCategoryAxis* asWeken;
    QTreeWidget* tvwReeksen;
    QTableWidget* tblFouten;
    QLabel* lblUitwerking;
    QPushButton* cmdCsvKind;
    QPushButton* cmdPdf;
    QPushButton* cmdAfdrukken;
    QPushButton* cmdWissen;
    QPushButton* cmdSamenvoegen;
    QComboBox* cboSorteer;
    QTableWidget* tblKlas;
    QLabel* lblMoeilijkst;
    QLabel* lblKlasTelt;   // shown while the class is counted
    QPushButton* cmdCsvAlles;
    QPushButton* cmdPdfKlas;
    QPushButton* cmdAfdrukkenKlas;
    QPushButton* cmdHulp;
    QPushButton* cmdSluiten;

public slots:
    void LeesKinderen();
    void ToonKind();
    void ToonFilter();   // the period or level changed: both tabs follow
    void cmdCsvKind_Click();
    void cmdCsvAlles_Click();
    void cmdPdf_Click();
    void cmdPdfKlas_Click();
    void DrukAf(const Voortgangsverslag& verslag);
    void cmdWissen_Click();
    void cmdSamenvoegen_Click();

private:
    void ToonMelding();
    void ExporteerCsv(const QString& titel, const QString& voorstel, const QString& naam);
    void ToonKlas();
    void KlasGelezen(const QVector<Klasrij>& rijen, const QString& melding);
    void KlasVerouderd();   // now when its tab is shown, else when it is next shown
    void ToonGrafiek();
    void ToonReeksen();
    void ToonFouten();
    void ToonVijfFouten();
    void ToonUitwerking();
    void OpenKlasrij(const QModelIndex& index);
    void BewaarVerslag(const Voortgangsverslag& verslag, const QString& titel, const QString& voorstel);

    Voortgangsopslag opslag;
    Dialogs& dialogs;
    Bestandskiezer kiesBestand;
    QDateTime nu;
    Kindcijfers cijfers;
    // The chosen child's answers over all time, read once per child: the
    // filters then only sift them.
    QString gelezenKind;
    QVector<Antwoordrecord> alleAntwoorden;
    // The time limits its chances are scored with, read with them.
    Opmaat::Tijdslimieten limieten = Opmaat::startTijdslimieten();
    QVector<Klasrij> klas;
    bool klasVerouderd = true;   // read again when the class's tab is next shown
    Klaslezer* klaslezer;
    QString klasMelding;         // why the class's rows could not be read
    QChart* grafiek;
    QValueAxis* asProcent;
    QString extraMelding;
    QString vasteMelding;
    QString gids;
    LinkOpener* gidsOpener = nullptr;
};
