// The whole journey through the program with scripted dialogs: splash and
// name, help, the maker's page, the closing question, top 10 and goodbye.
#include "help/frmHelp.h"
#include "spel.h"
#include "toolkit/widgets.h"
#include "scores/frmScores1.h"
#include "shell/frmEinde.h"
#include "practice/Terugmelding.h"
#include "shell/frmGebruik.h"
#include "shell/frmIntro.h"
#include "shell/Voorlezers.h"
#include "sound/frmMuziek.h"

#include <QAccessible>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>
#include <QtTest>

namespace {
void verwerkVerwijderingen()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
}

class TestReis : public QObject, Spelopzet {
    Q_OBJECT

    QTemporaryDir map;

    // Splash, its tick and the name prompt answered with `naam`.
    void opstart(const QString& naam)
    {
        if (!naam.isNull()) sp->dialogs.inputs.enqueue(naam);
        app->Start();
        QVERIFY(app->intro && app->intro->isVisible());
        QCOMPARE(app->intro->Timer1->interval(), 3000);
        app->intro->Timer1_Timer();
        verwerkVerwijderingen();
    }

    // Starts a series, answers its first sum right and gives the score file
    // that this wrote.
    QByteArray eersteJuisteInTop10()
    {
        frmZolvander* hoofd = app->hoofd;
        hoofd->cmdStarten_Click();
        hoofd->txtAntwoord->setText(hoofd->txtOplossing);
        hoofd->cmdJuist_Click();
        QFile bestand(sp->paths.scoreFile());
        return bestand.open(QIODevice::ReadOnly) ? bestand.readAll() : QByteArray();
    }

private slots:
    void init()
    {
        QDir(map.path()).removeRecursively();
        QDir().mkpath(map.filePath("Data"));
        Diensten(map.path()).paths.current = map.path();
        Maak();
    }
    void cleanup()
    {
        app.reset();
        verwerkVerwijderingen();
        sp.reset();
    }

    void opstartEnNaam()
    {
        bool hoofdZichtbaarBijVraag = false;
        sp->dialogs.onInput = [&] { hoofdZichtbaarBijVraag = app->hoofd && app->hoofd->isVisible(); };
        opstart("Lotte");
        QVERIFY(hoofdZichtbaarBijVraag);
        QCOMPARE(app->Gebruiker, QString("Lotte"));
        QCOMPARE(sp->dialogs.promptTitles, QStringList{"JE NAAM IS ..."});
        QCOMPARE(sp->dialogs.prompts.first(),
                 QString("Vul even je naam in. (maximum 15 tekens a.u.b.)\r\n\r\n"
                         "Gebruik in dit scherm even de knop 'HELP'\r\nvoor iets meer uitleg bij dit programma."));
        QVERIFY(!app->intro);   // the splash is gone
        QVERIFY(app->muziekhost && !app->muziekhost->isVisible());
        // The host's load handler and the start-up step each play, stop and play.
        const QString tune = "FileName=" + map.filePath("Geluid/cooleys.mid");
        QCOMPARE(sp->player.log, QStringList({"PlayCount=20", tune, "Play", "Stop", "Play", tune, "Play", "Stop", "Play"}));
        QCOMPARE(sp->player.state, int(MediaPlayer::Playing));
    }

