// The main screen as a screen reader and a keyboard meet it: roles, names and
// states through QAccessible, the press action of the toolbar buttons, the
// Tab order, Enter and Space on a focused button, and the announcement of a
// new sum.
//
// A screen reader hears the program's accessibility events through a bridge
// plugin; a small one built into this test hears them the same way.
#define QT_STATICPLUGIN
#include "help/frmHelp.h"
#include "spel.h"
#include "toolkit/widgets.h"
#include "practice/Terugmelding.h"
#include "shell/Voorlezers.h"
#include "shell/frmGebruik.h"

#include <QAccessible>
#include <QAccessibleBridgePlugin>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Shorthand for the interface that Qt's accessibility gives a screen reader for this object.
QAccessibleInterface* ai(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// Dereferences the interface directly, so it is only called on objects that have one.
QString naam(QObject* object)
{
    return ai(object)->text(QAccessible::Name);
}

// The widgets that the interface names as labels of `object`.
QList<QObject*> labels(QObject* object)
{
    // Each Label relation is a pair of the related interface and the relation kind; the object
    // behind the interface is what gets collected.
    QList<QObject*> result;
    for (const auto& relatie : ai(object)->relations(QAccessible::Label)) result << relatie.first->object();
    return result;
}

// Accessibility events, as a screen reader gets them.
QList<QPair<QObject*, QAccessible::Event>> gebeurtenissen;

// Ignores the root object and records each event's object and type in the shared gebeurtenissen
// list, which init and the tests clear.
class Brug : public QAccessibleBridge {
public:
    void setRootObject(QAccessibleInterface*) override {}
    // Only the object and the type are kept; the event itself is not stored.
    void notifyAccessibilityUpdate(QAccessibleEvent* event) override
    {
        gebeurtenissen.append({event->object(), event->type()});
    }
};

} // namespace

// A bridge factory that Qt's accessibility loads like an installed one, so every event reaches
// Brug without a separate plugin file.
class Luisteraar : public QAccessibleBridgePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QAccessibleBridgeFactoryInterface_iid FILE "data/luisteraar.json")
public:
    // Hands out a new Brug whatever key is asked for.
    QAccessibleBridge* create(const QString&) override { return new Brug; }
};
// Registers the static plugin; together with QT_STATICPLUGIN at the top, this makes it known
// without a plugin directory.
Q_IMPORT_PLUGIN(Luisteraar)

class TestToegankelijkheid : public QObject, Spelopzet {
    Q_OBJECT

    QTemporaryDir scores;   // a right answer goes into the top 10

    // Turns the names used in the data rows into widgets of the current main screen.
    QWidget* lid(const QString& naam)
    {
        // Built on each call because init makes a new screen for every test function, so pointers
        // from an earlier test would be stale.
        const QHash<QString, QWidget*> leden{
            {"imgInfo", f->imgInfo},         {"imgMuziek", f->imgMuziek},   {"imgMuziek2", f->imgMuziek2},
            {"imgHelp", f->imgHelp},         {"imgInstellen", f->imgInstellen}, {"imgSluiten", f->imgSluiten},
            {"cmdStarten", f->cmdStarten},   {"cmdJuist", f->cmdJuist},     {"txtAntwoord", f->txtAntwoord},
            {"lblVraag1", f->lblVraag1},     {"lblScore", f->lblScore},     {"lblMaxScore", f->lblMaxScore},
            {"img01", f->img01},             {"img02", f->img02},           {"shp1", f->shp1},
            {"Line1", f->Line1},             {"Line2", f->Line2},           {"opt100", f->opt100},
            {"opt1000", f->opt1000},         {"chkGeluid", f->chkGeluid},   {"opt1", f->opt1},
            {"opt2", f->opt2},               {"opt3", f->opt3},             {"optMuziek0", f->optMuziek[0]},
            {"optMuziek6", f->optMuziek[6]}, {"cmdInstellen", f->cmdInstellen}, {"optVrij", f->optVrij},
            {"optOpMaat", f->optOpMaat},     {"chkVoorlezen", f->chkVoorlezen}};
        // An unknown name gives a null pointer, which later checks such as QVERIFY(i) turn into a
        // failure.
        return leden.value(naam);
    }

