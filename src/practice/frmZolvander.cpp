#include "practice/frmZolvander.h"

#include "platform/platform.h"
#include "practice/Terugmelding.h"
#include "practice/Beloningsbeeld.h"
#include "practice/Kleuren.h"
#include "practice/Landschappen.h"
#include "toolkit/scale.h"
#include "toolkit/widgets.h"
#include "sound/Geluid.h"
#include "sound/Muziek.h"

#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QKeyEvent>
#include <QRadioButton>
#include <QShortcut>
#include <QTimer>

namespace {

using namespace Kleur;

PictureButton* toolbarIcon(QWidget* ouder, int links, const char* bron, const QString& tip)
{
    auto* p = new PictureButton(QIcon(QString::fromLatin1(bron)), tip, ouder);
    p->setGeometry(links, 504, 42, 42);
    return p;
}

// The waiting screen of "op maat": its own sky, not one of the landscapes a
// child collects there.
QPixmap wachtlucht(const QSize& maat, qreal ratio)
{
    QPixmap beeld(maat * ratio);
    beeld.setDevicePixelRatio(ratio);
    QPainter p(&beeld);
    QLinearGradient verloop(0, 0, 0, maat.height());
    verloop.setColorAt(0, QColor(0x9C, 0xC8, 0xF0));
    verloop.setColorAt(0.7, QColor(0xDD, 0xEE, 0xFA));
    verloop.setColorAt(1, Lichtgeel);
    p.fillRect(QRect(QPoint(0, 0), maat), verloop);
    return beeld;
}

QFrame* rectangle(QWidget* ouder, const QRect& plaats, const QColor& kleur)
{
    auto* f = new QFrame(ouder);
    f->setGeometry(plaats);
    f->setFrameShape(QFrame::NoFrame);
    setColours(f, kleur, kleur);
    return f;
}

QPushButton* button(QWidget* ouder, const QRect& plaats, const QString& tekst, const QFont& font,
                    const QColor& gezicht = QColor())
{
    auto* b = new QPushButton(tekst, ouder);
    b->setGeometry(plaats);
    b->setFont(font);
    if (gezicht.isValid()) setColour(b, QPalette::Button, gezicht);
    enterDrukt(b);
    return b;
}

QGroupBox* frame(QWidget* ouder, const QRect& plaats, const QString& titel, const QFont& font,
                 const QColor& tekst)
{
    auto* g = new QGroupBox(titel, ouder);
    g->setGeometry(plaats);
    g->setFont(font);
    setColours(g, tekst, Lichtgeel);
    g->setAttribute(Qt::WA_NoMousePropagation);   // a click on a frame is not one on the window
    g->hide();
    return g;
}

QRadioButton* option(QGroupBox* ouder, const QRect& plaats, const QString& tekst, const QFont& font,
                     const QColor& kleur)
{
    auto* o = new QRadioButton(tekst, ouder);
    o->setGeometry(plaats);
    o->setFont(font);
    setColours(o, kleur, Lichtgeel);
    return o;
}

} // namespace

frmZolvander::frmZolvander(Platform& platform, Oefeningbron& bron, double schaal)
    : frmZolvander(platform, [&bron](Modus) -> Oefeningbron& { return bron; }, schaal)
{
}

