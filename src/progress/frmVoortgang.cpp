#include "progress/frmVoortgang.h"

#include "platform/platform.h"
#include "toolkit/scale.h"
#include "progress/VoortgangCsv.h"

#include <QApplication>
#include <QChart>
#include <QLegend>
#include <QScreen>
#include <QChartView>
#include <QComboBox>
#include <QDateTimeAxis>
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
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QValueAxis>

#include <cmath>

namespace {

// A cell that sorts by the number behind its text.
class Getalcel : public QTableWidgetItem {
public:
    Getalcel(const QString& tekst, double waarde) : QTableWidgetItem(tekst) { setData(Qt::UserRole, waarde); }
    bool operator<(const QTableWidgetItem& ander) const override
    {
        return data(Qt::UserRole).toDouble() < ander.data(Qt::UserRole).toDouble();
    }
};

const QLocale Nederlands(QLocale::Dutch, QLocale::Belgium);

QString getal(double waarde, int decimalen = 1)
{
    return Nederlands.toString(waarde, 'f', decimalen);
}

QString procent(const Telling& t)
{
    return t.aantal ? getal(t.procent(), 0) + QStringLiteral(" %") : QStringLiteral("–");
}

QString datum(const QDate& d)
{
    return d.toString(QStringLiteral("dd-MM-yyyy"));
}

QString samenvatting(const Kindcijfers& c)
{
    return QStringLiteral("Reeksen afgewerkt: %1. Oefeningen gemaakt: %2. Juist: %3. "
                          "Mediaan: %4 seconden per antwoord.")
        .arg(c.reeksen)
        .arg(c.alles.aantal)
        .arg(procent(c.alles), getal(c.mediaanSeconden));
}

QPushButton* knop(const QString& tekst, const QString& uitleg)
{
    auto* k = new QPushButton(tekst);
    k->setAccessibleDescription(uitleg);
    k->setAutoDefault(true);
    return k;
}

} // namespace