    // A lost focus shows up as "(none)" in the compared list instead of crashing on a null widget.
    QString focusNaam() const
    {
        QWidget* w = QApplication::focusWidget();
        return w ? naam(w) : QStringLiteral("(none)");
    }

private slots:
    void initTestCase() { InstalleerVoorlezers(); }
    // Every test starts from fresh services, a player named Lotte, the main screen, and an empty
    // event list.
    void init()
    {
        // The score file lies in the temporary directory, so a right answer written to the top 10
        // stays there.
        Diensten(QStringLiteral(ZOLVANDER_BUILD_DIR), scores.filePath(QStringLiteral("scores1.dat")));
        Maak(QStringLiteral("Lotte"));
        QVERIFY(Hoofdscherm());
        // Drops the events from building the screen, so a test sees only what it causes itself.
        gebeurtenissen.clear();
    }
    void cleanup() { Weg(); }

    // Role, name and state of each control, at rest or during a series.
    void bedieningen_data()
    {
        // Columns: the widget name passed to lid, whether a series is started first, the expected
        // role as an int, the name, and whether it takes the focus.
        QTest::addColumn<QString>("bediening");
        QTest::addColumn<bool>("reeks");
        QTest::addColumn<int>("rol");
        QTest::addColumn<QString>("naam");
        QTest::addColumn<bool>("focusbaar");

        const int knop = QAccessible::PushButton;
        QTest::newRow("imgInfo") << "imgInfo" << false << knop << "Over TALMIRO" << true;
        QTest::newRow("imgMuziek") << "imgMuziek" << false << knop << "MUZIEK : aan / uit" << true;
        QTest::newRow("imgMuziek2") << "imgMuziek2" << false << knop << "ACHTERGRONDMUZIEK : maak je keuze" << true;
        QTest::newRow("imgHelp") << "imgHelp" << false << knop << "HELP : Uitleg" << true;
        QTest::newRow("imgInstellen") << "imgInstellen" << false << knop << "INSTELLINGEN" << true;
        // AFSLUITEN is checked during a series, where it must stay enabled and named.
        QTest::newRow("imgSluiten") << "imgSluiten" << true << knop << "AFSLUITEN" << true;
        QTest::newRow("cmdStarten") << "cmdStarten" << false << knop << "Starten" << true;
        QTest::newRow("cmdJuist") << "cmdJuist" << true << knop << "Juist ?" << true;
        // The answer box is only checked in a series, after Starten has been pressed.
        QTest::newRow("answer box") << "txtAntwoord" << true << int(QAccessible::EditableText)
                                    << "Tik je antwoord in :" << true;
        // The decoration passes as blank space: nothing to read, nothing to reach.
        const int leeg = QAccessible::Whitespace;
        // Decoration must have the Whitespace role, an empty name and no focus.
        for (const char* sier : {"img01", "img02", "shp1", "Line1", "Line2"})
            QTest::newRow(sier) << sier << false << leeg << "" << false;
    }
    void bedieningen()
    {
        QFETCH(QString, bediening);
        QFETCH(bool, reeks);
        QFETCH(int, rol);
        QFETCH(QString, naam);
        QFETCH(bool, focusbaar);
        // A series starts with a click on Starten; rows with reeks true check the controls shown
        // only then.
        if (reeks) f->cmdStarten->click();
        QWidget* w = lid(bediening);
        QAccessibleInterface* i = ai(w);
        QVERIFY(i);
        QCOMPARE(int(i->role()), rol);
        QCOMPARE(i->text(QAccessible::Name), naam);
        QCOMPARE(bool(i->state().focusable), focusbaar);
        // No control in the table may report itself as disabled, at rest or during a series.
        QCOMPARE(bool(i->state().disabled), false);
    }

    // Opens the music panel through the accessible press action; while the panel is open the
    // button reads as disabled, and confirming the choice enables it again.
    void muziekknopUitTerwijlPaneelOpen()
    {
        QAccessibleInterface* knop = ai(f->imgMuziek2);
        knop->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // Waits until the panel is shown before the state is read.
        QTRY_VERIFY(f->fraMuziek->isVisible());
        QVERIFY(knop->state().disabled);
        f->cmdMuziekKeuze->click();
        QVERIFY(!knop->state().disabled);
    }

