#include "shell/Toepassing.h"

#include "practice/Naamloos.h"
#include "help/frmHelp.h"
#include "platform/platform.h"
#include "platform/qtplatform.h"
#include "toolkit/widgets.h"
#include "practice/Beloningsbeeld.h"
#include "practice/Kindantwoorden.h"
#include "practice/Oefeningbron.h"
#include "practice/Opmaatbron.h"
#include "practice/frmZolvander.h"
#include "progress/Schoolgeschiedenis.h"
#include "progress/Voortgangsgeschiedenis.h"
#include "progress/Voortgangsrecorder.h"
#include "progress/pguri.h"
#include "scores/frmScores1.h"
#include "shell/Eindbewaring.h"
#include "shell/Klaslijst.h"
#include "shell/Spelersnaam.h"
#include "shell/frmEinde.h"
#include "shell/frmGebruik.h"
#include "shell/frmIntro.h"
#include "sound/frmMuziek.h"

#include <QFileInfo>

Toepassing::Toepassing(Platform& platform)
    : platform(platform), oefeningen(std::make_unique<Willekeurig>(platform.random)),
      muziek(platform.player, platform.paths), scorebeheer(platform.paths)
{
}

Toepassing::~Toepassing()
{
    // Whatever is left goes with us; the help first, as the main screen owns it.
    for (QWidget* w : std::initializer_list<QWidget*>{help, intro, hoofd, scores, gebruik, einde, muziekhost})
        delete w;
}

void Toepassing::Start()
{
    intro = new frmIntro();
    Schaal(intro);
    QObject::connect(intro, &frmIntro::OpstartGevraagd, intro, [this] { Opstart(); });
    QObject::connect(intro, &frmIntro::AfsluitenGevraagd, intro, [this] { Beeindig(); });
    // The splash waits three seconds; the main screen and its pictures are
    // made in that time, once the splash is on screen, so the name prompt
    // need not wait for them.
    QObject::connect(intro, &frmIntro::Getoond, intro, [this] {
        if (!hoofd && !Beeindigd) Hoofdscherm();
    }, Qt::QueuedConnection);
    intro->show();
    // Reading aloud set on: the speech service is reached during the splash,
    // on the voice's own thread.
    if (instellingen.oefenen.voorlezen.value_or(false)) spreker.Bereid();
}

void Toepassing::Opstart()
{
    Muziekhost();
    muziek.LaadMuziek();
    muziek.MuziekAanUit();
    muziek.MuziekAanUit();

    if (!hoofd) Hoofdscherm();
    BeginVoortgang();
    // Reading aloud set on here switches it on as the panel's switch does.
    hoofd->NeemInstellingen(instellingen.oefenen);
    showMaximised(hoofd);
    schaal.follow(hoofd);
    hoofd->raise();
    hoofd->activateWindow();

    // Said while the box waits; a closed box stops it, as a message's does.
    spreker.Zeg(QStringLiteral("Vul even je naam in, hoogstens 15 tekens. "
                               "Gebruik in dit scherm de knop Help voor iets meer uitleg bij dit programma."));
    const QString naam = VraagNaam();
    spreker.Stop();
    Gebruiker = Spelersnaam(naam);
    if (geschiedenis) geschiedenis->Vooraf(Gebruiker);
    if (kindantwoorden) kindantwoorden->KiesKind(Gebruiker);
    ToonVerzameling();
    hoofd->ZegWachtscherm();

    if (intro) intro->close();
}