frmZolvander::frmZolvander(Platform& platform, Bronkeuze bronkeuze, double schaal)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      reeks(std::move(bronkeuze)),
      platform(platform)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Opschrift);
    setWindowIcon(QIcon(QStringLiteral(":/zolvander.svg")));
    setColours(this, Qt::black, Achtergrond);
    resize(1619, 916);

    const QFont vraagfont = pointFont("Arial", 20.25, true);
    const QFont optiefont = pointFont("Arial", 15.75, true);
    const QFont framefont = pointFont("Arial", 14.25);
    const QFont getalfont = pointFont("Arial", 27.75, true);

    // Created back to front: what is made later lies in front.
    Line1 = rectangle(this, QRect(0, 559, 801, 2), Qt::white);
    Line2 = rectangle(this, QRect(799, 0, 2, 561), palette().color(QPalette::Button));
    lblVraag2 = makeLabel(this, QRect(24, 32, 275, 32), QStringLiteral("Welke uitkomst heeft"), vraagfont, Marine);
    imgGoed = makePicture(this, QRect(312, 600, 32, 32));
    imgGoed->hide();
    imgFout = makePicture(this, QRect(272, 600, 32, 32));
    imgFout->hide();
    lblVraag1 = makeLabel(this, QRect(24, 80, 279, 32), QStringLiteral("( 5 x 4 ) + 8 = ?"), vraagfont, Donkerrood);
    img02 = makePicture(this, QRect(296, -16, 514, 597));
    lblVraag3 = makeLabel(this, QRect(24, 152, 255, 32), QStringLiteral("Tik je antwoord in :"), vraagfont, Marine);
    imgControle = makePicture(this, QRect(104, 312, 41, 41));
    lbl1 = makeLabel(this, QRect(56, 360, 113, 25), QStringLiteral("je punten :"), optiefont, Blauw,
                 Qt::AlignRight | Qt::AlignTop);
    lblMaxScore = makeLabel(this, QRect(184, 384, 49, 41), QStringLiteral("0"), getalfont, Donkerrood);
    lblScore = makeLabel(this, QRect(184, 344, 41, 41), QStringLiteral("0"), getalfont, Donkerrood);
    lbl2 = makeLabel(this, QRect(64, 400, 103, 24), QStringLiteral("oefening :"), optiefont, Blauw,
                 Qt::AlignRight | Qt::AlignTop);
    img01 = makePicture(this, QRect(0, 0, 801, 559));
    img01->setFrameShape(QFrame::Box);
    img01->setLineWidth(1);
    shp1 = rectangle(this, QRect(16, 496, 297, 57), Lichtgeel);
    terugmelding = new Terugmelding(this);
    terugmelding->move(16, 234);
    for (QWidget* w : std::initializer_list<QWidget*>{Line1, Line2, imgGoed, imgFout, img02, img01, shp1})
        markDecorative(w);
    // The reward of an "op maat" series, over the waiting screen's picture.
    eindpaneel = new Eindpaneel(this);
    verzamelstrook = new Verzamelstrook(this, [this](const QString& naam, const QSize& maat) {
        return Beeld(naam, maat);
    });
    landschapsnaam = new Landschapsnaam(this);
    verzamelstrook->gekozen = [this](int landschap) {
        // Large instead of the summary, which was said already.
        eindpaneel->Weg();
        const QString naam = QString::fromUtf8(Landschappen[landschap].naam);
        ToonLandschap(landschap, naam);
        emit Voorlezen(naam);
    };
    for (QWidget* w : {lbl2, lblScore, lblMaxScore, lbl1, imgControle, lblVraag3, img02, lblVraag1, lblVraag2})
        w->hide();

    // The mode, above the other options: created first, so it comes first
    // with Tab; raised, so that "Juist ?" does not cover it during a series.
    // It ends just above the answer box.
    fraInstellen4 = frame(this, QRect(96, 227, 209, 54), QStringLiteral("welke oefeningen ?"), framefont, Blauw);
    optVrij = option(fraInstellen4, QRect(8, 22, 65, 26), Modusnaam(Modus::Vrij), optiefont, Rood);
    optOpMaat = option(fraInstellen4, QRect(80, 22, 121, 26), Modusnaam(Modus::OpMaat), optiefont, Rood);
    optVrij->setAccessibleDescription(QStringLiteral("alle soorten oefeningen, door elkaar"));
    optOpMaat->setAccessibleDescription(QStringLiteral("oefeningen die passen bij wat je al kan"));

    fraInstellen1 = frame(this, QRect(96, 280, 209, 57), QStringLiteral("tellen tot ? "), framefont, Blauw);
    opt100 = option(fraInstellen1, QRect(8, 24, 65, 26), QStringLiteral("100"), optiefont, Rood);
    opt1000 = option(fraInstellen1, QRect(104, 24, 73, 26), QStringLiteral("1000"), optiefont, Rood);

    fraInstellen2 = frame(this, QRect(96, 392, 209, 97), QStringLiteral("hoeveel oefeningen ? "), framefont, Blauw);
    opt1 = option(fraInstellen2, QRect(8, 24, 49, 26), QStringLiteral("10"), optiefont, Rood);
    opt2 = option(fraInstellen2, QRect(72, 24, 49, 26), QStringLiteral("20"), optiefont, Rood);
    opt3 = option(fraInstellen2, QRect(136, 24, 49, 26), QStringLiteral("30"), optiefont, Rood);
    cmdInstellen = button(fraInstellen2, QRect(72, 56, 73, 33), QStringLiteral("Sluiten"),
                          pointFont("Arial", 15.75), QColor(0x00, 0xFF, 0x00));

    fraInstellen3 = frame(this, QRect(96, 336, 209, 57), QStringLiteral("geluiden ?"), framefont, Blauw);
    chkGeluid = new QCheckBox(QStringLiteral("aan / uit"), fraInstellen3);
    chkGeluid->setGeometry(16, 32, 169, 17);
    chkGeluid->setFont(optiefont);
    setColours(chkGeluid, Rood, Lichtgeel);

    // Beside the sounds: off unless set, as it needs a voice on the computer.
    fraInstellen5 = frame(this, QRect(312, 336, 209, 57), QStringLiteral("voorlezen ?"), framefont, Blauw);
    chkVoorlezen = new QCheckBox(QStringLiteral("aan / uit"), fraInstellen5);
    chkVoorlezen->setGeometry(16, 32, 169, 17);
    chkVoorlezen->setFont(optiefont);
    setColours(chkVoorlezen, Rood, Lichtgeel);
    chkVoorlezen->setAccessibleDescription(QStringLiteral("de oefeningen en de uitleg hardop voorlezen"));

    fraMuziek = frame(this, QRect(56, 256, 153, 233), QStringLiteral(" Kies de muziek :"),
                      pointFont("Arial", 12, true), Marine);
    const QFont muziekfont = pointFont("Arial", 12);
    for (int i = 0; i < 7; ++i) {
        optMuziek[i] = option(fraMuziek, QRect(8, 24 + 24 * i, 141, 23),
                              QString::fromUtf8(Muziekknoppen[i].opschrift), muziekfont, Qt::black);
        optMuziek[i]->setProperty("tag", QString::fromLatin1(Muziekknoppen[i].nummer));
        connect(optMuziek[i], &QRadioButton::clicked, this, [this, i] { optMuziek_Click(i); });
    }
    cmdMuziekKeuze = button(fraMuziek, QRect(48, 200, 57, 25), QStringLiteral("O.K."), muziekfont);

    fraInstellen4->raise();

    cmdStarten = button(this, QRect(128, 64, 121, 49), QStringLiteral("Starten"),
                        pointFont("Arial", 21.75), QColor(0xFF, 0xFF, 0x00));
    txtAntwoord = new QLineEdit(this);
    // Wide enough for "1000" in this font, centred over "Juist ?" as before.
    txtAntwoord->setGeometry(96, 192, 81, 35);
    txtAntwoord->setFont(pointFont("Arial", 24, true));
    txtAntwoord->setAlignment(Qt::AlignCenter);
    setColours(txtAntwoord, Blauw, Lichtgeel);
    cmdJuist = button(this, QRect(80, 240, 113, 49), QStringLiteral("Juist ?"),
                      pointFont("Arial", 21.75), QColor(0xFF, 0xFF, 0x00));
    cmdJuist->setAutoDefault(false);
    cmdStarten->setAutoDefault(false);
    // F5: one key without a modifier, which no line edit or screen reader
    // takes, and which elsewhere means "once more" (a page loaded again).
    imgNogEens = new PictureButton(QIcon(QStringLiteral(":/voorlezen.svg")),
                                   QStringLiteral("Nog eens voorlezen (F5)"), this);
    imgNogEens->setGeometry(204, 244, 42, 42);
    // One key for the whole window, whichever of the buttons shows.
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, this, &frmZolvander::NogEens);
    // "Op maat" takes numbers only; the free mode's box takes any text.
    getalvalidator = new Getalvalidator(this);

    // The toolbar comes last and from left to right, which is its Tab order
    // after the practice. Only the portrait overlaps it, and lies behind it.
    imgInfo = toolbarIcon(this, 24, ":/info.svg", QStringLiteral("Over TALMIRO"));
    imgMuziek = toolbarIcon(this, 72, ":/muziek.svg", QStringLiteral("MUZIEK : aan / uit"));
    imgMuziek2 = toolbarIcon(this, 120, ":/muziek2.svg",
                             QStringLiteral("ACHTERGRONDMUZIEK : maak je keuze"));
    imgHelp = toolbarIcon(this, 168, ":/help.svg", QStringLiteral("HELP : Uitleg"));
    imgInstellen = toolbarIcon(this, 216, ":/instellen.svg", QStringLiteral("INSTELLINGEN"));
    imgSluiten = toolbarIcon(this, 264, ":/sluiten.svg", QStringLiteral("AFSLUITEN"));

    // Screen readers name the answer box and the two numbers by their captions.
    lblVraag3->setBuddy(txtAntwoord);
    lbl1->setBuddy(lblScore);
    lbl2->setBuddy(lblMaxScore);

    tmrTitel = new QTimer(this);
    tmrTitel->setInterval(600);

    connect(tmrTitel, &QTimer::timeout, this, &frmZolvander::tmrTitel_Timer);
    connect(cmdStarten, &QPushButton::clicked, this, &frmZolvander::cmdStarten_Click);
    connect(cmdJuist, &QPushButton::clicked, this, &frmZolvander::cmdJuist_Click);
    // "Op maat": Enter sends the answer, and once more goes on.
    txtAntwoord->installEventFilter(this);
    connect(terugmelding, &Terugmelding::Verder, this, &frmZolvander::NaTerugmelding);
    connect(terugmelding, &Terugmelding::NogEensGevraagd, this, &frmZolvander::NogEens);
    connect(opt1, &QRadioButton::clicked, this, &frmZolvander::opt1_Click);
    connect(opt2, &QRadioButton::clicked, this, &frmZolvander::opt2_Click);
    connect(opt3, &QRadioButton::clicked, this, &frmZolvander::opt3_Click);
    connect(opt100, &QRadioButton::clicked, this, &frmZolvander::opt100_Click);
    connect(opt1000, &QRadioButton::clicked, this, &frmZolvander::opt1000_Click);
    connect(optVrij, &QRadioButton::clicked, this, [this] { KiesModus(Modus::Vrij); });
    connect(optOpMaat, &QRadioButton::clicked, this, [this] { KiesModus(Modus::OpMaat); });
    connect(chkGeluid, &QCheckBox::clicked, this, [this](bool aan) { Geluiden = aan; });
    connect(cmdInstellen, &QPushButton::clicked, this, &frmZolvander::cmdInstellen_Click);
    connect(imgInstellen, &PictureButton::clicked, this, &frmZolvander::imgInstellen_Click);
    connect(imgMuziek, &PictureButton::clicked, this, &frmZolvander::imgMuziek_Click);
    connect(imgMuziek2, &PictureButton::clicked, this, &frmZolvander::imgMuziek2_Click);
    connect(cmdMuziekKeuze, &QPushButton::clicked, this, &frmZolvander::cmdMuziekKeuze_Click);
    connect(imgHelp, &PictureButton::clicked, this, &frmZolvander::imgHelp_Click);
    connect(imgInfo, &PictureButton::clicked, this, &frmZolvander::imgInfo_Click);
    connect(imgSluiten, &PictureButton::clicked, this, &frmZolvander::imgSluiten_Click);
    connect(chkVoorlezen, &QCheckBox::clicked, this, [this](bool aan) {
        VoorlezenAan = aan;
        ToonNogEens();
        emit VoorlezenGekozen(aan);
    });
    connect(imgNogEens, &PictureButton::clicked, this, &frmZolvander::NogEens);

    // Sized to its text as each new sum comes.
    ScaledLayout::markSizedToText(lblVraag1);
    auto* opmaak = new ScaledLayout(this, DesignArea);
    opmaak->apply(schaal);
    TekenMerken();
    ToonKeuzes();
    Form_Load();
    connect(opmaak, &ScaledLayout::applied, this, [this] {
        TekenMerken();
        TekenBeelden();
    });
}