frmVoortgang::frmVoortgang(const QString& databank, Dialogs& dialogs, Bestandskiezer kiesBestand, QDateTime nu,
                           QWidget* ouder)
    : QWidget(ouder), opslag(databank), dialogs(dialogs), kiesBestand(std::move(kiesBestand)),
      nu(nu.isValid() ? nu : QDateTime::currentDateTime())
{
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

    tabBladen = new QTabWidget;
    // On a small screen at the game's factor the pages scroll; "Sluiten"
    // below them stays on screen.
    auto* rol = new QScrollArea;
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
    auto* lblPeriode = new QLabel(QStringLiteral("&Periode:"));
    cboPeriode = new QComboBox;
    cboPeriode->setAccessibleName(QStringLiteral("Periode"));
    for (Periode p : {Periode::DezeWeek, Periode::DezeMaand, Periode::DitSchooljaar, Periode::Alles})
        cboPeriode->addItem(Periodenaam(p), int(p));
    cboPeriode->setCurrentIndex(2);
    lblPeriode->setBuddy(cboPeriode);
    rooster->addWidget(lblKind, 0, 0);
    rooster->addWidget(cboKind, 0, 1);
    rooster->addWidget(lblPeriode, 0, 2);
    rooster->addWidget(cboPeriode, 0, 3);

    lblSamenvatting = new QLabel;
    lblSamenvatting->setWordWrap(true);
    lblSamenvatting->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    lblSamenvatting->setFocusPolicy(Qt::StrongFocus);
    lblSamenvatting->setAccessibleName(QStringLiteral("Samenvatting"));
    rooster->addWidget(lblSamenvatting, 1, 0, 1, 4);

    tvwSoorten = new QTreeWidget;
    tvwSoorten->setAccessibleName(QStringLiteral("Juist per soort oefening"));
    tvwSoorten->setHeaderLabels({QStringLiteral("Soort"), QStringLiteral("Oefeningen"), QStringLiteral("Juist"),
                                 QStringLiteral("% juist")});
    tvwSoorten->setRootIsDecorated(true);
    rooster->addWidget(tvwSoorten, 2, 0, 1, 2);

    grafiek = new QChart;
    grafiek->setTitle(QStringLiteral("Per week: % juist en mediaan seconden per antwoord"));
    serieGoed = new QLineSeries;
    serieGoed->setName(QStringLiteral("% juist"));
    serieGoed->setPointsVisible(true);
    serieTijd = new QLineSeries;
    serieTijd->setName(QStringLiteral("mediaan seconden"));
    serieTijd->setPointsVisible(true);
    grafiek->addSeries(serieGoed);
    grafiek->addSeries(serieTijd);
    asWeken = new QDateTimeAxis;
    asWeken->setFormat(QStringLiteral("dd-MM"));
    asWeken->setTitleText(QStringLiteral("week van"));
    asProcent = new QValueAxis;
    asProcent->setRange(0, 100);
    asProcent->setLabelFormat(QStringLiteral("%d %%"));
    asProcent->setTitleText(QStringLiteral("% juist"));
    asSeconden = new QValueAxis;
    asSeconden->setLabelFormat(QStringLiteral("%g"));
    asSeconden->setTitleText(QStringLiteral("seconden"));
    grafiek->addAxis(asWeken, Qt::AlignBottom);
    grafiek->addAxis(asProcent, Qt::AlignLeft);
    grafiek->addAxis(asSeconden, Qt::AlignRight);
    serieGoed->attachAxis(asWeken);
    serieGoed->attachAxis(asProcent);
    serieTijd->attachAxis(asWeken);
    serieTijd->attachAxis(asSeconden);
    chtWeken = new QChartView(grafiek);
    chtWeken->setRenderHint(QPainter::Antialiasing);
    chtWeken->setMinimumSize(420, 280);
    chtWeken->setFocusPolicy(Qt::TabFocus);
    chtWeken->setAccessibleName(QStringLiteral("Grafiek per week"));
    rooster->addWidget(chtWeken, 2, 2, 1, 2);

    auto* lblFouten = new QLabel(QStringLiteral("Laatste &fouten:"));
    tblFouten = new QTableWidget(0, 4);
    tblFouten->setHorizontalHeaderLabels({QStringLiteral("Wanneer"), QStringLiteral("Vraag"),
                                          QStringLiteral("Antwoord van het kind"), QStringLiteral("Uitwerking")});
    tblFouten->setAccessibleName(QStringLiteral("Laatste fouten"));
    tblFouten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblFouten->setWordWrap(true);
    tblFouten->horizontalHeader()->setStretchLastSection(true);
    tblFouten->verticalHeader()->hide();
    tblFouten->setTabKeyNavigation(false);
    lblFouten->setBuddy(tblFouten);
    rooster->addWidget(lblFouten, 3, 0, 1, 4);
    rooster->addWidget(tblFouten, 4, 0, 1, 4);
    rooster->setRowStretch(2, 3);
    rooster->setRowStretch(4, 2);

    auto* knoppen = new QHBoxLayout;
    cmdCsvKind = knop(QStringLiteral("&CSV van dit kind…"), QStringLiteral("Bewaart alle antwoorden van dit kind als CSV-bestand"));
    cmdPdf = knop(QStringLiteral("P&DF-verslag…"), QStringLiteral("Bewaart een verslag van dit kind over de gekozen periode als PDF"));
    cmdAfdrukken = knop(QStringLiteral("&Afdrukken…"), QStringLiteral("Drukt het verslag van dit kind over de gekozen periode af"));
    cmdWissen = knop(QStringLiteral("Gegevens van dit kind &wissen…"), QStringLiteral("Wist alle bewaarde antwoorden van dit kind, na een bevestiging"));
    knoppen->addWidget(cmdCsvKind);
    knoppen->addWidget(cmdPdf);
    knoppen->addWidget(cmdAfdrukken);
    knoppen->addStretch(1);
    knoppen->addWidget(cmdWissen);
    rooster->addLayout(knoppen, 5, 0, 1, 4);
    tabBladen->addTab(blad, QStringLiteral("Eén ki&nd"));

    // The class.
    auto* klas = new QWidget;
    auto* klasvak = new QVBoxLayout(klas);
    // Sorting by keyboard too, not only by clicking a column's head.
    auto* lblSorteer = new QLabel(QStringLiteral("&Sorteer op:"));
    cboSorteer = new QComboBox;
    cboSorteer->setAccessibleName(QStringLiteral("Sorteer op"));
    cboSorteer->addItems({QStringLiteral("naam"), QStringLiteral("laatst geoefend (nieuwste eerst)"),
                          QStringLiteral("oefeningen (meeste eerst)"), QStringLiteral("% juist (hoogste eerst)"),
                          QStringLiteral("richting")});
    lblSorteer->setBuddy(cboSorteer);
    auto* sorteer = new QHBoxLayout;
    sorteer->addWidget(lblSorteer);
    sorteer->addWidget(cboSorteer);
    sorteer->addStretch(1);
    klasvak->addLayout(sorteer);
    tblKlas = new QTableWidget(0, 5);
    tblKlas->setHorizontalHeaderLabels({QStringLiteral("Naam"), QStringLiteral("Laatst geoefend"),
                                        QStringLiteral("Oefeningen"), QStringLiteral("% juist"),
                                        QStringLiteral("Richting (laatste weken)")});
    tblKlas->setAccessibleName(QStringLiteral("Alle kinderen"));
    tblKlas->setAccessibleDescription(QStringLiteral("Sorteer door op een kolomkop te klikken"));
    tblKlas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblKlas->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblKlas->horizontalHeader()->setStretchLastSection(true);
    tblKlas->verticalHeader()->hide();
    tblKlas->setTabKeyNavigation(false);
    klasvak->addWidget(tblKlas, 1);
    cmdCsvAlles = knop(QStringLiteral("CSV van &alle kinderen…"), QStringLiteral("Bewaart de antwoorden van alle kinderen als CSV-bestand"));
    auto* klasknoppen = new QHBoxLayout;
    cmdPdfKlas = knop(QStringLiteral("PDF-verslag van de &klas…"), QStringLiteral("Bewaart de tabel van de klas als PDF"));
    cmdAfdrukkenKlas = knop(QStringLiteral("Klas af&drukken…"), QStringLiteral("Drukt de tabel van de klas af"));
    klasknoppen->addWidget(cmdCsvAlles);
    klasknoppen->addWidget(cmdPdfKlas);
    klasknoppen->addWidget(cmdAfdrukkenKlas);
    klasknoppen->addStretch(1);
    klasvak->addLayout(klasknoppen);
    tabBladen->addTab(klas, QStringLiteral("De k&las"));

    cmdSluiten = knop(QStringLiteral("Sl&uiten"), QStringLiteral("Sluit dit venster"));
    cmdHulp = knop(QStringLiteral("&Hulp"), QStringLiteral("Opent de gids voor ouders en leerkrachten (F1)"));
    cmdHulp->setEnabled(false);
    auto* onder = new QHBoxLayout;
    onder->addWidget(cmdHulp);
    onder->addStretch(1);
    onder->addWidget(cmdSluiten);
    hoofd->addLayout(onder);

    setTabOrder(lblMelding, tabBladen);
    setTabOrder(tabBladen, cboKind);
    setTabOrder(cboKind, cboPeriode);
    setTabOrder(cboPeriode, lblSamenvatting);
    setTabOrder(lblSamenvatting, tvwSoorten);
    setTabOrder(tvwSoorten, chtWeken);
    setTabOrder(chtWeken, tblFouten);
    setTabOrder(tblFouten, cmdCsvKind);
    setTabOrder(cmdCsvKind, cmdPdf);
    setTabOrder(cmdPdf, cmdAfdrukken);
    setTabOrder(cmdAfdrukken, cmdWissen);
    setTabOrder(cmdWissen, cmdHulp);
    setTabOrder(cmdHulp, cmdSluiten);
    setTabOrder(cboSorteer, tblKlas);
    setTabOrder(tblKlas, cmdCsvAlles);
    setTabOrder(cmdCsvAlles, cmdPdfKlas);
    setTabOrder(cmdPdfKlas, cmdAfdrukkenKlas);

    connect(cboKind, &QComboBox::currentIndexChanged, this, &frmVoortgang::ToonKind);
    connect(cboPeriode, &QComboBox::currentIndexChanged, this, &frmVoortgang::ToonKind);
    connect(cboSorteer, &QComboBox::currentIndexChanged, this, [this](int kolom) {
        tblKlas->sortByColumn(kolom, kolom == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
    });
    connect(cmdCsvKind, &QPushButton::clicked, this, &frmVoortgang::cmdCsvKind_Click);
    connect(cmdCsvAlles, &QPushButton::clicked, this, &frmVoortgang::cmdCsvAlles_Click);
    connect(cmdPdf, &QPushButton::clicked, this, &frmVoortgang::cmdPdf_Click);
    connect(cmdPdfKlas, &QPushButton::clicked, this, &frmVoortgang::cmdPdfKlas_Click);
    connect(cmdAfdrukken, &QPushButton::clicked, this, [this] { DrukAf(KindVerslag()); });
    connect(cmdAfdrukkenKlas, &QPushButton::clicked, this, [this] { DrukAf(KlasVerslag()); });
    kiesPrinter = [this](QPrinter& printer) { return QPrintDialog(&printer, this).exec() == QDialog::Accepted; };
    connect(cmdWissen, &QPushButton::clicked, this, &frmVoortgang::cmdWissen_Click);
    connect(cmdSluiten, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdHulp, &QPushButton::clicked, this, [this] {
        if (gidsOpener && !gids.isEmpty()) gidsOpener->open(QUrl::fromLocalFile(gids));
    });
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, cmdHulp, &QPushButton::click);

    LeesKinderen();
    cboKind->setFocus();
}

