// Who is who: the school's class list, read from its file and made from a
// pupil administration's EDEXML export (keeping a class and a call name, never
// a birth date, an address or a citizen number), and the name prompt with it:
// a name chosen in two keys, the class told apart, a name not on the list
// refused when the school requires one, and without a list the old prompt.
#include "platform/qtplatform.h"
#include "platform/scripted.h"
#include "programma.h"
#include "shell/Klaslijst.h"
#include "shell/Toepassing.h"

#include <QAbstractItemView>
#include <QBuffer>
#include <QCompleter>
#include <QInputDialog>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// An export as a pupil administration writes it, with what must not be kept.
const char* const Edexml = R"(<?xml version="1.0" encoding="UTF-8"?>
<EDEX>
  <school><schooljaar>2026-2027</schooljaar><brincode>99XX</brincode></school>
  <groepen>
    <groep key="g5"><naam>5B</naam><jaargroep>5</jaargroep></groep>
    <groep key="g6"><naam>6A</naam><jaargroep>6</jaargroep></groep>
  </groepen>
  <leerlingen>
    <leerling key="1001">
      <achternaam>Visser</achternaam><roepnaam>Noor</roepnaam><voornamen>Noor Maria</voornamen>
      <geboortedatum>2017-03-04</geboortedatum><geslacht>2</geslacht><bsn>123456782</bsn>
      <adres><straat>Lindelaan</straat><huisnummer>12</huisnummer><postcode>1234AB</postcode></adres>
      <groep key="g5"/>
    </leerling>
    <leerling key="1002">
      <achternaam>Jansen</achternaam><roepnaam>Noor</roepnaam><geboortedatum>2017-05-06</geboortedatum>
      <groep key="g5"/>
    </leerling>
    <leerling key="1003">
      <achternaam>de Wit</achternaam><roepnaam>Noor</roepnaam><bsn>987654321</bsn><groep key="g6"/>
    </leerling>
    <leerling key="1004">
      <achternaam>Bakker</achternaam><roepnaam>Bram;&#x202e;x</roepnaam><groep key="g5"/>
    </leerling>
    <leerling key="1005"><achternaam>Zonder</achternaam><roepnaam>Ilse</roepnaam></leerling>
  </leerlingen>
</EDEX>
)";

// Words from the export that the list made from it must never contain: surnames, the birth year,
// both citizen numbers, street and postcode, a pupil key, a second given name, the call name of
// the pupil without a class, and the school's code.
const QStringList NietBewaren{"Visser", "Jansen", "2017", "123456782", "987654321", "Lindelaan", "1234AB", "1001",
                              "Maria", "Ilse", "99XX"};

// A game whose score folder holds `lijst` as klaslijst.csv (none when empty).
struct Opzet {
    QTemporaryDir map;
    ScriptedPlatform sp;
    bool gemaakt;
    Toepassing app{sp.platform};

    // Members are built in declaration order, so maak runs after map and sp exist and before app
    // is made from sp.platform; the paths are therefore in place when the game is constructed.
    explicit Opzet(const QString& lijst) : gemaakt(maak(lijst)) {}
    bool maak(const QString& lijst)
    {
        sp.paths.program = map.path();
        sp.paths.current = map.path();
        sp.paths.scores = map.filePath("Data/scores1.dat");
        if (!QDir().mkpath(map.filePath("Data"))) return false;
        // An empty text writes no file, so the game starts without a class list.
        if (lijst.isEmpty()) return true;
        QFile f(map.filePath("Data/klaslijst.csv"));
        // Succeeds only if the file opens and at least one byte is written.
        return f.open(QIODevice::WriteOnly) && f.write(lijst.toUtf8()) > 0;
    }
};

// Three pupils: the call name Noor occurs in two classes, Bram in one. The search and prompt rows
// rely on exactly this split.
const QString Lijst = QStringLiteral("klas;roepnaam\n5B;Bram\n5B;Noor\n6A;Noor\n");

} // namespace