void frmZolvander::TekenMerken()
{
    // Drawn from their drawings at the size the mark is shown.
    const QSize maat = QSize(41, 41) * ScaledLayout::factorOf(this);
    imgGoed->setPixmap(QIcon(QStringLiteral(":/goed.svg")).pixmap(maat));
    imgFout->setPixmap(QIcon(QStringLiteral(":/fout.svg")).pixmap(maat));
    if (imgControle->isVisible() || !imgControle->pixmap().isNull())
        imgControle->setPixmap(imgControle->accessibleName() == QLatin1String("goed") ? imgGoed->pixmap()
                                                                                     : imgFout->pixmap());
}

void frmZolvander::TekenBeelden()
{
    const auto teken = [&](ClickLabel* plaats, const QPixmap& beeld) {
        // Already fitted: the label need not keep a scaled copy of its own.
        plaats->setScaledContents(beeld.isNull());
        plaats->setPixmap(beeld);
    };
    const QSize vlak = img01->contentsRect().size();
    if (!OpMaat())
        teken(img01, Beeld(QString::fromLatin1(Landschappen[Beeldnummer - 1].bestand), vlak));
    else if (GrootLandschap >= 0)
        teken(img01, Beeld(QString::fromLatin1(Landschappen[GrootLandschap].bestand), vlak));
    else
        teken(img01, wachtlucht(vlak, devicePixelRatioF()));
    const QSize uil = img02->contentsRect().size();
    Uilen[0] = Beeld(QStringLiteral("mervolt.gif"), uil);
    // Drawn now, so the owl reacts at once after an answer.
    const bool opMaat = reeks.modus() == Modus::OpMaat;
    Uilen[1] = opMaat ? Beeld(QStringLiteral("mervolt-blij.gif"), uil) : QPixmap();
    Uilen[2] = opMaat ? Beeld(QStringLiteral("mervolt-denkt.gif"), uil) : QPixmap();
    teken(img02, Uilen[Uilstand].isNull() ? Uilen[0] : Uilen[Uilstand]);
}