    void naamZoalsGetypt_data()
    {
        QTest::addColumn<QString>("antwoord");
        QTest::addColumn<QString>("naam");
        QTest::newRow("cancel") << QString() << "vriendje";
        QTest::newRow("empty") << "" << "vriendje";
        QTest::newRow("20 characters") << "Maximiliaan-Jozefien" << "Maximiliaan-Jozefien";
        // Blanks around a name are no part of it; blanks alone are no name.
        QTest::newRow("spaces only") << "   " << "vriendje";
        QTest::newRow("blank before") << " Deler" << "Deler";
        QTest::newRow("blank after") << "Deler " << "Deler";
        QTest::newRow("tab and no-break space") << QString::fromUtf8("\tDeler\u00a0") << "Deler";
        QTest::newRow("blank inside stays") << " Anne Fleur  " << "Anne Fleur";
    }
    void naamZoalsGetypt()
    {
        QFETCH(QString, antwoord);
        QFETCH(QString, naam);
        // The start-up step runs once, however long the prompt stays open:
        // the splash's timer no longer runs while it is open.
        bool timerLoopt = true;
        sp->dialogs.onInput = [&] { timerLoopt = app->intro && app->intro->Timer1->isActive(); };
        opstart(antwoord);
        QCOMPARE(app->Gebruiker, naam);
        QVERIFY(!timerLoopt);
        QCOMPARE(sp->dialogs.prompts.size(), 1);
    }

    void helpEenKeerEnSluitenMetKlik()
    {
        opstart("Lotte");
        frmZolvander* hoofd = app->hoofd;
        hoofd->imgHelp_Click();
        QPointer<frmHelp> help = app->help;
        QVERIFY(help && help->isVisible());
        // The main screen's own tool window: the window manager keeps it above.
        QCOMPARE(help->parentWidget(), hoofd);
        // Asked again while it is open: the same window, brought to the front.
        QApplication::setActiveWindow(hoofd);
        hoofd->imgHelp_Click();
        QCOMPARE(app->help.data(), help.data());
        QTRY_COMPARE(QApplication::activeWindow(), help.data());
        const QWidgetList vensters = QApplication::topLevelWidgets();
        QCOMPARE(std::count_if(vensters.begin(), vensters.end(), [](QWidget* w) { return qobject_cast<frmHelp*>(w); }), 1);
        // A click on a label is the label's; one on the bare surface closes help.
        QTest::mouseClick(hoofd->imgControle, Qt::LeftButton);
        QTest::mouseClick(hoofd->lblScore, Qt::LeftButton);
        QVERIFY(help && help->isVisible());
        QTest::mouseClick(hoofd, Qt::LeftButton, {}, QPoint(1000, 700));
        verwerkVerwijderingen();
        QVERIFY(!help);
        QTest::mouseClick(hoofd, Qt::LeftButton, {}, QPoint(1000, 700));   // nothing to close
        QVERIFY(hoofd->isVisible());
    }

    void overeenkomstEnTerug()
    {
        opstart("Lotte");
        frmZolvander* hoofd = app->hoofd;
        hoofd->cmdStarten_Click();
        hoofd->txtAntwoord->setText(hoofd->txtOplossing);
        hoofd->cmdJuist_Click();
        const QString vraag = hoofd->lblVraag1->text();
        for (int keer = 0; keer < 2; ++keer) {
            hoofd->imgInfo_Click();
            QPointer<frmGebruik> pagina = app->gebruik;
            QVERIFY(pagina && pagina->isVisible());
            QVERIFY(!hoofd->isVisible());
            QCOMPARE(pagina->windowTitle(), QString("   TALMIRO - Uw partner in educatieve software"));
            QVERIFY(pagina->Text2->isReadOnly());
            QVERIFY(pagina->Text2->toPlainText().size() > 4000);
            QCOMPARE(pagina->Text2->verticalScrollBar()->value(), 0);
            QCOMPARE(pagina->lblMail->cursor().shape(), Qt::PointingHandCursor);
            QCOMPARE(pagina->lblURL->cursor().shape(), Qt::PointingHandCursor);
            QCOMPARE(pagina->lblEmail->cursor().shape(), Qt::ArrowCursor);
            QCOMPARE(pagina->lblWebsite->cursor().shape(), Qt::ArrowCursor);

            sp->links.opened.clear();
            QTest::mouseClick(pagina->lblMail, Qt::LeftButton);
            QTest::mouseClick(pagina->lblURL, Qt::LeftButton);
            QCOMPARE(sp->links.opened.size(), 2);
            const QUrl mail = sp->links.opened[0];
            QCOMPARE(mail.scheme(), QString("mailto"));
            QCOMPARE(mail.path(), frmGebruik::Mailadres());
            QCOMPARE(QUrlQuery(mail).queryItemValue("subject", QUrl::FullyDecoded),
                     QString("Een bedenking, een vraagje, ... voor TALMIRO."));
            QCOMPARE(sp->links.opened[1], QUrl(frmGebruik::Webadres()));
            QVERIFY(pagina->isVisible());

            // Alt+A is the button's access key.
            QApplication::setActiveWindow(pagina);
            QTest::keyClick(pagina, Qt::Key_A, Qt::AltModifier);
            verwerkVerwijderingen();
            QVERIFY(!pagina);
            QVERIFY(hoofd->isVisible());
            QCOMPARE(hoofd->lblVraag1->text(), vraag);
            QCOMPARE(hoofd->Oefening, 2);
            QCOMPARE(hoofd->Punten, 1);
        }
    }