void frmVoortgang::KenGids(const QString& pad, LinkOpener& opener)
{
    gids = pad;
    gidsOpener = &opener;
    cmdHulp->setEnabled(!pad.isEmpty());
}

QString frmVoortgang::GekozenKind() const
{
    return cboKind->currentIndex() < 0 ? QString() : cboKind->currentData().toString();
}

Periode frmVoortgang::GekozenPeriode() const
{
    return Periode(cboPeriode->currentData().toInt());
}

void frmVoortgang::Schaal(double factor)
{
    setFont(scaledFont(QApplication::font(), factor));
    // The chart keeps fonts of its own.
    const QFont klein = scaledFont(QChart().titleFont(), factor);
    grafiek->setTitleFont(scaledFont(QChart().titleFont(), factor));
    grafiek->legend()->setFont(klein);
    for (QAbstractAxis* as : grafiek->axes()) {
        as->setLabelsFont(scaledFont(QValueAxis().labelsFont(), factor));
        as->setTitleFont(scaledFont(QValueAxis().titleFont(), factor));
    }
    chtWeken->setMinimumSize(QSize(420, 280) * factor);
    // Columns fitted again to the larger text.
    for (int k = 0; k < tvwSoorten->columnCount(); ++k) tvwSoorten->resizeColumnToContents(k);
    tblFouten->resizeColumnsToContents();
    tblFouten->resizeRowsToContents();
    tblKlas->resizeColumnsToContents();
    QSize maat = QSize(1100, 820) * factor;
    if (QScreen* scherm = screen()) maat = maat.boundedTo(scherm->availableGeometry().size());
    resize(maat);
}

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
    const QString gekozen = GekozenKind();
    {
        const QSignalBlocker stil(cboKind);
        cboKind->clear();
        for (const Kindnaam& k : opslag.Kinderen())
            cboKind->addItem(QStringLiteral("%1 (laatst: %2)").arg(k.naam, datum(k.laatsteDag)), k.naam);
        if (!KiesKind(gekozen) && cboKind->count()) cboKind->setCurrentIndex(0);
    }
    ToonKind();
    ToonKlas();
}

