#pragma once
// The main screen: the practice area, the toolbar, the settings panel and the
// music choice panel. Its load handler is also the reset of a series.
#include "practice/Antwoordinvoer.h"
#include "practice/Oefeninstellingen.h"
#include "practice/Reeks.h"

#include <QVector>
#include <QWidget>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class ClickLabel;
class PictureButton;
class Oefeningbron;
class Terugmelding;
class Eindpaneel;
class Verzamelstrook;
class Landschapsnaam;
struct Platform;

class frmZolvander : public QWidget {
    Q_OBJECT
public:
    // bronkeuze: where the exercises of each mode come from (Reeks). schaal:
    // the game's factor, so the pictures are drawn once at their size.
    frmZolvander(Platform& platform, Bronkeuze bronkeuze, double schaal = 1);
    // One source for either mode.
    frmZolvander(Platform& platform, Oefeningbron& bron, double schaal = 1);

    // The school's values: the series' level, length and mode are set in
    // the engine (the level and mode taking effect at once, as nothing is
    // under way), the sounds and reading aloud here; the controls then show
    // them, and a locked one is greyed with the reason as its tip, the music
    // buttons with it. Reading aloud set on is announced as its switch does.
    void NeemInstellingen(const Oefeninstellingen& instellingen);
    // No Dutch voice, or the speech service failed: reading aloud is off and
    // greyed for the run, its tip says why (the package to install).
    void StemOntbreekt(const QString& reden);

    // The series this screen shows; its judged answers are announced there.
    Reeks reeks;
    // The series in force runs "op maat".
    bool OpMaat() const { return reeks.modus() == Modus::OpMaat; }
    // "Op maat": when an Enter in the answer box counts.
    Enterwacht enterwacht;

    // The "op maat" reward in the play area: the summary of a series, set
    // before its end shows it (Eindpaneel::Zet), and the child's landscapes,
    // shown on the waiting screen while "op maat" is chosen.
    Eindpaneel* eindpaneel;
    Verzamelstrook* verzamelstrook;
    void ToonVerzameling(const QVector<int>& landschappen, int gouden = 0);
    // A landscape of the collection large in the play area, with its name
    // (`tekst`); the waiting screen of "op maat" until the next series.
    void ToonLandschap(int landschap, const QString& tekst);
    Landschapsnaam* landschapsnaam;
    int GrootLandschap = -1;      // shown large; -1: none
    // "Op maat", reading aloud: the waiting screen says what it is waiting for.
    void ZegWachtscherm();

    // The practice series record: the screen's own part, then the series
    // as the screen shows it.
    QString Titel;
    const QString Opschrift = QStringLiteral(" ZOLVANDER");   // the window's own caption
    bool Afgesloten = false;      // the closing question has been asked, or the program ends
    int Beeldnummer = 0;
    QByteArray GeluidGoed;
    QByteArray GeluidFout;
    const int& Niveau = reeks.Niveau;
    const int& Oefening = reeks.Oefening;
    const int& Aantal = reeks.Aantal;
    const int& Punten = reeks.Punten;
    const ::Oefening& oefening = reeks.oefening;
    const QString& Uitwerking = reeks.Uitwerking;
    const QString& txtKeuze = reeks.txtKeuze;
    const QString& txtNiveau = reeks.txtNiveau;
    const QString& txtBovengrens = reeks.txtBovengrens;
    const QString& txtOplossing = reeks.txtOplossing;

