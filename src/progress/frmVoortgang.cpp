/*
 * A progress window for parents and teachers, with one tab for a single child and one for the
 * whole class, both driven by the period and level filters at the top. For the child, ToonKind
 * reads that child's answers from `opslag` only when the chosen name changes, filters them,
 * computes `cijfers` and fills the kinds tree, the weekly chart, the series tree and the mistakes
 * table from it. The class is counted off the window by `klaslezer`: KlasVerouderd marks it stale,
 * ToonKind or ToonFilter asks for a recount only while its tab is in view, and the rows come back
 * in KlasGelezen. Reports are built from `cijfers` or the class rows and saved as PDF, printed or
 * written as CSV, and every outcome lands in the one message label through ToonMelding.
 */
#include "progress/frmVoortgang.h"

#include "platform/platform.h"
#include "toolkit/scale.h"
#include "progress/VoortgangCsv.h"
#include "progress/Voortgangsteksten.h"

#include <QApplication>
#include <QChart>
#include <QLegend>
#include <QScreen>
#include <QChartView>
#include <QComboBox>
#include <QCategoryAxis>
#include <QCursor>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolTip>
#include <QTreeWidget>
#include <QValueAxis>

#include <cmath>

namespace {

// A cell that sorts by the number behind its text.
class Getalcel : public QTableWidgetItem {
public:
    // The number goes in Qt::UserRole, which the comparison below reads; the text is only what is
    // shown.
    Getalcel(const QString& tekst, double waarde) : QTableWidgetItem(tekst) { setData(Qt::UserRole, waarde); }
    // QTableWidget sorts with this operator, so a column of these cells orders by value, not by
    // text ("9 %" before "10 %").
    bool operator<(const QTableWidgetItem& ander) const override
    {
        return data(Qt::UserRole).toDouble() < ander.data(Qt::UserRole).toDouble();
    }
};

// Gives the Dutch day names in the series tree ("dddd" in ToonReeksen).
const QLocale Nederlands(QLocale::Dutch, QLocale::Belgium);

// The name's cell sorts as the list of children does (Dutch order, case aside).
class Naamcel : public QTableWidgetItem {
public:
    // `plaats` is the row's index in `klas`, kept in UserRole + 1 so that sorting the name column
    // brings back the order in which the rows arrived.
    Naamcel(const QString& tekst, int plaats) : QTableWidgetItem(tekst) { setData(Qt::UserRole + 1, plaats); }
    bool operator<(const QTableWidgetItem& ander) const override
    {
        return data(Qt::UserRole + 1).toInt() < ander.data(Qt::UserRole + 1).toInt();
    }
};

// autoDefault lets Enter press the button that has focus; the description is what a screen reader
// reads besides the label.
QPushButton* knop(const QString& tekst, const QString& uitleg)
{
    auto* k = new QPushButton(tekst);
    k->setAccessibleDescription(uitleg);
    k->setAutoDefault(true);
    return k;
}

} // namespace