QString Toepassing::VraagNaam()
{
    const QString vraag = QStringLiteral("Vul even je naam in. (maximum 15 tekens a.u.b.)\r\n\r\n"
                                         "Gebruik in dit scherm even de knop 'HELP'\r\n"
                                         "voor iets meer uitleg bij dit programma.");
    const QString titel = QStringLiteral("JE NAAM IS ...");
    // No longer than the score file keeps a name.
    const std::optional<Klaslijst> lijst = LeesKlaslijst();
    if (!lijst) return platform.dialogs.input(vraag, titel, int(MaxNaam));
    for (;;) {
        const QString getypt = platform.dialogs.inputWithChoices(vraag, titel, int(MaxNaam), lijst->Namen());
        // The child on the list is known by its class too, everywhere.
        if (const std::optional<Leerling> kind = lijst->Zoek(getypt)) return kind->Naam();
        if (getypt.isEmpty() || !instellingen.naamUitLijst) return getypt;
        platform.dialogs.message(QStringLiteral("Die naam staat niet op de lijst van de school.\r\n"
                                                "Tik de eerste letters van je naam en kies hem uit de lijst."),
                                 titel, MessageIcon::Information, MessageButtons::Ok);
    }
}

std::optional<Klaslijst> Toepassing::LeesKlaslijst() const
{
    // A list the school named must be there; one beside the scores is looked for.
    const bool ingesteld = !instellingen.klaslijst.isEmpty();
    const QString pad = ingesteld ? instellingen.klaslijst
                                  : (platform.paths.scoreFile().isEmpty()
                                         ? QString()
                                         : QFileInfo(platform.paths.scoreFile()).absolutePath()
                                               + QStringLiteral("/klaslijst.csv"));
    if (pad.isEmpty() || (!ingesteld && !QFileInfo::exists(pad))) return std::nullopt;
    QString fout;
    std::optional<Klaslijst> lijst = Klaslijst::Lees(pad, &fout);
    if (!lijst || lijst->isLeeg()) {
        qWarning("Zolvander: de klaslijst %s wordt niet gebruikt: %s", qUtf8Printable(printable(pad)),
                 qUtf8Printable(printable(lijst ? QStringLiteral("er staat niemand op") : fout)));
        return std::nullopt;
    }
    return lijst;
}

void Toepassing::BeginVoortgang()
{
    // Opens its database at the first answer, not now; with a server, the
    // answers waiting from an earlier run are sent off this thread.
    const QString& opslag = instellingen.voortgang;
    voortgang = std::make_unique<Voortgangsrecorder>(Voortgangsbestand::padVoor(platform.paths.scoreFile(), opslag),
                                                     accountName(), isPgUri(opslag) ? opslag : QString());
    // Answers an earlier run had to park in the player's own folder go back
    // where they belong once that file takes answers again.
    if (!EigenMap.isEmpty()) voortgang->HaalTerugUit(Voortgangsbestand::padBij(scoreFileIn(EigenMap)));
}

frmZolvander* Toepassing::Hoofdscherm()
{
    const auto bronkeuze = [this](Modus modus) -> Oefeningbron& {
        return modus == Modus::OpMaat ? OpMaat() : *oefeningen;
    };
    hoofd = new frmZolvander(platform, bronkeuze, schaal.factor());
    frmZolvander* h = hoofd;
    Schaal(h);
    h->reeks.maakEindoverzicht = [this](const Antwoordrecord& laatste) { return SluitOpMaatAf(laatste); };
    QObject::connect(&h->reeks, &Reeks::Beoordeeld, h, [this](const Antwoordrecord& a) { Beoordeeld(a); });
    QObject::connect(&h->reeks, &Reeks::Hersteld, h, [this](Modus modus) {
        if (modus == Modus::OpMaat) ToonVerzameling();
    });
    QObject::connect(h, &frmZolvander::HelpGevraagd, h, [this] { OpenHelp(); });
    QObject::connect(h, &frmZolvander::HelpSluitenGevraagd, h, [this] { SluitHelp(); });
    QObject::connect(h, &frmZolvander::InfoGevraagd, h, [this] { ToonGebruik(); });
    QObject::connect(h, &frmZolvander::MuziekAanUitGevraagd, h, [this] { muziek.MuziekAanUit(); });
    // The hidden music host keeps the marked tune until "O.K." plays it.
    QObject::connect(h, &frmZolvander::MuziekAangeduid, h,
                     [this](const QString& nummer) { Muziekhost()->txtMuziek = nummer; });
    QObject::connect(h, &frmZolvander::MuziekGekozen, h, [this] { muziek.KiesMuziek(Muziekhost()->txtMuziek); });
    QObject::connect(h, &frmZolvander::SluitenGevraagd, h, [this] {
        spreker.Stop();
        BewaarAlsnog();
    });
    QObject::connect(h, &frmZolvander::Top10Gevraagd, h, [this] { ToonTop10(); });
    QObject::connect(h, &frmZolvander::Voorlezen, h, [this](const QString& tekst) { spreker.Zeg(tekst); });
    QObject::connect(h, &frmZolvander::StilteGevraagd, h, [this] { spreker.Stop(); });
    QObject::connect(h, &frmZolvander::VoorlezenGekozen, h, [this](bool aan) {
        spreker.Zet(aan, instellingen.oefenen.spreeksnelheid.value_or(DefaultSpeechRate));
    });
    spreker.zonderStem = [this] {
        spreker.Zet(false);
        if (hoofd) hoofd->StemOntbreekt(spreker.Reden());
    };
    QObject::connect(h, &frmZolvander::EindeGevraagd, h, [this] {
        ToonEinde();
        if (scores) scores->close();   // it may exist hidden
    });
    return h;
}