void frmVoortgang::ToonKind()
{
    const QString naam = GekozenKind();
    cijfers = naam.isNull() ? Kindcijfers{} : Bereken(opslag.Antwoorden(naam, Periodebegin(GekozenPeriode(), nu)));

    lblSamenvatting->setText(naam.isNull() ? QStringLiteral("Er zijn geen antwoorden om te tonen.")
                                           : samenvatting(cijfers));

    tvwSoorten->clear();
    for (const Vorm& vorm : Vormen()) {
        Telling samen;
        for (int s : vorm.soorten) {
            samen.aantal += cijfers.soorten[s].aantal;
            samen.goed += cijfers.soorten[s].goed;
        }
        auto* groep = new QTreeWidgetItem(tvwSoorten, {vorm.naam, QString::number(samen.aantal),
                                                       QString::number(samen.goed), procent(samen)});
        for (int s : vorm.soorten) {
            const Telling& t = cijfers.soorten[s];
            new QTreeWidgetItem(groep, {QStringLiteral("Soort %1: %2").arg(s).arg(Soortvorm(s)),
                                        QString::number(t.aantal), QString::number(t.goed), procent(t)});
        }
    }
    tvwSoorten->expandAll();
    for (int k = 0; k < tvwSoorten->columnCount(); ++k) tvwSoorten->resizeColumnToContents(k);

    ToonGrafiek();

    tblFouten->setRowCount(0);
    for (const Antwoordrecord& a : cijfers.fouten) {
        const int rij = tblFouten->rowCount();
        tblFouten->insertRow(rij);
        const QString antwoord = a.antwoord.isEmpty() ? QStringLiteral("(leeg)") : a.antwoord;
        const QStringList cellen{a.tijdstip.toString(QStringLiteral("dd-MM-yyyy HH:mm")), a.vraag, antwoord,
                                 QString(a.uitwerking).replace(QLatin1String("\r\n"), QLatin1String("\n"))};
        for (int k = 0; k < cellen.size(); ++k) tblFouten->setItem(rij, k, new QTableWidgetItem(cellen.at(k)));
    }
    tblFouten->resizeColumnsToContents();
    tblFouten->resizeRowsToContents();

    const bool kind = !naam.isNull();
    cmdCsvKind->setEnabled(kind);
    cmdPdf->setEnabled(kind);
    cmdAfdrukken->setEnabled(kind);
    cmdWissen->setEnabled(kind && !opslag.Bestand().alleenLezen());
    ToonMelding();
}