    void afsluitenMetJa()
    {
        opstart("Lotte");
        app->hoofd->imgHelp_Click();
        QPointer<frmHelp> help = app->help;
        QPointer<frmZolvander> hoofd = app->hoofd;
        sp->dialogs.answers.enqueue(AnswerYes);
        hoofd->imgSluiten_Click();
        const ShownMessage& vraag = sp->dialogs.messages.last();
        QCOMPARE(vraag.text, QString("Wil je de 10 hoogste scores zien ?"));
        QCOMPARE(vraag.title, QString("EINDE VAN 'GOLMUNT'."));
        QCOMPARE(vraag.buttons, MessageButtons::YesNo);
        verwerkVerwijderingen();
        QVERIFY(!help && !hoofd);
        QPointer<frmScores1> scores = app->scores;
        QVERIFY(scores && scores->isVisible());
        QVERIFY(!app->einde);
        QCOMPARE(scores->lstScores->count(), 10);   // no score file: ten empty places

        QElapsedTimer klok;
        klok.start();
        QTest::mouseClick(scores->cmdSluiten, Qt::LeftButton);
        verwerkVerwijderingen();
        QVERIFY(!scores);
        QVERIFY(app->einde && app->einde->isVisible());
        QCOMPARE(app->einde->lblNaam->text(), QString("Lotte"));
        QCOMPARE(sp->end.ends, 0);
        // Its timer never fires early, and the clock started before it, so the
        // lower bound holds on any machine; the upper one only bounds a hang.
        QTRY_COMPARE_WITH_TIMEOUT(sp->end.ends, 1, 20000);
        QVERIFY2(klok.elapsed() >= 3500, qPrintable(QString::number(klok.elapsed())));
    }

    void afsluitenMetNee()
    {
        opstart(QString());
        frmZolvander* hoofd = app->hoofd;
        // A right answer made the top-10 window, hidden.
        hoofd->cmdStarten_Click();
        hoofd->txtAntwoord->setText(hoofd->txtOplossing);
        hoofd->cmdJuist_Click();
        QPointer<frmScores1> scores = app->scores;
        QVERIFY(scores && !scores->isVisible());
        sp->dialogs.answers.enqueue(AnswerNo);
        hoofd->imgSluiten_Click();
        verwerkVerwijderingen();
        QVERIFY(!scores && !app->hoofd);
        QVERIFY(app->einde && app->einde->isVisible());
        QCOMPARE(app->einde->lblNaam->text(), QString("vriendje"));
        QCOMPARE(app->einde->Timer1->interval(), 3500);
        QVERIFY(app->einde->Timer1->isActive());
    }

    // A blank typed around the name makes no other child in the top 10.
    void naamZonderBlankenInTop10()
    {
        opstart(" Deler ");
        const QByteArray inhoud = eersteJuisteInTop10();
        QVERIFY2(inhoud.startsWith("\"Deler\",1,1\r\n"), inhoud.constData());
    }