void Toepassing::Beoordeeld(Antwoordrecord antwoord)
{
    antwoord.naam = Gebruiker;
    // Kept from the start-up on.
    if (voortgang) {
        voortgang->Bewaar(antwoord);
        // A class file this account may not write: told once, as the score folder is.
        const QString melding = voortgang->Melding();
        if (!melding.isEmpty())
            platform.dialogs.message(melding, QStringLiteral("MAP VOOR DE SCORES"), MessageIcon::Warning,
                                     MessageButtons::Ok);
    }
    if (kindantwoorden) kindantwoorden->Beoordeeld(antwoord);
    if (opmaat) opmaat->Beoordeeld(antwoord);
    if (antwoord.modus == Modus::OpMaat || !antwoord.goed) return;
    // The top-10 window exists from the first right answer on.
    Scorevenster();
    scorebeheer.Inschrijven(Gebruiker, QString::number(antwoord.punten), QString::number(antwoord.niveau));
}

std::optional<Eindoverzicht> Toepassing::SluitOpMaatAf(const Antwoordrecord& laatste)
{
    if (!kindantwoorden) return std::nullopt;   // made as the mode takes effect
    std::optional<Eindoverzicht> overzicht = MaakEindoverzicht(kindantwoorden->Antwoorden());
    if (!overzicht) return std::nullopt;
    // One entry per series, its total, at the level most of its exercises had.
    Scorevenster();
    overzicht->plaats = scorebeheer.InschrijvenReeks(Gebruiker, QString::number(laatste.punten),
                                                     QString::number(overzicht->reeks.niveau));
    return overzicht;
}

void Toepassing::ToonVerzameling()
{
    if (!hoofd || !kindantwoorden || Gebruiker.isEmpty()) return;
    const QVector<Reeksuitslag> reeksen = AfgemaakteReeksen(kindantwoorden->Antwoorden());
    hoofd->ToonVerzameling(Verzameling(reeksen), GoudenLijsten(reeksen));
}

Opmaatbron& Toepassing::OpMaat()
{
    if (!opmaat) {
        // Every answer given here is in the local file, also with a server;
        // the server has the child's answers from the school's other computers.
        const QString lokaal = Voortgangsbestand::padVoor(platform.paths.scoreFile(), instellingen.voortgang);
        if (isPgUri(instellingen.voortgang))
            geschiedenis = std::make_unique<Schoolgeschiedenis>(lokaal, instellingen.voortgang);
        else
            geschiedenis = std::make_unique<Voortgangsgeschiedenis>(lokaal);
        if (!Gebruiker.isEmpty()) geschiedenis->Vooraf(Gebruiker);
        kindantwoorden = std::make_unique<Kindantwoorden>(*geschiedenis);
        kindantwoorden->KiesKind(Gebruiker);
        opmaat = std::make_unique<Opmaatbron>(*kindantwoorden, platform.random);
    }
    return *opmaat;
}