void frmZolvander::ToonUil(int stand)
{
    Uilstand = stand;
    const QPixmap& beeld = Uilen[stand].isNull() ? Uilen[0] : Uilen[stand];
    img02->setScaledContents(beeld.isNull());
    img02->setPixmap(beeld);
}

QPixmap frmZolvander::Beeld(const QString& naam, const QSize& maat) const
{
    // From the drawing made for this size, fitted to its place.
    const qreal ratio = devicePixelRatioF();
    QPixmap beeld = platform.pictures.load(platform.paths.gameFile(Layout::Pictures, naam),
                                           ScaledLayout::factorOf(this) * ratio, maat * ratio);
    beeld.setDevicePixelRatio(ratio);
    return beeld;
}

QString frmZolvander::Gegevensmap() const
{
    return platform.paths.dataFolder();
}

void frmZolvander::Form_Load()
{
    Platform& p = platform;

    // From the caption, not the scrolled title, so a reset never lengthens it.
    Titel = QString(30, QLatin1Char(' ')) + Opschrift;
    p.random.reseed();
    Beeldnummer = int(double(p.random.next()) * 8 + 1);
    // The chosen level and mode count from here on; the owl's faces follow the mode.
    reeks.Herstel();
    GrootLandschap = -1;
    landschapsnaam->hide();
    terugmelding->hide();
    Uilstand = 0;
    TekenBeelden();
    img01->show();
    img02->hide();

    VerbergOefening();
    imgControle->hide();

    // An ended series' summary comes after this reset; the collection waits with the mode.
    eindpaneel->Weg();
    cmdStarten->setAccessibleDescription(QString());
    verzamelstrook->setVisible(reeks.modus() == Modus::OpMaat && verzamelstrook->Gezet());
    lblMaxScore->setText(QString::number(Oefening));
    lblScore->setText(QString::number(Punten));

    txtAntwoord->clear();
    txtAntwoord->hide();
    txtAntwoord->setEnabled(false);
    txtAntwoord->setReadOnly(false);
    txtAntwoord->setValidator(OpMaat() ? getalvalidator : nullptr);

    GeluidGoed = LaadGeluid(Gegevensmap(), QStringLiteral("goed.wav"));
    GeluidFout = LaadGeluid(Gegevensmap(), QStringLiteral("fout.wav"));

    cmdStarten->setEnabled(true);
    cmdStarten->show();
    cmdJuist->setEnabled(false);
    cmdJuist->hide();
    ToonNogEens();
}