    // The score file keeps the code page's nearest letters; the goodbye
    // screen still says the name as it was typed.
    void naamBuitenCodetabel()
    {
        const QString naam = QString::fromUtf8("Łukasz");
        opstart(naam);
        frmZolvander* hoofd = app->hoofd;
        const QByteArray inhoud = eersteJuisteInTop10();
        QVERIFY2(inhoud.startsWith("\"Lukasz\",1,1\r\n"), inhoud.constData());
        sp->dialogs.answers.enqueue(AnswerNo);
        hoofd->imgSluiten_Click();
        verwerkVerwijderingen();
        QVERIFY(app->einde && app->einde->isVisible());
        QCOMPARE(app->einde->lblNaam->text(), naam);
    }

    // A window manager closes any window (title bar, Alt+F4) with the same
    // close event as close(); every window must lead somewhere from there.
    void sluitenVanBuiten_data()
    {
        QTest::addColumn<QString>("venster");
        QTest::addColumn<int>("antwoord");       // to the closing question, if asked
        QTest::addColumn<bool>("vraag");         // the closing question was asked
        QTest::addColumn<QString>("daarna");     // the window shown afterwards
        QTest::addColumn<int>("einden");
        QTest::newRow("main screen, No") << "hoofd" << AnswerNo << true << "einde" << 0;
        QTest::newRow("main screen, Yes") << "hoofd" << AnswerYes << true << "scores" << 0;
        QTest::newRow("top 10") << "scores" << AnswerYes << true << "einde" << 0;
        QTest::newRow("goodbye screen") << "einde" << AnswerNo << true << "" << 1;
        QTest::newRow("splash before the name") << "intro" << 0 << false << "" << 1;
        QTest::newRow("maker's page") << "gebruik" << 0 << false << "hoofd" << 0;
        QTest::newRow("help window") << "help" << 0 << false << "hoofd" << 0;
    }
    void sluitenVanBuiten()
    {
        QFETCH(QString, venster);
        QFETCH(int, antwoord);
        QFETCH(bool, vraag);
        QFETCH(QString, daarna);
        QFETCH(int, einden);

        QWidget* dicht = nullptr;
        QString oefening;
        if (venster == "intro") {
            app->Start();
            dicht = app->intro;
        } else {
            opstart("Lotte");
            app->hoofd->cmdStarten_Click();
            oefening = app->hoofd->lblVraag1->text();
            if (antwoord) sp->dialogs.answers.enqueue(antwoord);
            if (venster == "hoofd") dicht = app->hoofd;
            if (venster == "scores" || venster == "einde") {
                app->hoofd->imgSluiten_Click();
                verwerkVerwijderingen();
                dicht = venster == "scores" ? static_cast<QWidget*>(app->scores) : app->einde;
            }
            if (venster == "gebruik") {
                app->hoofd->imgInfo_Click();
                dicht = app->gebruik;
            }
            if (venster == "help") {
                app->OpenHelp();
                dicht = app->help;
            }
        }
        QVERIFY(dicht && dicht->isVisible());
        QPointer<QWidget> weg = dicht;
        dicht->close();
        verwerkVerwijderingen();

        QVERIFY(!weg);
        const bool gevraagd = std::any_of(sp->dialogs.messages.begin(), sp->dialogs.messages.end(),
                                          [](const ShownMessage& m) { return m.title == "EINDE VAN 'GOLMUNT'."; });
        QCOMPARE(gevraagd, vraag);
        QCOMPARE(sp->end.ends, einden);
        const QMap<QString, QWidget*> vensters{{"hoofd", app->hoofd}, {"scores", app->scores}, {"einde", app->einde}};
        for (auto [naam, w] : vensters.asKeyValueRange())
            QCOMPARE(w && w->isVisible(), naam == daarna);
        // Back on the main screen, the series stands where it was.
        if (daarna == "hoofd") QCOMPARE(app->hoofd->lblVraag1->text(), oefening);
        if (venster == "intro") QVERIFY(sp->dialogs.prompts.isEmpty());
    }