void frmVoortgang::ToonGrafiek()
{
    QList<QPointF> goed, tijd;
    QStringList beschrijving;
    double langst = 0;
    for (const Weekcijfer& w : cijfers.weken) {
        const double x = double(w.maandag.startOfDay().toMSecsSinceEpoch());
        goed.append({x, w.telling.procent()});
        tijd.append({x, w.mediaanSeconden});
        langst = std::max(langst, w.mediaanSeconden);
        beschrijving << QStringLiteral("week van %1: %2 juist, mediaan %3 seconden")
                            .arg(datum(w.maandag), procent(w.telling), getal(w.mediaanSeconden));
    }
    serieGoed->replace(goed);
    serieTijd->replace(tijd);
    if (cijfers.weken.isEmpty()) {
        const QDate maandag = nu.date().addDays(1 - nu.date().dayOfWeek());
        asWeken->setRange(maandag.addDays(-7).startOfDay(), maandag.addDays(7).startOfDay());
    } else {
        // A few days either side, so a single week still shows its point.
        asWeken->setRange(cijfers.weken.first().maandag.addDays(-3).startOfDay(),
                          cijfers.weken.last().maandag.addDays(3).startOfDay());
    }
    asWeken->setTickCount(std::clamp(int(cijfers.weken.size()), 2, 10));
    asSeconden->setRange(0, std::max(10.0, std::ceil(langst * 1.2)));
    asSeconden->applyNiceNumbers();   // whole ticks, so the labels say what they mark
    chtWeken->setAccessibleDescription(beschrijving.isEmpty() ? QStringLiteral("Geen antwoorden in deze periode.")
                                                               : beschrijving.join(QStringLiteral("; ")));
}