void frmZolvander::ToonNogEens()
{
    // During a series, while its exercises are read aloud; over the feedback
    // of "op maat" its own button says the feedback.
    imgNogEens->setVisible(VoorlezenAan && cmdStarten->isHidden() && terugmelding->isHidden());
    terugmelding->ZetVoorlezen(VoorlezenAan);
}

void frmZolvander::NogEens()
{
    if (!VoorlezenAan) return;
    if (!terugmelding->isHidden())
        emit Voorlezen(terugmelding->Uitspraak());
    else if (cmdStarten->isHidden())
        emit Voorlezen(reeks.Uitspraak());
    else if (!eindpaneel->isHidden())
        emit Voorlezen(eindpaneel->Uitspraak());
    else if (OpMaat())
        emit Voorlezen(WachtschermUitspraak());
}

QString frmZolvander::WachtschermUitspraak() const
{
    return verzamelstrook->Opschrift() + QStringLiteral(". Klik op Starten als je wil oefenen.");
}

void frmZolvander::ZegWachtscherm()
{
    if (OpMaat() && !cmdStarten->isHidden() && eindpaneel->isHidden()) emit Voorlezen(WachtschermUitspraak());
}

void frmZolvander::VerbergOefening()
{
    for (QWidget* w : {lblVraag1, lblVraag2, lblVraag3, lbl1, lbl2, lblScore, lblMaxScore})
        w->hide();
}

void frmZolvander::cmdStarten_Click()
{
    img01->hide();
    img02->show();
    for (QWidget* w : {lblVraag1, lblVraag2, lblVraag3, lbl1, lbl2, lblScore, lblMaxScore})
        w->show();
    cmdStarten->setEnabled(false);
    cmdStarten->hide();
    eindpaneel->Weg();
    verzamelstrook->hide();
    landschapsnaam->hide();
    ToonNogEens();
    MaakOefening();
    ToonOefening();
}

void frmZolvander::MaakOefening()
{
    reeks.MaakOefening();
    lblVraag1->setText(reeks.Vraag);
    lblVraag1->adjustSize();
}