    // "Op maat" opens a help text of its own; the free mode keeps the game's.
    void helpVanDeModus_data()
    {
        QTest::addColumn<bool>("opMaat");
        QTest::addColumn<QString>("kop");
        QTest::newRow("vrij") << false << "UITLEG VRIJ";
        QTest::newRow("op maat") << true << "UITLEG OP MAAT";
    }
    void helpVanDeModus()
    {
        QFETCH(bool, opMaat);
        QFETCH(QString, kop);
        for (const auto& [naam, tekst] : {std::pair{"Data/Help.txt", "UITLEG VRIJ\r\n"},
                                          std::pair{"Data/HelpOpMaat.txt", "UITLEG OP MAAT\r\n"}}) {
            QFile f(map.filePath(naam));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(tekst);
        }
        opstart("Lotte");
        if (opMaat) {
            app->hoofd->optOpMaat->click();
            app->hoofd->cmdInstellen_Click();
        }
        app->OpenHelp();
        QVERIFY(app->help);
        QTRY_VERIFY(!app->help->scroller().regels().isEmpty());
        QCOMPARE(app->help->scroller().regels().first(), kop);
    }

    // The agreement page is no dead end for the keyboard: it opens on its
    // button, Enter anywhere on it goes back as the button does, and so
    // does Escape.
    void overeenkomstMetToetsen_data()
    {
        QTest::addColumn<int>("toets");
        QTest::addColumn<bool>("inDeTekst");   // the focus moved into the text first
        QTest::newRow("Return on the button") << int(Qt::Key_Return) << false;
        QTest::newRow("Enter in the text") << int(Qt::Key_Enter) << true;
        QTest::newRow("Return in the text") << int(Qt::Key_Return) << true;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
        QTest::newRow("Escape in the text") << int(Qt::Key_Escape) << true;
    }
    void overeenkomstMetToetsen()
    {
        QFETCH(int, toets);
        QFETCH(bool, inDeTekst);
        opstart("Lotte");
        frmZolvander* hoofd = app->hoofd;
        hoofd->imgInfo_Click();
        QPointer<frmGebruik> pagina = app->gebruik;
        QApplication::setActiveWindow(pagina);
        QCOMPARE(pagina->focusWidget(), pagina->cmdSluit);
        if (inDeTekst) pagina->Text2->setFocus();
        QTest::keyClick(pagina->focusWidget(), Qt::Key(toets));
        verwerkVerwijderingen();
        QVERIFY(!pagina);
        QVERIFY(hoofd->isVisible());
    }