void frmVoortgang::ToonKlas()
{
    tblKlas->setSortingEnabled(false);
    tblKlas->setRowCount(0);
    const QVector<Klasrij> rijen = opslag.Klas(nu);
    for (const Klasrij& k : rijen) {
        const int rij = tblKlas->rowCount();
        tblKlas->insertRow(rij);
        tblKlas->setItem(rij, 0, new QTableWidgetItem(k.naam));
        tblKlas->setItem(rij, 1, new Getalcel(datum(k.laatsteDag), double(k.laatsteDag.toJulianDay())));
        tblKlas->setItem(rij, 2, new Getalcel(QString::number(k.oefeningen), k.oefeningen));
        tblKlas->setItem(rij, 3, new Getalcel(procent({k.oefeningen, k.goed}), k.procent()));
        tblKlas->setItem(rij, 4, new Getalcel(Richtingtekst(k.richting), int(k.richting)));
    }
    tblKlas->setSortingEnabled(true);
    tblKlas->sortByColumn(cboSorteer->currentIndex(), cboSorteer->currentIndex() == 0 ? Qt::AscendingOrder
                                                                                     : Qt::DescendingOrder);
    tblKlas->resizeColumnsToContents();
    ToonMelding();
}

void frmVoortgang::ToonMelding()
{
    QString tekst = opslag.Bestand().melding();
    if (!extraMelding.isEmpty()) tekst += (tekst.isEmpty() ? QString() : QStringLiteral("\n")) + extraMelding;
    lblMelding->setText(tekst);
    lblMelding->setAccessibleDescription(tekst);
    lblMelding->setVisible(!tekst.isEmpty());
}

bool frmVoortgang::BewaarCsv(const QString& pad, const QString& naam)
{
    if (!CsvDoelGeweigerd(opslag.Bestand().pad(), pad, beschermd).isEmpty()) return false;
    QSaveFile uit(pad);
    if (!uit.open(QIODevice::WriteOnly) || !SchrijfCsv(opslag, uit, naam)) {
        uit.cancelWriting();
        return false;
    }
    return uit.commit();
}

Voortgangsverslag frmVoortgang::KindVerslag() const
{
    return Kindverslag(GekozenKind(), Periodenaam(GekozenPeriode()), nu.date(), cijfers);
}

Voortgangsverslag frmVoortgang::KlasVerslag()
{
    return Klasverslag(Periodenaam(Periode::Alles), nu.date(), opslag.Klas(nu));
}

bool frmVoortgang::BewaarPdf(const QString& pad)
{
    return !GekozenKind().isNull() && KindVerslag().BewaarPdf(pad);
}

void frmVoortgang::cmdCsvKind_Click()
{
    const QString naam = GekozenKind();
    if (naam.isNull()) return;
    ExporteerCsv(QStringLiteral("CSV van %1 bewaren").arg(naam), naam + QStringLiteral(".csv"), naam);
}

void frmVoortgang::cmdCsvAlles_Click()
{
    ExporteerCsv(QStringLiteral("CSV van alle kinderen bewaren"), QStringLiteral("voortgang.csv"), QString());
}

void frmVoortgang::ExporteerCsv(const QString& titel, const QString& voorstel, const QString& naam)
{
    const QString pad = kiesBestand(titel, voorstel, QStringLiteral("CSV-bestanden (*.csv)"));
    if (pad.isEmpty()) return;
    const QString geweigerd = CsvDoelGeweigerd(opslag.Bestand().pad(), pad, beschermd);
    extraMelding = !geweigerd.isEmpty() ? geweigerd
                   : BewaarCsv(pad, naam) ? QString()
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
    extraMelding = verslag.BewaarPdf(pad) ? QString() : QStringLiteral("Het PDF-verslag kon niet bewaard worden in %1.").arg(pad);
    ToonMelding();
}

// The same drawing as the PDF, on the paper the dialog chose.
void frmVoortgang::DrukAf(const Voortgangsverslag& verslag)
{
    QPrinter printer(QPrinter::HighResolution);
    Voortgangsverslag::RichtIn(printer);
    printer.setDocName(verslag.Titel());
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
    if (getypt.trimmed().toCaseFolded() != naam.toCaseFolded()) {
        if (!getypt.isEmpty())
            extraMelding = QStringLiteral("Er is niets gewist: de getypte naam was niet %1.").arg(naam);
        ToonMelding();
        return;
    }
    const int gewist = opslag.WisKind(naam);
    extraMelding = gewist < 0 ? QStringLiteral("De gegevens van %1 konden niet gewist worden.").arg(naam) : QString();
    LeesKinderen();
}