// An invalid `nu` falls back to the current time; this one moment then fixes every period start
// and the chart's empty range for as long as the window lives.
frmVoortgang::frmVoortgang(const QString& databank, Dialogs& dialogs, Bestandskiezer kiesBestand, QDateTime nu,
                           QWidget* ouder)
    : QWidget(ouder), opslag(databank), dialogs(dialogs), kiesBestand(std::move(kiesBestand)),
      nu(nu.isValid() ? nu : QDateTime::currentDateTime()), klaslezer(new Klaslezer(databank, this))
{
    // Connected before the first Lees, which LeesKinderen at the end of the constructor can
    // trigger through KlasVerouderd.
    connect(klaslezer, &Klaslezer::Gelezen, this, &frmVoortgang::KlasGelezen);
    setWindowTitle(QStringLiteral("Zolvander – voortgang"));
    setWindowIcon(QIcon(QStringLiteral(":/zolvander.svg")));
    resize(1100, 820);

    auto* hoofd = new QVBoxLayout(this);
    lblMelding = new QLabel;
    lblMelding->setWordWrap(true);
    lblMelding->setStyleSheet(QStringLiteral("color: #A00000; font-weight: bold;"));
    // Reached by Tab, so a screen reader user hears what is wrong first.
    lblMelding->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    lblMelding->setFocusPolicy(Qt::StrongFocus);
    lblMelding->setAccessibleName(QStringLiteral("Melding"));
    lblMelding->hide();
    hoofd->addWidget(lblMelding);

    // The filters above the pages: the child and the class follow them alike.
    auto* lblPeriode = new QLabel(QStringLiteral("&Periode:"));
    cboPeriode = new QComboBox;
    cboPeriode->setAccessibleName(QStringLiteral("Periode"));
    for (Periode p : {Periode::DezeWeek, Periode::DezeMaand, Periode::DitSchooljaar, Periode::Alles})
        cboPeriode->addItem(Periodenaam(p), int(p));
    // Index 2 is the third period added above, the school year, as the starting choice.
    cboPeriode->setCurrentIndex(2);
    lblPeriode->setBuddy(cboPeriode);
    auto* lblNiveau = new QLabel(QStringLiteral("Ni&veau:"));
    cboNiveau = new QComboBox;
    cboNiveau->setAccessibleName(QStringLiteral("Niveau"));
    cboNiveau->setAccessibleDescription(QStringLiteral("Alle overzichten en de CSV van een kind tonen alleen dit niveau"));
    // Level 0 is the entry for both levels together; 1 and 2 select one level each.
    for (int n : {0, 1, 2}) cboNiveau->addItem(Niveaunaam(n), n);
    lblNiveau->setBuddy(cboNiveau);
    auto* filters = new QHBoxLayout;
    filters->addWidget(lblPeriode);
    filters->addWidget(cboPeriode);
    filters->addSpacing(20);
    filters->addWidget(lblNiveau);
    filters->addWidget(cboNiveau);
    filters->addStretch(1);
    hoofd->addLayout(filters);

    tabBladen = new QTabWidget;
    // On a small screen at the game's factor the pages scroll; "Sluiten"
    // below them stays on screen.
    auto* rol = new QScrollArea;
    // With a resizable widget the tabs fill the scroll area when there is room and only scroll
    // when the window is smaller than they need.
    rol->setWidget(tabBladen);
    rol->setWidgetResizable(true);
    rol->setFrameShape(QFrame::NoFrame);
    rol->setFocusPolicy(Qt::NoFocus);
    hoofd->addWidget(rol, 1);

    // One child.
    auto* blad = new QWidget;
    auto* rooster = new QGridLayout(blad);
    auto* lblKind = new QLabel(QStringLiteral("&Kind:"));
    cboKind = new QComboBox;
    cboKind->setAccessibleName(QStringLiteral("Kind"));
    cboKind->setAccessibleDescription(QStringLiteral("Naam en laatste dag waarop geoefend werd"));
    lblKind->setBuddy(cboKind);
    auto* kindrij = new QHBoxLayout;
    kindrij->addWidget(lblKind);
    kindrij->addWidget(cboKind, 1);
    kindrij->addStretch(2);
    rooster->addLayout(kindrij, 0, 0, 1, 4);

    lblSamenvatting = new QLabel;
    lblSamenvatting->setWordWrap(true);
    lblSamenvatting->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    lblSamenvatting->setFocusPolicy(Qt::StrongFocus);
    lblSamenvatting->setAccessibleName(QStringLiteral("Samenvatting"));
    rooster->addWidget(lblSamenvatting, 1, 0, 1, 4);

    tvwSoorten = new QTreeWidget;
    tvwSoorten->setAccessibleName(QStringLiteral("Juist per soort oefening"));
    tvwSoorten->setAccessibleDescription(Oordeelregel());
    {
        const QVector<Kolom> kolommen = Soortkolommen();
        QStringList koppen;
        for (const Kolom& k : kolommen) koppen << k.kop;
        tvwSoorten->setHeaderLabels(koppen);
        // Each column's head carries the explanation from its Kolom as a tooltip.
        for (int k = 0; k < kolommen.size(); ++k) tvwSoorten->headerItem()->setToolTip(k, kolommen[k].uitleg);
    }
    tvwSoorten->setRootIsDecorated(true);
    // The whole width: every verdict column readable at 1366 x 768.
    rooster->addWidget(tvwSoorten, 2, 0, 1, 4);

    grafiek = new QChart;
    grafiek->setTitle(QStringLiteral("Per week: % juist en vaardigheid"));
    grafiek->legend()->setAlignment(Qt::AlignBottom);
    serieGoed = new QLineSeries;
    serieGoed->setName(QStringLiteral("% juist"));
    serieGoed->setPointsVisible(true);
    grafiek->addSeries(serieGoed);
    // The ability at each week's end, per level: it grows where "op maat"
    // keeps the share right near three in four.
    for (int n : {1, 2}) {
        serieVaardigheid[n] = new QLineSeries;
        serieVaardigheid[n]->setName(QStringLiteral("vaardigheid %1").arg(Niveaunaam(n)));
        serieVaardigheid[n]->setPointsVisible(true);
        grafiek->addSeries(serieVaardigheid[n]);
        // Colours and dashes as the printed report draws them.
        serieVaardigheid[n]->setPen(QPen(n == 1 ? QColor(0x1e, 0x82, 0x3c) : QColor(0x7a, 0x3c, 0xa0), 2.5,
                                         n == 1 ? Qt::DashDotLine : Qt::DotLine));
    }
    asWeken = new QCategoryAxis;
    // Each label sits on its category's value, the Monday's moment, rather than between two
    // boundaries.
    asWeken->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    asWeken->setTitleText(QStringLiteral("week van (maandag)"));
    // Slanted, so that every date is read whole at any width.
    asWeken->setLabelsAngle(-45);
    asProcent = new QValueAxis;
    asProcent->setRange(0, 100);
    // "%d" prints the percentage value and "%%" a literal percent sign, giving labels such as "50
    // %".
    asProcent->setLabelFormat(QStringLiteral("%d %%"));
    asProcent->setTitleText(QStringLiteral("0 – 100"));
    grafiek->addAxis(asWeken, Qt::AlignBottom);
    grafiek->addAxis(asProcent, Qt::AlignLeft);
    // Every series is attached to both axes, so all three share the same weeks and the same 0 –
    // 100 scale.
    for (QLineSeries* serie : {serieGoed, serieVaardigheid[1], serieVaardigheid[2]}) {
        serie->attachAxis(asWeken);
        serie->attachAxis(asProcent);
    }
    chtWeken = new QChartView(grafiek);
    chtWeken->setRenderHint(QPainter::Antialiasing);
    chtWeken->setMinimumSize(420, 260);
    // Reachable by Tab so a screen reader can read its accessible description, which ToonGrafiek
    // fills with each week's text.
    chtWeken->setFocusPolicy(Qt::TabFocus);
    chtWeken->setAccessibleName(QStringLiteral("Grafiek per week"));
    rooster->addWidget(chtWeken, 3, 0, 2, 2);

    auto* lblReeksen = new QLabel(QStringLiteral("&Reeksen per week en dag:"));
    tvwReeksen = new QTreeWidget;
    tvwReeksen->setAccessibleName(QStringLiteral("Reeksen per week en dag"));
    tvwReeksen->setAccessibleDescription(Oefentijdregel() + QStringLiteral("; de nieuwste bovenaan"));
    tvwReeksen->setHeaderLabels({QStringLiteral("Wanneer"), QStringLiteral("Niveau"), QStringLiteral("Modus"),
                                 QStringLiteral("Oefeningen"), QStringLiteral("Juist"), QStringLiteral("Oefentijd")});
    // Column 5 is "Oefentijd"; its tooltip repeats the table's description, which explains how
    // practice time is counted.
    tvwReeksen->headerItem()->setToolTip(5, tvwReeksen->accessibleDescription());
    tvwReeksen->setUniformRowHeights(true);
    lblReeksen->setBuddy(tvwReeksen);
    rooster->addWidget(lblReeksen, 5, 0, 1, 2);
    rooster->addWidget(tvwReeksen, 6, 0, 1, 2);

    auto* lblFouten = new QLabel(QStringLiteral("Laatste &fouten:"));
    tblFouten = new QTableWidget(0, 6);
    tblFouten->setHorizontalHeaderLabels({QStringLiteral("Wanneer"), QStringLiteral("Vraag"),
                                          QStringLiteral("Antwoord van het kind"), QStringLiteral("Juist antwoord"),
                                          QStringLiteral("Soort"), QStringLiteral("Niveau")});
    tblFouten->setAccessibleName(QStringLiteral("Laatste fouten"));
    tblFouten->setAccessibleDescription(QStringLiteral("De uitwerking van de gekozen fout staat onder de tabel"));
    tblFouten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblFouten->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblFouten->setSelectionMode(QAbstractItemView::SingleSelection);
    tblFouten->setWordWrap(false);
    tblFouten->horizontalHeader()->setStretchLastSection(true);
    tblFouten->verticalHeader()->hide();
    // Tab moves on to the next widget instead of stepping from cell to cell.
    tblFouten->setTabKeyNavigation(false);
    lblFouten->setBuddy(tblFouten);
    lblUitwerking = new QLabel;
    lblUitwerking->setWordWrap(true);
    lblUitwerking->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    lblUitwerking->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    lblUitwerking->setFocusPolicy(Qt::StrongFocus);
    lblUitwerking->setAccessibleName(QStringLiteral("Uitwerking van de gekozen fout"));
    lblUitwerking->setFrameShape(QFrame::StyledPanel);
    lblUitwerking->setMargin(6);
    rooster->addWidget(lblFouten, 3, 2, 1, 2);
    rooster->addWidget(tblFouten, 4, 2, 1, 2);
    rooster->addWidget(lblUitwerking, 5, 2, 2, 2);
    // The rows holding the kinds tree, the mistakes table and the series tree share the spare
    // height; column 0 takes three parts of the spare width to column 2's two.
    rooster->setRowStretch(2, 1);
    rooster->setRowStretch(4, 1);
    rooster->setRowStretch(6, 1);
    rooster->setColumnStretch(0, 3);
    rooster->setColumnStretch(2, 2);

    auto* knoppen = new QHBoxLayout;
    cmdCsvKind = knop(QStringLiteral("&CSV van dit kind…"),
                      QStringLiteral("Bewaart alle antwoorden van dit kind op het gekozen niveau als CSV-bestand"));
    cmdPdf = knop(QStringLiteral("P&DF-verslag…"), QStringLiteral("Bewaart een verslag van dit kind over de gekozen periode als PDF"));
    cmdAfdrukken = knop(QStringLiteral("&Afdrukken…"), QStringLiteral("Drukt het verslag van dit kind over de gekozen periode af"));
    cmdWissen = knop(QStringLiteral("Gegevens van dit kind &wissen…"), QStringLiteral("Wist alle bewaarde antwoorden van dit kind, na een bevestiging"));
    cmdSamenvoegen = knop(QStringLiteral("Naam samen&voegen…"),
                          QStringLiteral("Voegt twee schrijfwijzen van de naam van één kind samen; geen antwoord gaat verloren"));
    knoppen->addWidget(cmdCsvKind);
    knoppen->addWidget(cmdPdf);
    knoppen->addWidget(cmdAfdrukken);
    knoppen->addStretch(1);
    knoppen->addWidget(cmdSamenvoegen);
    knoppen->addWidget(cmdWissen);
    rooster->addLayout(knoppen, 7, 0, 1, 4);
    tabBladen->addTab(blad, QStringLiteral("Eén ki&nd"));

    // The class.
    auto* klasblad = new QWidget;
    auto* klasvak = new QVBoxLayout(klasblad);
    // Sorting by keyboard too, not only by clicking a column's head.
    auto* lblSorteer = new QLabel(QStringLiteral("&Sorteer op:"));
    cboSorteer = new QComboBox;
    cboSorteer->setAccessibleName(QStringLiteral("Sorteer op"));
    // Each choice: its column, and whether it sorts from the top down.
    const std::pair<QString, int> sorteringen[] = {
        {QStringLiteral("naam"), 0},
        {QStringLiteral("laatst geoefend (nieuwste eerst)"), 1},
        {QStringLiteral("oefeningen (meeste eerst)"), 2},
        {QStringLiteral("% juist (hoogste eerst)"), 3},
        {QStringLiteral("oefentijd (langste eerst)"), 4},
        {QStringLiteral("vaardigheid (hoogste eerst)"), KVaardigheid},
        {QStringLiteral("groei (meeste eerst)"), KGroei},
    };
    for (const auto& [tekst, kolom] : sorteringen) cboSorteer->addItem(tekst, kolom);
    lblSorteer->setBuddy(cboSorteer);
    auto* sorteer = new QHBoxLayout;
    sorteer->addWidget(lblSorteer);
    sorteer->addWidget(cboSorteer);
    sorteer->addStretch(1);
    // Beside the sorting, in view at any size, while the rows are counted.
    lblKlasTelt = new QLabel(QStringLiteral("De klas wordt geteld…"));
    lblKlasTelt->setAccessibleName(QStringLiteral("De klas wordt geteld"));
    lblKlasTelt->hide();
    sorteer->addWidget(lblKlasTelt);
    klasvak->addLayout(sorteer);
    {
        const QVector<Kolom> kolommen = Klaskolommen();
        tblKlas = new QTableWidget(0, int(kolommen.size()));
        QStringList koppen;
        for (const Kolom& k : kolommen) koppen << k.kop;
        tblKlas->setHorizontalHeaderLabels(koppen);
        for (int k = 0; k < kolommen.size(); ++k) tblKlas->horizontalHeaderItem(k)->setToolTip(kolommen[k].uitleg);
    }
    tblKlas->setAccessibleName(QStringLiteral("Alle kinderen"));
    tblKlas->setAccessibleDescription(
        QStringLiteral("Sorteer door op een kolomkop te klikken; Enter of dubbelklikken opent het kind"));
    tblKlas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblKlas->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblKlas->setSelectionMode(QAbstractItemView::SingleSelection);
    tblKlas->horizontalHeader()->setStretchLastSection(true);
    tblKlas->verticalHeader()->hide();
    tblKlas->setTabKeyNavigation(false);
    klasvak->addWidget(tblKlas, 1);
    lblMoeilijkst = new QLabel;
    lblMoeilijkst->setWordWrap(true);
    lblMoeilijkst->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    lblMoeilijkst->setFocusPolicy(Qt::StrongFocus);
    lblMoeilijkst->setAccessibleName(QStringLiteral("Moeilijkste soorten voor de klas"));
    klasvak->addWidget(lblMoeilijkst);
    cmdCsvAlles = knop(QStringLiteral("CSV van &alle kinderen…"), QStringLiteral("Bewaart de antwoorden van alle kinderen als CSV-bestand"));
    auto* klasknoppen = new QHBoxLayout;
    cmdPdfKlas = knop(QStringLiteral("PDF-verslag van de &klas…"), QStringLiteral("Bewaart de tabel van de klas als PDF"));
    cmdAfdrukkenKlas = knop(QStringLiteral("Klas af&drukken…"), QStringLiteral("Drukt de tabel van de klas af"));
    klasknoppen->addWidget(cmdCsvAlles);
    klasknoppen->addWidget(cmdPdfKlas);
    klasknoppen->addWidget(cmdAfdrukkenKlas);
    klasknoppen->addStretch(1);
    klasvak->addLayout(klasknoppen);
    tabBladen->addTab(klasblad, QStringLiteral("De k&las"));

    cmdSluiten = knop(QStringLiteral("Sl&uiten"), QStringLiteral("Sluit dit venster"));
    cmdHulp = knop(QStringLiteral("&Hulp"), QStringLiteral("Opent de gids voor ouders en leerkrachten (F1)"));
    // Stays disabled until KenGids hands over a non-empty path to the guide.
    cmdHulp->setEnabled(false);
    auto* onder = new QHBoxLayout;
    onder->addWidget(cmdHulp);
    onder->addStretch(1);
    onder->addWidget(cmdSluiten);
    hoofd->addLayout(onder);

    // One chain for the top and the child's page; the class page has its own chain starting at
    // cboSorteer.
    setTabOrder(lblMelding, cboPeriode);
    setTabOrder(cboPeriode, cboNiveau);
    setTabOrder(cboNiveau, tabBladen);
    setTabOrder(tabBladen, cboKind);
    setTabOrder(cboKind, lblSamenvatting);
    setTabOrder(lblSamenvatting, tvwSoorten);
    setTabOrder(tvwSoorten, chtWeken);
    setTabOrder(chtWeken, tvwReeksen);
    setTabOrder(tvwReeksen, tblFouten);
    setTabOrder(tblFouten, lblUitwerking);
    setTabOrder(lblUitwerking, cmdCsvKind);
    setTabOrder(cmdCsvKind, cmdPdf);
    setTabOrder(cmdPdf, cmdAfdrukken);
    setTabOrder(cmdAfdrukken, cmdSamenvoegen);
    setTabOrder(cmdSamenvoegen, cmdWissen);
    setTabOrder(cmdWissen, cmdHulp);
    setTabOrder(cmdHulp, cmdSluiten);
    setTabOrder(cboSorteer, tblKlas);
    setTabOrder(tblKlas, lblMoeilijkst);
    setTabOrder(lblMoeilijkst, cmdCsvAlles);
    setTabOrder(cmdCsvAlles, cmdPdfKlas);
    setTabOrder(cmdPdfKlas, cmdAfdrukkenKlas);

    // LeesKinderen blocks this signal while it refills the list and calls ToonKind itself.
    connect(cboKind, &QComboBox::currentIndexChanged, this, &frmVoortgang::ToonKind);
    connect(cboPeriode, &QComboBox::currentIndexChanged, this, &frmVoortgang::ToonFilter);
    connect(cboNiveau, &QComboBox::currentIndexChanged, this, &frmVoortgang::ToonFilter);
    // The name sorts A to Z; every other column starts with the largest value (newest, most,
    // highest).
    connect(cboSorteer, &QComboBox::currentIndexChanged, this, [this] {
        const int kolom = cboSorteer->currentData().toInt();
        tblKlas->sortByColumn(kolom, kolom == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
    });
    connect(tblFouten, &QTableWidget::itemSelectionChanged, this, &frmVoortgang::ToonUitwerking);
    // Switching to the class tab recounts only when a filter or the list changed while another tab
    // was in view.
    connect(tabBladen, &QTabWidget::currentChanged, this, [this](int blad) {
        if (blad == 1 && klasVerouderd) ToonKlas();
    });
    // Enter, or a double click (activation as the style sets it), opens the child.
    connect(tblKlas, &QAbstractItemView::activated, this, &frmVoortgang::OpenKlasrij);
    // x is a Monday's start in ms since the epoch; the tooltip shows the week whose Monday is
    // nearest the hovered point, e.g. a point hovered a day after one Monday picks that week, not
    // the next.
    connect(serieGoed, &QLineSeries::hovered, this, [this](const QPointF& punt, bool erop) {
        if (!erop) {
            QToolTip::hideText();
            return;
        }
        // -1 means no week seen yet, so the first week always becomes the nearest and an empty
        // list shows no tooltip.
        qsizetype dichtst = -1;
        double afstand = 0;
        for (qsizetype w = 0; w < cijfers.weken.size(); ++w) {
            const double d = std::abs(double(cijfers.weken[w].maandag.startOfDay().toMSecsSinceEpoch()) - punt.x());
            if (dichtst < 0 || d < afstand) dichtst = w, afstand = d;
        }
        if (dichtst >= 0) QToolTip::showText(QCursor::pos(), Weektekst(dichtst), chtWeken);
    });
    connect(cmdCsvKind, &QPushButton::clicked, this, &frmVoortgang::cmdCsvKind_Click);
    connect(cmdCsvAlles, &QPushButton::clicked, this, &frmVoortgang::cmdCsvAlles_Click);
    connect(cmdPdf, &QPushButton::clicked, this, &frmVoortgang::cmdPdf_Click);
    connect(cmdPdfKlas, &QPushButton::clicked, this, &frmVoortgang::cmdPdfKlas_Click);
    connect(cmdAfdrukken, &QPushButton::clicked, this, [this] { DrukAf(KindVerslag()); });
    connect(cmdAfdrukkenKlas, &QPushButton::clicked, this, [this] { DrukAf(KlasVerslag()); });
    // True only when the print dialog was accepted; DrukAf prints nothing otherwise.
    kiesPrinter = [this](QPrinter& printer) { return QPrintDialog(&printer, this).exec() == QDialog::Accepted; };
    connect(cmdWissen, &QPushButton::clicked, this, &frmVoortgang::cmdWissen_Click);
    connect(cmdSamenvoegen, &QPushButton::clicked, this, &frmVoortgang::cmdSamenvoegen_Click);
    connect(cmdSluiten, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdHulp, &QPushButton::clicked, this, [this] {
        // Does nothing until KenGids has supplied both an opener and a path.
        if (gidsOpener && !gids.isEmpty()) gidsOpener->open(QUrl::fromLocalFile(gids));
    });
    // F1 goes through the button, so it has no effect while the button is disabled.
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, cmdHulp, &QPushButton::click);

    // Fills the list of children, which also shows the first child and marks the class as stale.
    LeesKinderen();
    cboKind->setFocus();
}