void frmZolvander::ToonOefening()
{
    imgControle->hide();
    reeks.ToonOefening();
    lblMaxScore->setText(QString::number(Oefening));
    cmdJuist->setEnabled(true);
    cmdJuist->show();
    txtAntwoord->show();
    txtAntwoord->setEnabled(true);
    txtAntwoord->clear();
    // Screen readers hear the new sum without searching for it: the answer
    // box carries it as it takes the focus, and the question says it changed
    // (also when the same sum comes twice).
    txtAntwoord->setAccessibleDescription(lblVraag1->text());
    txtAntwoord->setFocus();
    enterwacht.SomVerschenen();
    QAccessibleEvent nieuweVraag(lblVraag1, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nieuweVraag);
    emit Voorlezen(reeks.Uitspraak());
}

void frmZolvander::VolgendeOefening()
{
    if (reeks.Klaar()) {
        // An "op maat" series ends with its summary in the play area; the
        // free mode with its message.
        const Reekseinde einde = reeks.Einde();
        if (!einde.overzicht) {
            emit Voorlezen(einde.uitspraak);
            platform.dialogs.message(einde.tekst, einde.titel, MessageIcon::Information, MessageButtons::Ok);
            emit StilteGevraagd();
        }
        Form_Load();
        // Enter starts the next series, in both modes.
        cmdStarten->setFocus();
        if (einde.overzicht) {
            eindpaneel->Zet(*einde.overzicht);
            const int gewonnen = eindpaneel->Landschap();
            // Screen readers hear it with the button that starts the next series.
            const QString tekst = eindpaneel->Toon();
            cmdStarten->setAccessibleDescription(tekst);
            // The landscape won fills the play area behind it, with its name.
            if (gewonnen >= 0)
                ToonLandschap(gewonnen, QStringLiteral("Nieuw: ") + QString::fromUtf8(Landschappen[gewonnen].naam));
            emit Voorlezen(tekst);
        }
    } else {
        MaakOefening();
        ToonOefening();
    }
}

void frmZolvander::cmdJuist_Click()
{
    // "Op maat" judges a number; an empty box waits for one, in silence.
    if (!reeks.Beoordeelbaar(txtAntwoord->text())) {
        txtAntwoord->setFocus();
        return;
    }
    cmdJuist->setEnabled(false);
    cmdJuist->hide();
    const Oordeel oordeel = reeks.Beoordeel(txtAntwoord->text());
    if (oordeel.terugmelding) return ToonTerugmelding(oordeel);
    if (Geluiden) platform.sound.playSync(oordeel.juist ? GeluidGoed : GeluidFout);
    imgControle->show();
    imgControle->setPixmap(oordeel.juist ? imgGoed->pixmap() : imgFout->pixmap());
    imgControle->setAccessibleName(oordeel.juist ? QStringLiteral("goed") : QStringLiteral("fout"));
    lblScore->setText(QString::number(Punten));
    // Recorded and scored before the child reads the message.
    reeks.Meld();
    // In place of the question, which stops as the child answers.
    emit Voorlezen(oordeel.uitspraak);
    platform.dialogs.message(oordeel.tekst, oordeel.titel,
                             oordeel.juist ? MessageIcon::Information : MessageIcon::Warning, MessageButtons::Ok);
    emit StilteGevraagd();
    VolgendeOefening();
}

void frmZolvander::ToonTerugmelding(const Oordeel& oordeel)
{
    // The sound plays on while the feedback is read.
    if (Geluiden) platform.sound.play(oordeel.juist ? GeluidGoed : GeluidFout);
    const Terugmeldingsinhoud& inhoud = *oordeel.terugmelding;
    txtAntwoord->setReadOnly(true);
    lblScore->setText(QString::number(Punten));
    lblVraag1->setText(Terugmelding::Gemarkeerd(inhoud.vraag, inhoud.inVraag));
    lblVraag1->adjustSize();
    ToonUil(oordeel.juist ? 1 : 2);
    terugmelding->Toon(inhoud);
    ToonNogEens();
    // Recorded and scored while the feedback shows.
    reeks.Meld();
    emit Voorlezen(inhoud.uitspraak);
}

void frmZolvander::EnterInAntwoord(bool herhaald)
{
    if (!terugmelding->isHidden()) {
        if (!herhaald) NaTerugmelding();
    } else if (cmdJuist->isEnabled() && enterwacht.Telt(herhaald)) {
        cmdJuist_Click();
    }
}

bool frmZolvander::eventFilter(QObject* object, QEvent* event)
{
    if (object == txtAntwoord && OpMaat() && event->type() == QEvent::KeyPress) {
        const auto* toets = static_cast<QKeyEvent*>(event);
        if (toets->key() == Qt::Key_Return || toets->key() == Qt::Key_Enter) {
            EnterInAntwoord(toets->isAutoRepeat());
            return true;
        }
    }
    return QWidget::eventFilter(object, event);
}