    // When a series ends, in either mode, the focus is on "Starten": Enter
    // starts the next series, never the agreement page.
    void focusOpStartenNaEenReeks_data()
    {
        QTest::addColumn<bool>("opMaat");
        QTest::newRow("vrij") << false;
        QTest::newRow("op maat") << true;
    }
    void focusOpStartenNaEenReeks()
    {
        QFETCH(bool, opMaat);
        // Varied draws (xorshift32), so the chooser's kinds find their numbers.
        quint32 x = 2463534242u;
        for (int i = 0; i < 200000; ++i) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            sp->random.values.enqueue(float(x >> 8) / 16777216.0f);
        }
        opstart("Lotte");
        frmZolvander* hoofd = app->hoofd;
        if (opMaat) {
            hoofd->optOpMaat->click();
            hoofd->cmdInstellen_Click();
        }
        hoofd->cmdStarten_Click();
        for (int i = 0; i < hoofd->reeks.Aantal; ++i) {
            hoofd->txtAntwoord->setText(hoofd->txtOplossing);
            hoofd->cmdJuist_Click();
            if (opMaat) hoofd->terugmelding->cmdVerder->click();
        }
        QVERIFY(!hoofd->cmdStarten->isHidden());
        QCOMPARE(hoofd->focusWidget(), hoofd->cmdStarten);
        QApplication::setActiveWindow(hoofd);
        QTest::keyClick(hoofd->focusWidget(), Qt::Key_Return);
        verwerkVerwijderingen();
        QVERIFY(!app->gebruik);
        QCOMPARE(hoofd->Oefening, 1);
    }

    // Return and Enter press a focused button once, as the space bar does.
    void enterOpKnop_data()
    {
        QTest::addColumn<QString>("knop");
        QTest::addColumn<int>("toets");
        for (const char* knop : {"Juist ?", "Starten", "settings Sluiten", "O.K.", "help Sluiten",
                                 "maker's page", "top 10 Sluiten"}) {
            QTest::addRow("%s, Return", knop) << knop << int(Qt::Key_Return);
            QTest::addRow("%s, Enter", knop) << knop << int(Qt::Key_Enter);
        }
    }
    void enterOpKnop()
    {
        QFETCH(QString, knop);
        QFETCH(int, toets);
        opstart("Lotte");
        frmZolvander* hoofd = app->hoofd;
        QAbstractButton* b = nullptr;
        if (knop == "Juist ?") {
            hoofd->cmdStarten_Click();
            hoofd->txtAntwoord->setText(hoofd->txtOplossing);
            b = hoofd->cmdJuist;
        }
        if (knop == "Starten") b = hoofd->cmdStarten;
        if (knop == "settings Sluiten") {
            hoofd->imgInstellen_Click();
            b = hoofd->cmdInstellen;
        }
        if (knop == "O.K.") {
            hoofd->imgMuziek2_Click();
            b = hoofd->cmdMuziekKeuze;
        }
        if (knop == "help Sluiten") {
            app->OpenHelp();
            app->help->cmdEinde()->show();
            b = app->help->cmdEinde();
        }
        if (knop == "maker's page") {
            hoofd->imgInfo_Click();
            b = app->gebruik->cmdSluit;
        }
        if (knop == "top 10 Sluiten") {
            app->Scorevenster()->show();
            b = app->scores->cmdSluiten;
        }
        QVERIFY(b && b->isVisible() && b->isEnabled());
        QSignalSpy kliks(b, &QAbstractButton::clicked);
        b->setFocus();
        QTest::keyClick(b, Qt::Key(toets));
        QCOMPARE(kliks.size(), 1);
    }

    // The splash is one painted surface: a screen reader is told its texts,
    // and each is drawn in its colour inside its box.
    void splashTeksten()
    {
        InstalleerVoorlezers();
        frmIntro splash;
        splash.setAttribute(Qt::WA_DeleteOnClose, false);
        QCOMPARE(splash.size(), QSize(505, 359));
        QAccessibleInterface* voorlezer = QAccessible::queryAccessibleInterface(&splash);
        QVERIFY(voorlezer);
        QCOMPARE(voorlezer->text(QAccessible::Name), QString("Zolvander"));
        const QString rest = voorlezer->text(QAccessible::Description);
        for (const char* tekst : {"Versie 1.0", "\"INFO TALMIRO\" VOOR MEER UITLEG.", "Met dank aan : All Internet Community - ..."})
            QVERIFY2(rest.contains(tekst), tekst);

        const QImage beeld = splash.grab().toImage();
        for (const frmIntro::Tekst& t : frmIntro::Teksten()) {
            const QRect vak = frmIntro::Plaats(t.plaats, 1);
            int inKleur = 0;
            for (int y = vak.top(); y <= vak.bottom(); ++y)
                for (int x = vak.left(); x <= vak.right(); ++x) inKleur += beeld.pixelColor(x, y) == t.kleur;
            QVERIFY2(inKleur > 20, qPrintable(t.tekst));
        }
    }

    // Ending asked for twice (the timer and a close, or a signal) ends once.
    void eenEinde()
    {
        opstart("Lotte");
        sp->dialogs.answers.enqueue(AnswerNo);
        app->hoofd->imgSluiten_Click();
        app->einde->Timer1_Timer();
        app->einde->close();
        app->Beeindig();
        QCOMPARE(sp->end.ends, 1);
    }
};

QTEST_MAIN(TestReis)
#include "test_reis.moc"