class TestKlaslijst : public QObject {
    Q_OBJECT

private slots:
    void lezen_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QStringList>("namen");   // empty: refused
        QTest::newRow("gewoon") << Lijst << QStringList{"Bram (5B)", "Noor (5B)", "Noor (6A)"};
        // One row with a byte-order mark, a comment line, CRLF endings, a header in other case,
        // spaces around fields, a blank line and a repeated pupil must still yield the single name
        // "Bram (5B)".
        QTest::newRow("bom, crlf, commentaar, dubbel")
            << QString("\xEF\xBB\xBF" "# groep 5\r\nKLAS;Roepnaam\r\n5B ; Bram \r\n\r\n5B;Bram\r\n")
            << QStringList{"Bram (5B)"};
        QTest::newRow("geen kop") << QString("5B;Bram\n") << QStringList{};
        QTest::newRow("leeg") << QString("") << QStringList{};
        QTest::newRow("drie velden") << QString("klas;roepnaam\n5B;Bram;123456782\n") << QStringList{};
        QTest::newRow("lege naam") << QString("klas;roepnaam\n5B;\n") << QStringList{};
        QTest::newRow("alleen kop") << QString("klas;roepnaam\n") << QStringList{};
    }
    void lezen()
    {
        QFETCH(QString, tekst);
        QFETCH(QStringList, namen);
        QString fout;
        const std::optional<Klaslijst> lijst = Klaslijst::UitTekst(tekst, &fout);
        // "alleen kop" expects no names yet a valid list, so only the other empty rows take the
        // refusal branch, where an error text is required.
        if (namen.isEmpty() && QTest::currentDataTag() != QLatin1String("alleen kop")) {
            QVERIFY(!lijst);
            QVERIFY(!fout.isEmpty());
            return;
        }
        QVERIFY2(lijst, qPrintable(fout));
        QCOMPARE(lijst->Namen(), namen);
        // What it writes reads back the same.
        QCOMPARE(Klaslijst::UitTekst(lijst->Tekst())->leerlingen, lijst->leerlingen);
    }

    void zoeken_data()
    {
        QTest::addColumn<QString>("getypt");
        QTest::addColumn<QString>("kind");   // empty: nobody
        QTest::newRow("volledig") << "noor (6a)" << "Noor (6A)";
        QTest::newRow("enige roepnaam") << "  bram " << "Bram (5B)";
        // The bare name Noor fits two classes, so no pupil is returned; "Nor" shows that a prefix
        // is not a match.
        QTest::newRow("twee klassen") << "Noor" << "";
        QTest::newRow("onbekend") << "Nor" << "";
        QTest::newRow("leeg") << "" << "";
    }
    void zoeken()
    {
        QFETCH(QString, getypt);
        QFETCH(QString, kind);
        // Going by the rows, a match ignores case and surrounding spaces, and a bare call name
        // counts only when a single pupil has it.
        const std::optional<Leerling> l = Klaslijst::UitTekst(Lijst)->Zoek(getypt);
        QCOMPARE(l ? l->Naam() : QString(), kind);
    }

    // Only class and call name come out of the export; two of a name in
    // one class get the surname's initial; a pupil without a class is left out.
    void uitEdexml()
    {
        QByteArray xml(Edexml);
        QBuffer buffer(&xml);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QString fout;
        const std::optional<Klaslijst> lijst = Klaslijst::UitEdexml(buffer, &fout);
        QVERIFY2(lijst, qPrintable(fout));
        // The separator and the entity-coded character are gone from Bram's call name; the two
        // Noors in 5B get their surname initials, J. before V.; the Noor in 6A, alone in her
        // class, gets none; the pupil without a class is absent.
        QCOMPARE(lijst->Namen(), QStringList({"Bramx (5B)", "Noor J. (5B)", "Noor V. (5B)", "Noor (6A)"}));
        const QString tekst = lijst->Tekst();
        // The saved text is checked word by word, so a leak names the word that slipped through.
        for (const QString& woord : NietBewaren) QVERIFY2(!tekst.contains(woord), qPrintable(woord));

        // A truncated document with unclosed elements must be refused with an error text.
        QByteArray kapot("<EDEX><leerlingen><leerling>");
        QBuffer b2(&kapot);
        QVERIFY(b2.open(QIODevice::ReadOnly));
        QVERIFY(!Klaslijst::UitEdexml(b2, &fout));
        QVERIFY(!fout.isEmpty());
    }

    // The command a school runs: the list on standard output, nothing else kept.
    void opdracht()
    {
        QTemporaryDir map;
        QFile f(map.filePath("export.xml"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(Edexml);
        f.close();
        QProcess p;
        p.setProcessEnvironment(eigenOmgeving(map.path()));
        p.start(Programma, {"--klaslijst-edexml", f.fileName()});
        // Waits up to sixty seconds for the program to finish.
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        const QString uit = QString::fromUtf8(p.readAllStandardOutput());
        // Standard output must be exactly the class list text: the header, then one line per pupil
        // in the same order as Namen.
        QCOMPARE(uit, QString("klas;roepnaam\n5B;Bramx\n5B;Noor J.\n5B;Noor V.\n6A;Noor\n"));
        // The same QProcess is started again now that the first run is finished; a missing file
        // must give exit code 1 and nothing at all on standard output.
        p.start(Programma, {"--klaslijst-edexml", map.filePath("er-niet.xml")});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 1);
        QCOMPARE(p.readAllStandardOutput(), QByteArray());
    }

    void naamvraag_data()
    {
        QTest::addColumn<QString>("lijst");
        QTest::addColumn<bool>("verplicht");
        QTest::addColumn<QStringList>("getypt");
        QTest::addColumn<QString>("gebruiker");
        QTest::addColumn<int>("meldingen");
        QTest::newRow("gekozen") << Lijst << false << QStringList{"Noor (6A)"} << "Noor (6A)" << 0;
        QTest::newRow("enige roepnaam") << Lijst << true << QStringList{"bram"} << "Bram (5B)" << 0;
        QTest::newRow("niet op de lijst, vrij") << Lijst << false << QStringList{"Kim"} << "Kim" << 0;
        // Kim is not on the list and Noor fits two classes, so each is refused with one message;
        // the third answer is accepted, giving two messages and three prompts.
        QTest::newRow("niet op de lijst, verplicht")
            << Lijst << true << QStringList{"Kim", "Noor", "noor (5b)"} << "Noor (5B)" << 2;
        // With no answers queued the prompt is cancelled, and the row expects the user to be
        // vriendje.
        QTest::newRow("geannuleerd") << Lijst << true << QStringList{} << "vriendje" << 0;
        // Without a list file the requirement has no effect and any typed name is taken.
        QTest::newRow("zonder lijst") << QString() << true << QStringList{"Noor"} << "Noor" << 0;
    }
    void naamvraag()
    {
        QFETCH(QString, lijst);
        QFETCH(bool, verplicht);
        QFETCH(QStringList, getypt);
        QFETCH(QString, gebruiker);
        QFETCH(int, meldingen);
        Opzet o(lijst);
        QVERIFY(o.gemaakt);
        // Every queued answer is handed to the scripted prompt in turn, one per asking.
        for (const QString& t : getypt) o.sp.dialogs.inputs.enqueue(t);
        o.app.instellingen.naamUitLijst = verplicht;
        o.app.Opstart();
        QCOMPARE(o.app.Gebruiker, gebruiker);
        QCOMPARE(o.sp.dialogs.messages.size(), meldingen);
        // The choices are offered only when a list file exists, as the full names in the list's
        // order.
        QCOMPARE(o.sp.dialogs.choicesOffered,
                 lijst.isEmpty() ? QStringList{} : QStringList({"Bram (5B)", "Noor (5B)", "Noor (6A)"}));
        // The prompt is shown at least once even when cancelled; otherwise once per answer used.
        QCOMPARE(o.sp.dialogs.prompts.size(), qMax(1, int(getypt.size())));
    }

    // The real box: a few letters, then at most two keys or one click.
    void kiezenMetToetsen_data()
    {
        QTest::addColumn<QString>("letters");
        QTest::addColumn<int>("omlaag");   // arrow keys down, then Enter; -1: a click on the second
        QTest::addColumn<QString>("naam");
        QTest::newRow("eerste") << "no" << 1 << "Noor (5B)";
        QTest::newRow("klas getikt") << "noor (6" << 1 << "Noor (6A)";
        QTest::newRow("klik") << "no" << -1 << "Noor (6A)";
        QTest::newRow("getikt, geen keuze") << "Kim" << 0 << "Kim";
    }
    void kiezenMetToetsen()
    {
        QFETCH(QString, letters);
        QFETCH(int, omlaag);
        QFETCH(QString, naam);
        // Real Qt dialogs rather than scripted ones, so the completer's popup is actually shown
        // and driven.
        QtDialogs dialogs;
        bool gedaan = false;
        // inputWithChoices blocks in the dialog's own event loop; this zero-delay timer fires
        // inside that loop and drives the open dialog. A failing QVERIFY only leaves the lambda,
        // so gedaan records that it ran to the end.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            QVERIFY(box);
            auto* tekstvak = box->findChild<QLineEdit*>();
            QVERIFY(tekstvak);
            QTest::keyClicks(tekstvak, letters);
            // The completer's popup lists the choices that match the typed letters.
            QAbstractItemView* lijst = tekstvak->completer()->popup();
            if (omlaag == 0) {
                QTest::keyClick(tekstvak, Qt::Key_Return);
            } else if (omlaag > 0) {
                QTRY_VERIFY(lijst->isVisible());
                // One Down selects the first match, so "no" gives the first Noor and "noor (6" the
                // 6A one.
                for (int i = 0; i < omlaag; ++i) QTest::keyClick(lijst, Qt::Key_Down);
                QTest::keyClick(lijst, Qt::Key_Return);
            } else {
                QTRY_VERIFY(lijst->isVisible());
                // Row 1 of the popup's model is the second match; for "no" that is "Noor (6A)".
                const QRect plek = lijst->visualRect(lijst->model()->index(1, 0));
                QTest::mouseClick(lijst->viewport(), Qt::LeftButton, {}, plek.center());
            }
            gedaan = true;
        });
        const QString antwoord = dialogs.inputWithChoices("Vul even je naam in.", "JE NAAM IS ...", 255,
                                                          {"Bram (5B)", "Noor (5B)", "Noor (6A)"});
        // Proves the timer lambda ran before the dialog returned.
        QVERIFY(gedaan);
        QCOMPARE(antwoord, naam);
    }
};

// QTEST_MAIN makes the QApplication that the real dialog and the popup need.
QTEST_MAIN(TestKlaslijst)
#include "test_klaslijst.moc"