    QPushButton* cmdJuist;
    QLineEdit* txtAntwoord;
    QPushButton* cmdStarten;
    QGroupBox* fraMuziek;
    QRadioButton* optMuziek[7];
    QPushButton* cmdMuziekKeuze;
    QGroupBox* fraInstellen3;
    QCheckBox* chkGeluid;
    QGroupBox* fraInstellen5;
    QCheckBox* chkVoorlezen;
    QGroupBox* fraInstellen2;
    QRadioButton* opt1;
    QRadioButton* opt2;
    QRadioButton* opt3;
    QPushButton* cmdInstellen;
    QGroupBox* fraInstellen4;
    QRadioButton* optVrij;
    QRadioButton* optOpMaat;
    QGroupBox* fraInstellen1;
    QRadioButton* opt100;
    QRadioButton* opt1000;
    QTimer* tmrTitel;
    PictureButton* imgSluiten;
    PictureButton* imgInfo;
    PictureButton* imgMuziek2;
    PictureButton* imgHelp;
    PictureButton* imgMuziek;
    PictureButton* imgInstellen;
    PictureButton* imgNogEens;    // the exercise read aloud again (F5)
    QFrame* shp1;
    ClickLabel* img01;
    ClickLabel* lbl2;
    ClickLabel* lblScore;
    ClickLabel* lblMaxScore;
    ClickLabel* lbl1;
    ClickLabel* imgControle;
    ClickLabel* lblVraag3;
    ClickLabel* img02;
    ClickLabel* lblVraag1;
    ClickLabel* lblVraag2;
    QFrame* Line2;
    QFrame* Line1;
    // "Op maat": the feedback in the play area, in place of the message box.
    Terugmelding* terugmelding;
    // The panel's switches, which the boxes show.
    bool Geluiden = true;         // the sounds after an answer
    bool VoorlezenAan = false;    // exercises and messages read aloud

signals:
    void HelpGevraagd();                 // "HELP : Uitleg"
    void HelpSluitenGevraagd();          // a click on the bare window, or the closing
    void InfoGevraagd();                 // "Over TALMIRO"; this screen hides meanwhile
    void MuziekAanUitGevraagd();         // "MUZIEK : aan / uit"
    void MuziekAangeduid(const QString& nummer);   // a tune marked in the choice panel
    void MuziekGekozen();                // the choice panel's "O.K.": play the marked tune
    void SluitenGevraagd();              // "AFSLUITEN", before its question
    void Top10Gevraagd();                // ... answered Yes
    void EindeGevraagd();                // ... answered No: on to the goodbye
    // For reading aloud: a new exercise, or a message as its box opens;
    // and quiet, as the box closes.
    void Voorlezen(const QString& tekst);
    void StilteGevraagd();
    void VoorlezenGekozen(bool aan);     // the panel's "voorlezen ?" switch, or the school's value

public slots:
    void Form_Load();
    void tmrTitel_Timer();
    void cmdStarten_Click();
    void cmdJuist_Click();
    void cmdInstellen_Click();
    void imgInstellen_Click();
    void imgMuziek2_Click();
    void imgHelp_Click();
    void imgInfo_Click();
    void imgSluiten_Click();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool getoond = false;   // shown at least once
    void MaakOefening();
    void ToonOefening();
    void VolgendeOefening();
    void VerbergOefening();
    void ToonNogEens();
    // F5 and the buttons to hear it again: what the screen shows now.
    void NogEens();
    QString WachtschermUitspraak() const;
    // Enter in the answer box of "op maat".
    void EnterInAntwoord(bool herhaald);
    void Form_Click();
    void opt1_Click();
    void opt2_Click();
    void opt3_Click();
    void opt100_Click();
    void opt1000_Click();
    void imgMuziek_Click();
    void optMuziek_Click(int index);
    void cmdMuziekKeuze_Click();
    QString Gegevensmap() const;
    void TekenMerken();
    void TekenBeelden();
    void ToonTerugmelding(const Oordeel& oordeel);
    void NaTerugmelding();
    void ToonUil(int stand);
    // A picture of Beeld, fitted to a place of that size.
    QPixmap Beeld(const QString& naam, const QSize& maat) const;
    // The level options, greyed while "op maat" is chosen.
    void ZetNiveauopties();
    // The panel's controls as the engine and the switches stand.
    void ToonKeuzes();
    void KiesModus(Modus modus);

    Platform& platform;
    int Keuze = 0;                // the answer to the closing question
    bool MuziekkeuzeVast = false; // the school set the sounds or the music
    bool NiveauVast = false;      // the school set the level
    bool GeenStem = false;        // no Dutch voice: reading aloud cannot be switched on
    Getalvalidator* getalvalidator;
    ClickLabel* imgFout;
    ClickLabel* imgGoed;
    // The owl as it stands, pleased and thinking; the last two drawn in the
    // "op maat" mode only.
    QPixmap Uilen[3];
    int Uilstand = 0;
};