    // The press action of a toolbar button runs its click handler.
    void drukActie_data()
    {
        QTest::addColumn<QString>("knop");
        for (const char* k : {"imgInfo", "imgMuziek", "imgMuziek2", "imgHelp", "imgInstellen", "imgSluiten"})
            QTest::newRow(k) << k;
    }
    // The message and player counts are taken before the press, so each check sees only what this
    // press added.
    void drukActie()
    {
        QFETCH(QString, knop);
        QAccessibleActionInterface* acties = ai(lid(knop))->actionInterface();
        QVERIFY(acties);
        QVERIFY(acties->actionNames().contains(QAccessibleActionInterface::pressAction()));
        const int berichten = sp->dialogs.messages.size();
        const int speler = sp->player.log.size();
        acties->doAction(QAccessibleActionInterface::pressAction());
        // Info opens the usage window and hides the main screen.
        if (knop == "imgInfo") QTRY_VERIFY(app->gebruik && !f->isVisible());
        // The music button must add exactly one "Play" to the player log.
        if (knop == "imgMuziek") QTRY_COMPARE(sp->player.log.mid(speler), QStringList{"Play"});
        if (knop == "imgMuziek2") QTRY_VERIFY(f->fraMuziek->isVisible());
        if (knop == "imgHelp") QTRY_VERIFY(app->help);
        if (knop == "imgInstellen") QTRY_VERIFY(f->fraInstellen1->isVisible() && f->fraInstellen3->isVisible());
        // AFSLUITEN must add exactly one message, the question about the top scores.
        if (knop == "imgSluiten") {
            QTRY_COMPARE(sp->dialogs.messages.size(), berichten + 1);
            QCOMPARE(sp->dialogs.messages.last().text, QString("Wil je de 10 hoogste scores zien ?"));
        }
    }

    // Tab from "Starten" or from the answer box reaches the toolbar, left to right.
    void tabVolgorde_data()
    {
        // namen lists the focus names in order: the first before any Tab, then one after each Tab.
        QTest::addColumn<bool>("reeks");
        QTest::addColumn<bool>("voorlezen");
        QTest::addColumn<QStringList>("namen");
        const QStringList werkbalk{"Over TALMIRO",  "MUZIEK : aan / uit", "ACHTERGRONDMUZIEK : maak je keuze",
                                   "HELP : Uitleg", "INSTELLINGEN",       "AFSLUITEN"};
        // At rest the focus starts on Starten, and six Tabs run through the toolbar.
        QTest::newRow("at rest") << false << false << QStringList{"Starten"} + werkbalk;
        QTest::newRow("in a series") << true << false << QStringList{"Tik je antwoord in :", "Juist ?"} + werkbalk;
        // With reading aloud on, the repeat button comes between "Juist ?" and the toolbar.
        QTest::newRow("read aloud") << true << true
                                    << QStringList{"Tik je antwoord in :", "Juist ?", "Nog eens voorlezen (F5)"} + werkbalk;
    }
    void tabVolgorde()
    {
        QFETCH(bool, reeks);
        QFETCH(bool, voorlezen);
        QFETCH(QStringList, namen);
        if (voorlezen) {
            // The speech comes from a scripted voice before reading aloud is switched on, so the
            // test needs no real speech.
            app->spreker.maakStem = [] { return std::make_unique<ScriptedSpeech>(); };
            f->chkVoorlezen->click();
        }
        // The series is started from the keyboard, with Space on Starten.
        if (reeks) QTest::keyClick(f->cmdStarten, Qt::Key_Space);
        // namen.size() - 1 Tabs follow; at rest that is 7 names and 6 Tabs.
        QStringList bezocht{focusNaam()};
        for (int i = 1; i < namen.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            bezocht << focusNaam();
        }
        QCOMPARE(bezocht, namen);
    }