void frmZolvander::NaTerugmelding()
{
    emit StilteGevraagd();
    terugmelding->hide();
    ToonNogEens();
    txtAntwoord->setReadOnly(false);
    ToonUil(0);
    VolgendeOefening();
}

void frmZolvander::ToonLandschap(int landschap, const QString& tekst)
{
    GrootLandschap = landschap;
    TekenBeelden();
    landschapsnaam->Zet(tekst);
    landschapsnaam->show();
    landschapsnaam->raise();
}

void frmZolvander::ToonVerzameling(const QVector<int>& landschappen, int gouden)
{
    verzamelstrook->Zet(landschappen, gouden);
    verzamelstrook->setVisible(OpMaat() && !cmdStarten->isHidden());
}

void frmZolvander::ZetNiveauopties()
{
    // "Op maat" chooses each exercise's level itself; a school's lock keeps its own reason.
    if (NiveauVast) return;
    const QString tip = reeks.GekozenModus() == Modus::OpMaat ? QStringLiteral("Bij 'op maat' kiest het spel zelf tot hoever je telt.")
                                               : QString();
    for (QWidget* w : {opt100, opt1000}) {
        w->setEnabled(tip.isEmpty());
        w->setToolTip(tip);
        w->setAccessibleDescription(tip);
    }
}

void frmZolvander::opt1_Click() { reeks.KiesAantal(10); }
void frmZolvander::opt2_Click() { reeks.KiesAantal(20); }
void frmZolvander::opt3_Click() { reeks.KiesAantal(30); }
void frmZolvander::opt100_Click() { reeks.KiesNiveau(1); }
void frmZolvander::opt1000_Click() { reeks.KiesNiveau(2); }

void frmZolvander::KiesModus(Modus modus)
{
    reeks.KiesModus(modus);
    ZetNiveauopties();
}

void frmZolvander::ToonKeuzes()
{
    (reeks.GekozenModus() == Modus::OpMaat ? optOpMaat : optVrij)->setChecked(true);
    (reeks.GekozenNiveau() == 2 ? opt1000 : opt100)->setChecked(true);
    (Aantal == 30 ? opt3 : Aantal == 20 ? opt2 : opt1)->setChecked(true);
    chkGeluid->setChecked(Geluiden);
    chkVoorlezen->setChecked(VoorlezenAan);
    ZetNiveauopties();
    ToonNogEens();
}

void frmZolvander::cmdInstellen_Click()
{
    fraInstellen4->hide();
    fraInstellen1->hide();
    fraInstellen2->hide();
    fraInstellen3->hide();
    fraInstellen5->hide();
    Form_Load();
    ZegWachtscherm();
}

void frmZolvander::imgInstellen_Click()
{
    const bool toetsenbord = imgInstellen->hasFocus();
    // The panel covers no caption: the summary (said already) and a
    // landscape's name make way; "Sluiten" starts afresh anyway.
    eindpaneel->hide();
    landschapsnaam->hide();
    fraInstellen4->show();
    fraInstellen1->show();
    fraInstellen2->show();
    fraInstellen3->show();
    fraInstellen5->show();
    // Opened from the keyboard, the panel takes the focus, on the first
    // control the school left to the child.
    if (!toetsenbord) return;
    QRadioButton* modus = reeks.GekozenModus() == Modus::OpMaat ? optOpMaat : optVrij;
    QRadioButton* niveau = reeks.GekozenNiveau() == 2 ? opt1000 : opt100;
    QRadioButton* aantal = Aantal == 30 ? opt3 : Aantal == 20 ? opt2 : opt1;
    for (QWidget* w : std::initializer_list<QWidget*>{modus, niveau, aantal, chkGeluid, chkVoorlezen, cmdInstellen})
        if (w->isEnabled()) {
            w->setFocus();
            return;
        }
}

void frmZolvander::showEvent(QShowEvent* event)
{
    // Made while the splash was up: the title starts to move when it is seen.
    if (!getoond) {
        getoond = true;
        Titel = QString(30, QLatin1Char(' ')) + Opschrift;
        setWindowTitle(Opschrift);
        tmrTitel->start();
    }
    QWidget::showEvent(event);
}

void frmZolvander::tmrTitel_Timer()
{
    if (!Titel.isEmpty()) Titel = Titel.mid(1) + Titel.at(0);
    setWindowTitle(Titel);
}

void frmZolvander::imgMuziek_Click()
{
    emit MuziekAanUitGevraagd();
}

void frmZolvander::imgMuziek2_Click()
{
    const bool toetsenbord = imgMuziek2->hasFocus();
    imgMuziek2->setEnabled(false);
    fraMuziek->show();
    if (toetsenbord) {
        QRadioButton* keuze = optMuziek[0];
        for (QRadioButton* o : optMuziek)
            if (o->isChecked()) keuze = o;
        keuze->setFocus();
    }
}