void frmVoortgang::KenGids(const QString& pad, LinkOpener& opener)
{
    // The path decides whether Hulp can be used; an empty one disables it again.
    gids = pad;
    gidsOpener = &opener;
    cmdHulp->setEnabled(!pad.isEmpty());
}

QString frmVoortgang::GekozenKind() const
{
    // A null string means no child is chosen; callers test it with isNull. The item's data is the
    // bare name, while its text also carries the last day.
    return cboKind->currentIndex() < 0 ? QString() : cboKind->currentData().toString();
}

Periode frmVoortgang::GekozenPeriode() const
{
    return Periode(cboPeriode->currentData().toInt());
}

int frmVoortgang::GekozenNiveau() const
{
    return cboNiveau->currentData().toInt();
}

Filter frmVoortgang::GekozenFilter() const
{
    // The period's first day counted from `nu`, together with the chosen level (0 for both).
    return {Periodebegin(GekozenPeriode(), nu), GekozenNiveau()};
}

// Fonts are always scaled from Qt's defaults, never from the current ones, so calling this twice
// with 1.5 gives 1.5 and not 2.25.
void frmVoortgang::Schaal(double factor)
{
    setFont(scaledFont(QApplication::font(), factor));
    // The chart keeps fonts of its own.
    const QFont klein = scaledFont(QChart().titleFont(), factor);
    // The chart, its legend and its axes do not follow the widget's font, so each one is set here.
    grafiek->setTitleFont(scaledFont(QChart().titleFont(), factor));
    grafiek->legend()->setFont(klein);
    for (QAbstractAxis* as : grafiek->axes()) {
        as->setLabelsFont(scaledFont(QValueAxis().labelsFont(), factor));
        as->setTitleFont(scaledFont(QValueAxis().titleFont(), factor));
    }
    chtWeken->setMinimumSize(QSize(420, 260) * factor);
    // Columns fitted again to the larger text.
    for (int k = 0; k < tvwSoorten->columnCount(); ++k) tvwSoorten->resizeColumnToContents(k);
    for (int k = 0; k < tvwReeksen->columnCount(); ++k) tvwReeksen->resizeColumnToContents(k);
    tblFouten->resizeColumnsToContents();
    // The minimum heights depend on the font's line height and are worked out again for the new
    // size.
    ToonVijfFouten();
    tblKlas->resizeColumnsToContents();
    QSize maat = QSize(1100, 820) * factor;
    // The wanted size is capped at the screen's free area: at factor 1.5 the 1650 × 1230 wanted is
    // cut to the screen's width and height on a 1366 × 768 display.
    if (QScreen* scherm = screen()) maat = maat.boundedTo(scherm->availableGeometry().size());
    resize(maat);
}