    // Enter, Return and Space on the focused "AFSLUITEN" ask the closing question.
    void toetsOpAfsluiten_data()
    {
        // The key is stored as an int and cast back to Qt::Key when pressed.
        QTest::addColumn<int>("toets");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void toetsOpAfsluiten()
    {
        QFETCH(int, toets);
        // From Starten, six Tabs pass the six toolbar buttons and end on AFSLUITEN.
        for (int i = 0; i < 6; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f->imgSluiten);
        // No message before the key, so the one counted afterwards comes from the key itself.
        QVERIFY(sp->dialogs.messages.isEmpty());
        QTest::keyClick(f->imgSluiten, Qt::Key(toets));
        QCOMPARE(sp->dialogs.messages.size(), 1);
        QCOMPARE(sp->dialogs.messages.first().title, QString("EINDE VAN 'GOLMUNT'."));
        QCOMPARE(sp->dialogs.messages.first().buttons, MessageButtons::YesNo);
    }

    // Opened from the keyboard, a panel takes the focus; with the mouse the
    // focus stays in the answer box.
    void paneelEnFocus_data()
    {
        QTest::addColumn<QString>("knop");
        QTest::addColumn<bool>("toetsenbord");
        QTest::addColumn<QString>("focus");
        QTest::newRow("settings, mouse") << "imgInstellen" << false << "txtAntwoord";
        QTest::newRow("settings, keyboard") << "imgInstellen" << true << "optVrij";   // the top of the panel
        QTest::newRow("music, mouse") << "imgMuziek2" << false << "txtAntwoord";
        QTest::newRow("music, keyboard") << "imgMuziek2" << true << "optMuziek0";
    }
    void paneelEnFocus()
    {
        QFETCH(QString, knop);
        QFETCH(bool, toetsenbord);
        QFETCH(QString, focus);
        // The series puts the focus in the answer box, which the mouse rows expect to keep it.
        f->cmdStarten->click();
        QCOMPARE(QApplication::focusWidget(), f->txtAntwoord);
        if (toetsenbord) {
            // Gives the button the focus as a Tab would, then presses Space, the keyboard route to
            // the panel.
            lid(knop)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(lid(knop), Qt::Key_Space);
        } else {
            QTest::mouseClick(lid(knop), Qt::LeftButton);
        }
        QCOMPARE(QApplication::focusWidget(), lid(focus));
    }

    // Options read with the caption of their frame; the numbers with theirs.
    void opschriften_data()
    {
        QTest::addColumn<QString>("bediening");
        QTest::addColumn<QString>("opschrift");
        QTest::newRow("optVrij") << "optVrij" << "welke oefeningen ?";
        QTest::newRow("optOpMaat") << "optOpMaat" << "welke oefeningen ?";
        QTest::newRow("opt100") << "opt100" << "tellen tot ?";
        QTest::newRow("opt1000") << "opt1000" << "tellen tot ?";
        QTest::newRow("chkGeluid") << "chkGeluid" << "geluiden ?";
        QTest::newRow("chkVoorlezen") << "chkVoorlezen" << "voorlezen ?";
        QTest::newRow("opt1") << "opt1" << "hoeveel oefeningen ?";
        QTest::newRow("opt3") << "opt3" << "hoeveel oefeningen ?";
        QTest::newRow("optMuziek0") << "optMuziek0" << "Kies de muziek :";
        QTest::newRow("optMuziek6") << "optMuziek6" << "Kies de muziek :";
        QTest::newRow("points") << "lblScore" << "je punten :";
        QTest::newRow("exercises") << "lblMaxScore" << "oefening :";
        QTest::newRow("answer box") << "txtAntwoord" << "Tik je antwoord in :";
    }
    void opschriften()
    {
        QFETCH(QString, bediening);
        QFETCH(QString, opschrift);
        QStringList namen;
        // Captions are trimmed before comparison; each control must have exactly one label.
        for (QObject* label : labels(lid(bediening))) namen << naam(label).trimmed();
        QCOMPARE(namen, QStringList{opschrift});
    }

    // The mark reads "goed" or "fout" while shown.
    void teken_data()
    {
        QTest::addColumn<bool>("juist");
        QTest::addColumn<QString>("naam");
        QTest::newRow("right") << true << "goed";
        QTest::newRow("wrong") << false << "fout";
    }
    void teken()
    {
        QFETCH(bool, juist);
        QFETCH(QString, naam);
        f->cmdStarten->click();
        QString gelezen;
        // Reads the mark's name the first time a message appears while the mark is visible; the
        // isNull check keeps that first reading.
        sp->dialogs.onMessage = [&](const ShownMessage&) {
            if (gelezen.isNull() && f->imgControle->isVisible()) gelezen = ::naam(f->imgControle);
        };
        // Adding "1" to the solution gives an answer that differs from it.
        f->txtAntwoord->setText(juist ? f->txtOplossing : f->txtOplossing + "1");
        f->cmdJuist->click();
        QCOMPARE(gelezen, naam);
        // The mark must have the Graphic role.
        QCOMPARE(int(ai(f->imgControle)->role()), int(QAccessible::Graphic));
    }

    // Every new sum is announced on the question, also when the same sum
    // comes twice, and the answer box, which has the focus, carries it.
    void nieuweVraagAangekondigd()
    {
        f->cmdStarten->click();
        const QString eerste = f->lblVraag1->text();
        // Starting a series must announce the question through a NameChanged event on lblVraag1.
        QVERIFY(gebeurtenissen.contains({f->lblVraag1, QAccessible::NameChanged}));
        // The answer box, which holds the focus, carries the sum as its description.
        QCOMPARE(ai(f->txtAntwoord)->text(QAccessible::Description), eerste);
        QCOMPARE(QApplication::focusWidget(), f->txtAntwoord);

        gebeurtenissen.clear();
        f->txtAntwoord->setText(f->txtOplossing);
        f->cmdJuist->click();
        QCOMPARE(f->lblVraag1->text(), eerste);   // the scripted draws give the same sum
        QCOMPARE(f->Oefening, 2);
        // The event must come even though the label's text stays the same.
        QVERIFY(gebeurtenissen.contains({f->lblVraag1, QAccessible::NameChanged}));
        QCOMPARE(ai(f->txtAntwoord)->text(QAccessible::Description), eerste);
    }

    // "Op maat": the feedback in the play area is announced, and the button
    // that takes the focus carries all of it; the marked sum reads as text.
    void terugmeldingAangekondigd()
    {
        // Chooses "op maat" and confirms it in the settings.
        f->optOpMaat->click();
        f->cmdInstellen->click();
        // Pressed a moment after the sum appeared.
        f->enterwacht.klok = [t = qint64(0)]() mutable { return t += Enterwacht::Bedenktijd; };
        f->cmdStarten->click();
        const QString vraag = f->lblVraag1->text();
        gebeurtenissen.clear();
        // Ten times the result plus one, for example 451 for 45, a wrong answer that must bring
        // "Nog niet!".
        QTest::keyClicks(f->txtAntwoord, QString::number(f->oefening.Uitkomst * 10 + 1));
        QTest::keyClick(f->txtAntwoord, Qt::Key_Return);
        Terugmelding* t = f->terugmelding;
        QVERIFY(t->isVisible());
        // The feedback widget itself must raise an Alert.
        QVERIFY(gebeurtenissen.contains({t, QAccessible::Alert}));
        // The first name change of a child of the feedback holds the full spoken text.
        const auto woord = std::find_if(gebeurtenissen.cbegin(), gebeurtenissen.cend(), [t](const auto& g) {
            return g.first->parent() == t && g.second == QAccessible::NameChanged;
        });
        QVERIFY(woord != gebeurtenissen.cend());
        const QString gezegd = naam(woord->first);
        QVERIFY(gezegd.startsWith("Nog niet! Kijk even mee: "));
        QCOMPARE(naam(t), QString("Nog niet!"));
        // The feedback's name is only the word; its description is the whole text.
        QCOMPARE(ai(t)->text(QAccessible::Description), gezegd);
        QCOMPARE(QApplication::focusWidget(), t->cmdVerder);
        QCOMPARE(int(ai(t->cmdVerder)->role()), int(QAccessible::Button));
        QCOMPARE(naam(t->cmdVerder), QString("Verder"));
        // The Verder button, which takes the focus, carries the same full text as its description.
        QCOMPARE(ai(t->cmdVerder)->text(QAccessible::Description), gezegd);
        QCOMPARE(naam(f->lblVraag1), vraag);
        // The label's shown text carries the marking, while its accessible name stays the plain
        // sum.
        QVERIFY(f->lblVraag1->text() != vraag);   // marked
    }
};

// Needs a full application object, since the tests build widgets.
QTEST_MAIN(TestToegankelijkheid)
#include "test_toegankelijkheid.moc"