void frmZolvander::optMuziek_Click(int index)
{
    optMuziek[index]->setChecked(true);
    emit MuziekAangeduid(optMuziek[index]->property("tag").toString());
}

void frmZolvander::cmdMuziekKeuze_Click()
{
    fraMuziek->hide();
    imgMuziek2->setEnabled(!MuziekkeuzeVast);
    emit MuziekGekozen();
}

void frmZolvander::imgHelp_Click()
{
    emit HelpGevraagd();
}

void frmZolvander::imgInfo_Click()
{
    emit InfoGevraagd();
    hide();
}

void frmZolvander::imgSluiten_Click()
{
    Platform& p = platform;
    Afgesloten = true;
    emit SluitenGevraagd();
    Keuze = p.dialogs.message(QStringLiteral("Wil je de 10 hoogste scores zien ?"),
                              QStringLiteral("EINDE VAN 'GOLMUNT'."), MessageIcon::Information,
                              MessageButtons::YesNo);
    if (Keuze == AnswerYes)
        emit Top10Gevraagd();
    else
        emit EindeGevraagd();
    emit HelpSluitenGevraagd();
    close();
}

void frmZolvander::Form_Click()
{
    emit HelpSluitenGevraagd();
}

void frmZolvander::closeEvent(QCloseEvent* event)
{
    // A close from the window manager (title bar, Alt+F4) takes the road of
    // "AFSLUITEN", so the program never runs on without a window.
    if (!Afgesloten) imgSluiten_Click();
    QWidget::closeEvent(event);
}

void frmZolvander::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    Form_Click();
}

void frmZolvander::NeemInstellingen(const Oefeninstellingen& instellingen)
{
    if (instellingen.reeks) reeks.KiesAantal(*instellingen.reeks);
    if (instellingen.niveau) reeks.KiesNiveau(*instellingen.niveau);
    if (instellingen.modus) reeks.KiesModus(*instellingen.modus);
    // The level and the mode take effect at a reset, as after the panel's "Sluiten".
    if (reeks.GekozenNiveau() != Niveau || reeks.GekozenModus() != reeks.modus()) Form_Load();
    if (instellingen.geluiden) Geluiden = *instellingen.geluiden;
    const bool voorlezen = instellingen.voorlezen.value_or(VoorlezenAan) && !GeenStem;
    const bool voorlezenAnders = voorlezen != VoorlezenAan;
    VoorlezenAan = voorlezen;
    ToonKeuzes();
    // The start-up tune is playing; the loudspeaker switches it off.
    if (instellingen.muziek && !*instellingen.muziek) emit MuziekAanUitGevraagd();
    // Switched on as the panel's switch does it (a missing voice turns it off again).
    if (voorlezenAnders) emit VoorlezenGekozen(VoorlezenAan);

    const QString school = QStringLiteral("ingesteld door de school");
    const auto vergrendel = [&school](QWidget* w) {
        w->setEnabled(false);
        w->setToolTip(school);
        w->setAccessibleDescription(school);
    };
    NiveauVast = instellingen.niveauVast;
    if (instellingen.niveauVast)
        for (QWidget* w : {opt100, opt1000}) vergrendel(w);
    if (instellingen.reeksVast)
        for (QWidget* w : {opt1, opt2, opt3}) vergrendel(w);
    if (instellingen.geluidenVast) vergrendel(chkGeluid);
    // Without a voice, its own tip says more than the school's.
    if (instellingen.voorlezenVast && !GeenStem) vergrendel(chkVoorlezen);
    if (instellingen.modusVast)
        for (QWidget* w : {optVrij, optOpMaat}) vergrendel(w);
    // A chosen tune starts playing, and the loudspeaker switches the music
    // on and off: neither is left to the child when the school decided.
    MuziekkeuzeVast = instellingen.geluidenVast || instellingen.muziekVast;
    if (MuziekkeuzeVast) {
        fraMuziek->hide();
        vergrendel(imgMuziek2);
        imgMuziek2->setToolTip(QStringLiteral("ACHTERGRONDMUZIEK : ") + school);
    }
    if (instellingen.muziekVast) {
        vergrendel(imgMuziek);
        imgMuziek->setToolTip(QStringLiteral("MUZIEK : ") + school);
    }
}

void frmZolvander::StemOntbreekt(const QString& reden)
{
    GeenStem = true;
    VoorlezenAan = false;
    chkVoorlezen->setChecked(false);
    ToonNogEens();
    chkVoorlezen->setEnabled(false);
    chkVoorlezen->setToolTip(reden);
    chkVoorlezen->setAccessibleDescription(reden);
}