frmMuziek* Toepassing::Muziekhost()
{
    if (!muziekhost) muziekhost = new frmMuziek(muziek, platform.player);
    return muziekhost;
}

frmScores1* Toepassing::Scorevenster()
{
    if (!scores) {
        scores = new frmScores1;
        Schaal(scores);
        QObject::connect(scores, &frmScores1::EindeGevraagd, scores, [this] {
            if (!Beeindigd) ToonEinde();
        });
        QObject::connect(&scorebeheer, &Scorebeheer::RijenGewijzigd, scores, &frmScores1::ToonScores);
        scorebeheer.Bijwerken(scorebeheer.Wachttijd);
    }
    return scores;
}

void Toepassing::BewaarAlsnog(int wachttijd)
{
    if (scorebeheer.AantalOnbewaard() > 0) scorebeheer.Bijwerken(wachttijd);
    if (voortgang) voortgang->BewaarWachtend();
}

void Toepassing::BewaarVoorHetEinde(int wachttijd, bool tonen)
{
    BewaarAlsnog(wachttijd);
    const QString tekst = BewaarRestInEigenMap(scorebeheer, voortgang.get(), platform.paths.scoreFile(), EigenMap);
    if (tekst.isEmpty()) return;
    qWarning("Zolvander: %s", qUtf8Printable(QString(tekst).replace(QLatin1String("\r\n"), QLatin1String(" "))));
    if (tonen)
        platform.dialogs.message(tekst, QStringLiteral("MAP VOOR DE SCORES"), MessageIcon::Warning, MessageButtons::Ok);
}

void Toepassing::OpenHelp()
{
    // Open already, perhaps behind another program: brought to the front.
    if (help) {
        help->raise();
        help->activateWindow();
        return;
    }
    // A tool window of the main screen: kept above it, never above other programs.
    // "Op maat" has a help text of its own; the free mode keeps the game's.
    help = new frmHelp(platform.paths, hoofd,
                       hoofd && hoofd->reeks.modus() == Modus::OpMaat ? Layout::HelpFileOpMaat : Layout::HelpFile);
    Schaal(help);
    help->show();
}

void Toepassing::SluitHelp()
{
    if (help) help->close();
}

void Toepassing::ToonTop10()
{
    frmScores1* venster = Scorevenster();
    venster->show();
    venster->raise();
}

void Toepassing::ToonEinde()
{
    spreker.Stop();
    BewaarVoorHetEinde(scorebeheer.Wachttijd, true);
    if (!einde) {
        einde = new frmEinde(platform, Gebruiker, schaal.factor());
        Schaal(einde);
        QObject::connect(einde, &frmEinde::AfscheidGedaan, einde, [this] { Beeindig(); });
    }
    showMaximised(einde);
    einde->raise();
}

void Toepassing::ToonGebruik()
{
    gebruik = new frmGebruik(platform);
    Schaal(gebruik);
    // The hidden main screen comes back as it was.
    QObject::connect(gebruik, &frmGebruik::Gesloten, gebruik, [this] {
        if (!Beeindigd && hoofd) showMaximised(hoofd);
    });
    if (!instellingen.links) gebruik->VerbergLinks();
    showMaximised(gebruik);
}

void Toepassing::Schaal(QWidget* scherm)
{
    ScaledLayout* opmaak = ScaledLayout::of(scherm);
    if (!opmaak) return;
    opmaak->apply(schaal.factor());
    QObject::connect(&schaal, &GameScale::changed, opmaak, &ScaledLayout::apply);
}

void Toepassing::Beeindig()
{
    // The goodbye timer, a close of the goodbye screen and a signal may all
    // ask for it; the first one ends the program.
    if (Beeindigd) return;
    Beeindigd = true;
    spreker.Stop();
    // Closed now, the main screen asks no closing question.
    if (hoofd) hoofd->Afgesloten = true;
    // The last chance for scores that are still unsaved; a little longer
    // than during the game, as nobody waits for an answer now.
    BewaarVoorHetEinde(3000, false);
    platform.end.endNow();
}