// Returns false, leaving the choice as it was, when no entry matches; a match changes the index,
// which shows that child unless signals are blocked.
bool frmVoortgang::KiesKind(const QString& naam)
{
    for (int i = 0; i < cboKind->count(); ++i) {
        // One child whatever the case, as the list folds them.
        if (cboKind->itemData(i).toString().toCaseFolded() == naam.toCaseFolded()) {
            cboKind->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

void frmVoortgang::LeesKinderen()
{
    // Remembered before the list is cleared, so the same child stays chosen after a refresh
    // whenever it is still there.
    const QString gekozen = GekozenKind();
    {
        // Blocking keeps clear() and addItem() from running ToonKind for every intermediate index.
        const QSignalBlocker stil(cboKind);
        cboKind->clear();
        // At first the child who practised last: the one a parent or teacher
        // most likely comes to see.
        int laatst = -1;
        qint64 laatstMs = 0;
        for (const Kindnaam& k : opslag.Kinderen()) {
            // Children without a name are never picked as the latest. Only a strictly later time
            // wins, so on a tie the earlier entry stays.
            if (!IsZonderNaam(k.naam) && (laatst < 0 || k.laatsteMs > laatstMs)) {
                laatst = cboKind->count();
                laatstMs = k.laatsteMs;
            }
            cboKind->addItem(QStringLiteral("%1 (laatst: %2)").arg(Kindnaamtekst(k.naam), Datumtekst(k.laatsteDag)), k.naam);
        }
        // When the previous child is gone and no named child exists, laatst is -1 and the first
        // entry is chosen; an empty list chooses nothing.
        if (!KiesKind(gekozen) && cboKind->count()) cboKind->setCurrentIndex(std::max(laatst, 0));
    }
    // Emptying the remembered name forces ToonKind to read the answers again, even for the same
    // child.
    gelezenKind.clear();   // the records may have changed
    ToonKind();
    // The list of children changed, so the class figures may have too.
    KlasVerouderd();
}

void frmVoortgang::ToonFilter()
{
    // A filter change keeps the answers already read; only the figures are worked out again.
    ToonKind();
    KlasVerouderd();
}

void frmVoortgang::KlasVerouderd()
{
    // A class's school year takes a moment to sum: only for the tab in view.
    klasVerouderd = true;
    // Tab 1 is the class; on the child's tab the recount waits until the class tab is opened.
    if (tabBladen->currentIndex() == 1) ToonKlas();
}

void frmVoortgang::ToonKind()
{
    const QString naam = GekozenKind();
    // No child chosen: everything is cleared, and the views below show empty figures.
    if (naam.isNull()) {
        alleAntwoorden.clear();
        gelezenKind.clear();
    } else if (naam != gelezenKind) {
        // The answers are read only when the name differs from the one last read; a filter change
        // reuses `alleAntwoorden`.
        alleAntwoorden = opslag.Antwoorden(naam);
        // A failed read is tried again next time.
        gelezenKind = alleAntwoorden.isEmpty() ? QString() : naam;
        // The time limits the game scores with, so that its chances are the game's.
        limieten = opslag.Limieten();
    }
    // The figures come from the filtered answers, while the estimate gets every answer of the
    // child together with the chosen level and the limits.
    cijfers = Bereken(Gefilterd(alleAntwoorden, GekozenFilter()));
    Schat(cijfers, alleAntwoorden, GekozenNiveau(), limieten);

    // The child in the title too: the task bar tells which child is open.
    setWindowTitle(naam.isNull() ? QStringLiteral("Zolvander – voortgang")
                                 : QStringLiteral("Zolvander – voortgang van %1").arg(naam));
    lblSamenvatting->setText(naam.isNull() ? QStringLiteral("Er zijn geen antwoorden om te tonen.")
                                           : Samenvattingstekst(cijfers, GekozenNiveau()));

    const int niveau = GekozenNiveau();
    tvwSoorten->clear();
    QTreeWidgetItem* groep = nullptr;
    for (const Soortregel& regel : Soortregels(cijfers)) {
        // A group row becomes a top-level item; each row after it becomes that group's child until
        // the next group row.
        if (regel.groep) groep = new QTreeWidgetItem(tvwSoorten, regel.cellen);
        else new QTreeWidgetItem(groep, regel.cellen);
    }
    // Column 4 is hidden when only level 2 is shown, column 5 when only level 1 is shown; with
    // both levels both stay.
    tvwSoorten->setColumnHidden(4, niveau == 2);
    tvwSoorten->setColumnHidden(5, niveau == 1);
    tvwSoorten->expandAll();
    for (int k = 0; k < tvwSoorten->columnCount(); ++k) tvwSoorten->resizeColumnToContents(k);

    ToonGrafiek();
    ToonReeksen();
    ToonFouten();

    const bool kind = !naam.isNull();
    cmdCsvKind->setEnabled(kind);
    cmdPdf->setEnabled(kind);
    cmdAfdrukken->setEnabled(kind);
    // Wiping needs a child and a local file that may be written.
    cmdWissen->setEnabled(kind && !opslag.Bestand().alleenLezen());
    // Merging needs a second name in the list and a store that allows it.
    cmdSamenvoegen->setEnabled(kind && cboKind->count() > 1 && opslag.KanSamenvoegen());
    ToonMelding();
}

// Builds a three-level tree, weeks over days over series, by walking `reeksenlijst`, `weken` and
// `dagen` together; each must be in date order for the walk to put a series under its own week and
// day.
void frmVoortgang::ToonReeksen()
{
    // Updates are off while the tree is rebuilt and turned back on at the end.
    tvwReeksen->setUpdatesEnabled(false);
    tvwReeksen->clear();
    // Shows the right count followed by its percentage in brackets.
    const auto telling = [](const Telling& t) { return QStringLiteral("%1 (%2)").arg(t.goed).arg(Procenttekst(t)); };
    QTreeWidgetItem* week = nullptr;
    QTreeWidgetItem* dag = nullptr;
    qsizetype w = 0, d = 0;
    for (const Reekscijfer& r : cijfers.reeksenlijst) {
        const QDate datum = r.begin.date();
        // Qt numbers Monday 1 to Sunday 7, so a Wednesday (3) goes back 2 days to its Monday, and
        // a Monday stays where it is.
        const QDate maandag = datum.addDays(1 - datum.dayOfWeek());
        // The weeks and days hold the figures of the answers given on them.
        while (w < cijfers.weken.size() && cijfers.weken[w].maandag <= maandag) {
            const Weekcijfer& wk = cijfers.weken[w++];
            week = new QTreeWidgetItem(tvwReeksen, {QStringLiteral("Week van %1").arg(Datumtekst(wk.maandag)), {}, {},
                                                    QString::number(wk.telling.aantal), telling(wk.telling),
                                                    Duurtekst(wk.oefentijd)});
        }
        // In the same way every day up to the series's date is added under the current week,
        // leaving `dag` at the series's own day.
        while (d < cijfers.dagen.size() && cijfers.dagen[d].dag <= datum) {
            const Dagcijfer& dg = cijfers.dagen[d++];
            dag = new QTreeWidgetItem(week, {Nederlands.toString(dg.dag, QStringLiteral("dddd dd-MM-yyyy")), {}, {},
                                             QString::number(dg.telling.aantal), telling(dg.telling),
                                             Duurtekst(dg.oefentijd)});
        }
        // A series hangs under its day, or under the week when no day row exists yet.
        new QTreeWidgetItem(dag ? dag : week,
                            {r.begin.toString(QStringLiteral("HH:mm")), Niveausnaam(r.niveaus),
                             Modusnaam(r.modus),
                             QStringLiteral("%1 van %2").arg(r.telling.aantal).arg(r.lengte), telling(r.telling),
                             Duurtekst(r.oefentijd)});
    }
    // The newest week, day and series on top: what a parent looks for first.
    const std::function<void(QTreeWidgetItem*)> keerOm = [&keerOm](QTreeWidgetItem* ouder) {
        QList<QTreeWidgetItem*> kinderen = ouder->takeChildren();
        std::reverse(kinderen.begin(), kinderen.end());
        for (QTreeWidgetItem* kind : kinderen) keerOm(kind);
        ouder->addChildren(kinderen);
    };
    // The invisible root reverses the weeks themselves too.
    keerOm(tvwReeksen->invisibleRootItem());
    tvwReeksen->expandAll();
    for (int k = 0; k < tvwReeksen->columnCount(); ++k) tvwReeksen->resizeColumnToContents(k);
    tvwReeksen->setUpdatesEnabled(true);
}

// Row r of the table is `cijfers.fouten[r]`; the table is never sorted, and ToonUitwerking depends
// on that.
void frmVoortgang::ToonFouten()
{
    tblFouten->setRowCount(0);
    for (const Antwoordrecord& a : cijfers.fouten) {
        const int rij = tblFouten->rowCount();
        tblFouten->insertRow(rij);
        // An empty answer is shown as "(leeg)", so the row does not look like a missing cell.
        const QString antwoord = a.antwoord.isEmpty() ? QStringLiteral("(leeg)") : a.antwoord;
        const QStringList cellen{a.tijdstip.toString(QStringLiteral("dd-MM-yyyy HH:mm")), a.vraag, antwoord,
                                 a.uitkomst, Soortnaam(a.soort), Niveaunaam(a.niveau)};
        for (int k = 0; k < cellen.size(); ++k) tblFouten->setItem(rij, k, new QTableWidgetItem(cellen.at(k)));
    }
    tblFouten->resizeColumnsToContents();
    ToonVijfFouten();
    // Selecting the first row changes the selection and so shows its working; the call after
    // covers a table that stayed empty.
    if (tblFouten->rowCount()) tblFouten->selectRow(0);
    ToonUitwerking();
}

// Called after the table is filled and after a font change, since both heights come from the font
// and from the rows now in the table.
void frmVoortgang::ToonVijfFouten()
{
    // The kinds' table shows a shape of sum with its kinds without scrolling.
    tvwSoorten->setMinimumHeight(tvwSoorten->header()->sizeHint().height()
                                 + 8 * (tvwSoorten->fontMetrics().height() + 4) + 2 * tvwSoorten->frameWidth());
    // At least five mistakes in view at any factor; more when there is room.
    tblFouten->resizeRowsToContents();
    // The row height is the largest of the default height, the font's height plus 6 and every row
    // as laid out, so a row made taller by resizeRowsToContents still fits.
    int rij = std::max(tblFouten->verticalHeader()->defaultSectionSize(), tblFouten->fontMetrics().height() + 6);
    for (int r = 0; r < tblFouten->rowCount(); ++r) rij = std::max(rij, tblFouten->rowHeight(r));
    const int kop = tblFouten->horizontalHeader()->sizeHint().height();
    // The horizontal scroll bar is counted because the table does not wrap, so a wide row can make
    // that bar appear over the last rows.
    const int rand = 2 * tblFouten->frameWidth() + tblFouten->horizontalScrollBar()->sizeHint().height();
    // E.g. a 25 px head, rows of 30 px, a 1 px frame and a 17 px bar give 25 + MinZichtbareFouten
    // × 30 + 19.
    tblFouten->setMinimumHeight(kop + MinZichtbareFouten * rij + rand);
}

void frmVoortgang::ToonUitwerking()
{
    // The current row indexes `cijfers.fouten` directly, as ToonFouten fills one row per mistake
    // in that order.
    const int rij = tblFouten->currentRow();
    QString tekst;
    if (rij >= 0 && rij < cijfers.fouten.size()) {
        const Antwoordrecord& a = cijfers.fouten.at(rij);
        // Windows line ends are turned into plain newlines before the label shows the text.
        tekst = QString(a.uitwerking).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    } else {
        // The "no mistakes" text only appears when there are none at all; mistakes with none
        // selected leave the label empty.
        tekst = cijfers.fouten.isEmpty() ? QStringLiteral("Geen fouten in deze periode.") : QString();
    }
    lblUitwerking->setText(tekst);
    lblUitwerking->setAccessibleDescription(tekst);
}

QString frmVoortgang::Weektekst(qsizetype week) const
{
    // `week` must be a valid index into `cijfers.weken`.
    return ::Weektekst(cijfers.weken.at(week));
}

void frmVoortgang::ToonGrafiek()
{
    QList<QPointF> goed, vaardigheid[3];
    QStringList beschrijving;
    for (qsizetype w = 0; w < cijfers.weken.size(); ++w) {
        const Weekcijfer& week = cijfers.weken[w];
        // The x value is the week's Monday at local midnight in ms, the same scale the axis and
        // the hover slot use.
        const double x = double(week.maandag.startOfDay().toMSecsSinceEpoch());
        goed.append({x, week.telling.procent()});
        for (int n : {1, 2})
            if (week.vaardigheid[n] >= 0) vaardigheid[n].append({x, week.vaardigheid[n]});
        beschrijving << Weektekst(w);
    }
    // One line, one point a week: a week alone is one point, not one per measure.
    serieGoed->replace(goed);
    // The ability at the levels in view that the child has played.
    const int niveau = GekozenNiveau();
    for (int n : {1, 2}) {
        serieVaardigheid[n]->replace(vaardigheid[n]);
        // Each ability line shows only when its level is among those chosen and the child has at
        // least one point for it.
        serieVaardigheid[n]->setVisible((niveau == 0 || niveau == n) && !vaardigheid[n].isEmpty());
    }
    QDate eerste, laatste;
    if (cijfers.weken.isEmpty()) {
        // With no weeks the axis spans the current week's Monday and the Monday before, so an
        // empty chart still has a range and labels.
        laatste = nu.date().addDays(1 - nu.date().dayOfWeek());
        eerste = laatste.addDays(-7);
    } else {
        eerste = cijfers.weken.first().maandag;
        laatste = cijfers.weken.last().maandag;
    }
    // A tick and a label on Mondays only: every week, or every so many weeks
    // when there would be more than ten labels.
    const qint64 weken = eerste.daysTo(laatste) / 7 + 1;
    // A rounded-up division: 10 weeks give a step of 1 and 10 labels, 23 weeks a step of 3 and
    // labels on weeks 0, 3, …, 21.
    const qint64 stap = (weken + 9) / 10;
    // The old labels go first; appending onto them would mix weeks from the child or filter shown
    // before.
    for (const QString& label : asWeken->categoriesLabels()) asWeken->remove(label);
    const auto ms = [](const QDate& d) { return double(d.startOfDay().toMSecsSinceEpoch()); };
    // Half a week either side, so the first and last point are not on the edge.
    const double begin = ms(eerste) - 3.5 * 24 * 3600 * 1000;
    asWeken->setStartValue(begin);
    for (QDate maandag = eerste; maandag <= laatste; maandag = maandag.addDays(7 * stap))
        asWeken->append(maandag.toString(QStringLiteral("dd-MM")), ms(maandag));
    asWeken->setRange(begin, ms(laatste) + 3.5 * 24 * 3600 * 1000);
    chtWeken->setAccessibleDescription(beschrijving.isEmpty() ? QStringLiteral("Geen antwoorden in deze periode.")
                                                               : beschrijving.join(QStringLiteral("; ")));
}

void frmVoortgang::ToonKlas()
{
    // Cleared first, so switching to the class tab while this count runs does not ask for another.
    klasVerouderd = false;
    // A school's year takes seconds to count: the window answers meanwhile,
    // the rows in view greyed until the new ones come.
    klaslezer->Lees(nu, GekozenFilter());
    // The old rows stay greyed and busy until KlasGelezen brings the new ones and enables them
    // again.
    tblKlas->setEnabled(false);
    lblMoeilijkst->setEnabled(false);
    lblKlasTelt->show();
    tblKlas->setCursor(Qt::BusyCursor);
}

bool frmVoortgang::WachtOpKlas(int ms)
{
    return klaslezer->Wacht(ms);
}

// Called when `klaslezer` emits Gelezen; the rows replace `klas`, and `melding` becomes the
// class's part of the message label.
void frmVoortgang::KlasGelezen(const QVector<Klasrij>& rijen, const QString& melding)
{
    klasMelding = melding;
    lblKlasTelt->hide();
    tblKlas->unsetCursor();
    tblKlas->setEnabled(true);
    lblMoeilijkst->setEnabled(true);
    // With sorting on, each setItem could move the row being filled, so `rij` would point at
    // another row; sorting is turned back on once the table is full.
    tblKlas->setSortingEnabled(false);
    tblKlas->setRowCount(0);
    klas = rijen;
    for (int plaats = 0; plaats < klas.size(); ++plaats) {
        const Klasrij& k = klas.at(plaats);
        const int rij = tblKlas->rowCount();
        tblKlas->insertRow(rij);
        const QStringList cellen = Klascellen(k);
        auto* naam = new Naamcel(cellen.value(KNaam), plaats);
        // UserRole holds the same place as UserRole + 1, read by OpenKlasrij and KlasVerslag to
        // find the row in `klas` after any sort.
        naam->setData(Qt::UserRole, plaats);   // its place in `klas`, whatever the sorting
        tblKlas->setItem(rij, KNaam, naam);
        // Every column after the name carries its number from Klaswaarde, so sorting orders by
        // value.
        for (int kolom = KNaam + 1; kolom < AantalKlaskolommen; ++kolom)
            tblKlas->setItem(rij, kolom, new Getalcel(cellen.value(kolom), Klaswaarde(k, kolom)));
    }
    tblKlas->setSortingEnabled(true);
    // The sort chosen in cboSorteer applies again to the new rows.
    const int kolom = cboSorteer->currentData().toInt();
    tblKlas->sortByColumn(kolom, kolom == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
    tblKlas->resizeColumnsToContents();

    // The class's counts, then the kinds it finds hardest at the chosen level.
    lblMoeilijkst->setText(Klasteltekst(klas) + QLatin1Char(' ') + Moeilijkstetekst(klas, GekozenNiveau()));
    ToonMelding();
}

void frmVoortgang::OpenKlasrij(const QModelIndex& index)
{
    if (!index.isValid()) return;
    const QTableWidgetItem* naam = tblKlas->item(index.row(), 0);
    // The row's name cell leads back to its Klasrij; the tab changes only when that name is in the
    // list of children.
    if (!naam || !KiesKind(klas.value(naam->data(Qt::UserRole).toInt()).naam)) return;
    tabBladen->setCurrentIndex(0);
    cboKind->setFocus();
}

// Kept apart from `extraMelding`, which each action replaces, so this text stays until it is set
// again.
void frmVoortgang::ZetVasteMelding(const QString& tekst)
{
    vasteMelding = tekst;
    ToonMelding();
}

void frmVoortgang::ToonMelding()
{
    // Up to four parts, one per line in this order: the file's own message, the class's unless it
    // equals the file's, the fixed one, then the last action's.
    QString tekst = opslag.Bestand().melding();
    if (!klasMelding.isEmpty() && klasMelding != tekst) tekst += (tekst.isEmpty() ? QString() : QStringLiteral("\n")) + klasMelding;
    if (!vasteMelding.isEmpty()) tekst += (tekst.isEmpty() ? QString() : QStringLiteral("\n")) + vasteMelding;
    if (!extraMelding.isEmpty()) tekst += (tekst.isEmpty() ? QString() : QStringLiteral("\n")) + extraMelding;
    lblMelding->setText(tekst);
    lblMelding->setAccessibleDescription(tekst);
    // The label takes space only while it has something to say.
    lblMelding->setVisible(!tekst.isEmpty());
}

bool frmVoortgang::BewaarCsv(const QString& pad, const QString& naam, int niveau)
{
    // A non-empty text from CsvDoelGeweigerd means this target is refused and nothing is written.
    if (!CsvDoelGeweigerd(opslag.Bestand().pad(), pad, beschermd).isEmpty()) return false;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
    // cancelled write leaves an existing file as it was.
    QSaveFile uit(pad);
    if (!uit.open(QIODevice::WriteOnly) || !SchrijfCsv(opslag, uit, naam, niveau)) {
        uit.cancelWriting();
        return false;
    }
    return uit.commit();
}

Voortgangsverslag frmVoortgang::KindVerslag() const
{
    // Made from the figures on screen, so the report shows the same period, level and numbers as
    // the window.
    return Kindverslag(GekozenKind(), Periodenaam(GekozenPeriode()), GekozenNiveau(), nu.date(), cijfers);
}

Voortgangsverslag frmVoortgang::KlasVerslag()
{
    // The rows the class's tab shows, read again only when a filter changed
    // since, in the order it shows them.
    if (klasVerouderd) ToonKlas();
    WachtOpKlas();
    QVector<Klasrij> getoond;
    // Table order is the order in view, after any sort; the name cell's UserRole leads back to the
    // Klasrij.
    for (int rij = 0; rij < tblKlas->rowCount(); ++rij)
        getoond.push_back(klas.at(tblKlas->item(rij, 0)->data(Qt::UserRole).toInt()));
    return Klasverslag(Periodenaam(GekozenPeriode()), GekozenNiveau(), nu.date(), getoond);
}

bool frmVoortgang::BewaarPdf(const QString& pad)
{
    // False without a chosen child, without trying to write.
    return !GekozenKind().isNull() && KindVerslag().BewaarPdf(pad);
}

void frmVoortgang::cmdCsvKind_Click()
{
    const QString naam = GekozenKind();
    if (naam.isNull()) return;
    // The child's name is the suggested file name.
    ExporteerCsv(QStringLiteral("CSV van %1 bewaren").arg(naam), naam + QStringLiteral(".csv"), naam);
}

void frmVoortgang::cmdCsvAlles_Click()
{
    // A null name stands for every child.
    ExporteerCsv(QStringLiteral("CSV van alle kinderen bewaren"), QStringLiteral("voortgang.csv"), QString());
}

void frmVoortgang::ExporteerCsv(const QString& titel, const QString& voorstel, const QString& naam)
{
    const QString pad = kiesBestand(titel, voorstel, QStringLiteral("CSV-bestanden (*.csv)"));
    // An empty path means the dialog was cancelled, and the previous message stays.
    if (pad.isEmpty()) return;
    // Checked here as well so the refusal's own reason is shown, instead of the general failure
    // BewaarCsv's false would give.
    const QString geweigerd = CsvDoelGeweigerd(opslag.Bestand().pad(), pad, beschermd);
    // The whole-class CSV always uses level 0, both levels; a child's CSV follows the chosen
    // level.
    extraMelding = !geweigerd.isEmpty() ? geweigerd
                   : BewaarCsv(pad, naam, naam.isNull() ? 0 : GekozenNiveau()) ? QString()
                                          : QStringLiteral("Het CSV-bestand kon niet bewaard worden in %1.").arg(pad);
    ToonMelding();
}

void frmVoortgang::cmdPdf_Click()
{
    const QString naam = GekozenKind();
    if (!naam.isNull())
        BewaarVerslag(KindVerslag(), QStringLiteral("PDF-verslag van %1 bewaren").arg(naam), naam + QStringLiteral(".pdf"));
}

void frmVoortgang::cmdPdfKlas_Click()
{
    BewaarVerslag(KlasVerslag(), QStringLiteral("PDF-verslag van de klas bewaren"), QStringLiteral("klas.pdf"));
}

void frmVoortgang::BewaarVerslag(const Voortgangsverslag& verslag, const QString& titel, const QString& voorstel)
{
    const QString pad = kiesBestand(titel, voorstel, QStringLiteral("PDF-bestanden (*.pdf)"));
    if (pad.isEmpty()) return;
    // The message is cleared when the save works and names the path when it fails.
    extraMelding = verslag.BewaarPdf(pad) ? QString() : QStringLiteral("Het PDF-verslag kon niet bewaard worden in %1.").arg(pad);
    ToonMelding();
}

// The same drawing as the PDF, on the paper the dialog chose.
void frmVoortgang::DrukAf(const Voortgangsverslag& verslag)
{
    // RichtIn sets A4 and the margins before the dialog, so the dialog opens with them and the
    // user can change them.
    QPrinter printer(QPrinter::HighResolution);
    Voortgangsverslag::RichtIn(printer);
    printer.setDocName(verslag.Titel());
    // A cancelled dialog prints nothing and leaves the message as it was.
    if (!kiesPrinter(printer)) return;
    extraMelding = verslag.Teken(printer) ? QString() : QStringLiteral("Het verslag kon niet afgedrukt worden.");
    ToonMelding();
}

void frmVoortgang::cmdWissen_Click()
{
    const QString naam = GekozenKind();
    if (naam.isNull()) return;
    // The name typed, not a key pressed: Enter alone or a stray click wipes nothing.
    const QString getypt = dialogs.input(
        QStringLiteral("Alle bewaarde antwoorden van %1 wissen, ook die buiten de gekozen periode? Dit kan niet "
                       "ongedaan gemaakt worden.\r\n\r\nTyp de naam van het kind om te wissen:").arg(naam),
        QStringLiteral("Gegevens wissen"), int(naam.size()) + 8);
    // The typed text is trimmed and case-folded before comparing; an empty answer wipes nothing
    // and adds no message.
    if (getypt.trimmed().toCaseFolded() != naam.toCaseFolded()) {
        if (!getypt.isEmpty())
            extraMelding = QStringLiteral("Er is niets gewist: de getypte naam was niet %1.").arg(naam);
        ToonMelding();
        return;
    }
    // A negative count means the wipe failed.
    const int gewist = opslag.WisKind(naam);
    extraMelding = gewist < 0 ? QStringLiteral("De gegevens van %1 konden niet gewist worden.").arg(naam) : QString();
    // Reads the list again; once the child is gone, the child who practised last is chosen.
    LeesKinderen();
}

void frmVoortgang::cmdSamenvoegen_Click()
{
    const QString naam = GekozenKind();
    if (naam.isNull() || !opslag.KanSamenvoegen()) return;
    // First: which other spelling, typed as the list shows it.
    const QString getypt = dialogs.input(
        QStringLiteral("Staan de antwoorden van één kind onder twee schrijfwijzen van zijn naam? Typ de andere "
                       "schrijfwijze, zoals ze in de lijst staat: de antwoorden van %1 komen dan onder die naam.")
            .arg(Kindnaamtekst(naam)),
        QStringLiteral("Namen samenvoegen"), 255).trimmed();
    if (getypt.isEmpty()) return;
    QString doel;
    // Case-insensitive match, but never the current name itself; when several entries match, the
    // last one wins.
    for (int i = 0; i < cboKind->count(); ++i) {
        const QString ander = cboKind->itemData(i).toString();
        if (ander.toCaseFolded() == getypt.toCaseFolded() && ander.toCaseFolded() != naam.toCaseFolded()) doel = ander;
    }
    // A null target means no other entry matched what was typed.
    if (doel.isNull()) {
        extraMelding = QStringLiteral("Er is niets samengevoegd: %1 staat niet in de lijst, of is dezelfde naam als %2.")
                           .arg(getypt, Kindnaamtekst(naam));
        ToonMelding();
        return;
    }
    // Then once more, with what will happen.
    const int aantal = int(opslag.Antwoorden(naam).size());
    const int antwoord = dialogs.message(
        QStringLiteral("Alle %1 antwoorden van %2 komen onder de naam %3, als één kind. Geen antwoord gaat verloren; "
                       "de samenvoeging wordt bij de gegevens genoteerd.\r\n\r\nSamenvoegen?")
            .arg(aantal)
            .arg(Kindnaamtekst(naam), doel),
        QStringLiteral("Namen samenvoegen"), MessageIcon::Warning, MessageButtons::YesNo);
    if (antwoord != AnswerYes) return;
    // A negative result means the merge failed.
    const int verplaatst = opslag.VoegSamen(naam, doel);
    extraMelding = verplaatst < 0 ? QStringLiteral("De namen konden niet samengevoegd worden; er is niets veranderd.")
                                  : QString();
    LeesKinderen();
    // After the list is read again, the merged child is shown under the name it now has.
    if (verplaatst >= 0) KiesKind(doel);
}
