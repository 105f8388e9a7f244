// The Dutch voice chosen by name from what the speech service lists; the
// service's protocol read without trust; the voice against stand-in services
// that fail in every way, and the real speech-dispatcher where this machine
// has one.
#include "platform/spraakserver.h"
#include "platform/spraakstandin.h"
#include "platform/ssip.h"
#include "platform/ssipspeech.h"

#include <QSignalSpy>
#include <QtTest>

Q_DECLARE_METATYPE(QList<VoiceOffer>)
Q_DECLARE_METATYPE(Spraakstandin::Gedrag)

namespace {

// The voice is looked for on its own thread.
bool wachtOpStem(SsipSpeech& speech)
{
    if (speech.known()) return true;
    QSignalSpy gevonden(&speech, &SsipSpeech::found);
    return gevonden.wait(60000);
}

} // namespace

class TestSpeech : public QObject {
    Q_OBJECT

private slots:
    void kiesStem_data()
    {
        QTest::addColumn<QList<VoiceOffer>>("voices");
        QTest::addColumn<int>("chosen");
        const QLocale nl(QLocale::Dutch, QLocale::Netherlands), be(QLocale::Dutch, QLocale::Belgium),
            en(QLocale::English, QLocale::UnitedKingdom);
        QTest::newRow("plain after variants")
            << QList<VoiceOffer>{{"Dutch+klatt", nl}, {"Dutch+grandma", nl}, {"Dutch", nl}} << 2;
        QTest::newRow("only variants") << QList<VoiceOffer>{{"Dutch+klatt", nl}, {"Dutch+grandma", nl}} << 0;
        QTest::newRow("Dutch among English")
            << QList<VoiceOffer>{{"English (Great Britain)", en}, {"English+klatt", en}, {"Dutch", nl}, {"Welsh", en}}
            << 2;
        QTest::newRow("by name when the locale says nothing")
            << QList<VoiceOffer>{{"English", en}, {"dutch", QLocale::c()}} << 1;
        QTest::newRow("Flemish locale, plain name") << QList<VoiceOffer>{{"male1+klatt", be}, {"male1", be}} << 1;
        QTest::newRow("English variant is no Dutch")
            << QList<VoiceOffer>{{"English+Dutch", en}, {"Dutchess", en}} << -1;
        QTest::newRow("no Dutch voice") << QList<VoiceOffer>{{"English", en}, {"German", QLocale(QLocale::German)}}
                                        << -1;
        QTest::newRow("no voices") << QList<VoiceOffer>{} << -1;
    }
    void kiesStem()
    {
        QFETCH(QList<VoiceOffer>, voices);
        QFETCH(int, chosen);
        QCOMPARE(chooseDutchVoice(voices), chosen);
    }

    // What the service sends, whole or a byte at a time: replies handed out
    // as they complete, events among them; anything else breaks the reader
    // for good.
    void ssipLezer_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<bool>("stuk");
        QTest::newRow("one line") << QByteArray("208 OK CLIENT NAME SET\r\n") << QList<int>{208} << false;
        QTest::newRow("several lines") << QByteArray("251-espeak-ng\r\n251 OK GET RETURNED\r\n") << QList<int>{251}
                                       << false;
        QTest::newRow("an event before the reply")
            << QByteArray("701-4\r\n701-1\r\n701 BEGIN\r\n210 OK CANCELED\r\n") << QList<int>{701, 210} << false;
        QTest::newRow("line feeds alone") << QByteArray("201 OK\n202 OK\n") << QList<int>{201, 202} << false;
        QTest::newRow("not yet whole") << QByteArray("225-12\r\n225 OK MESS") << QList<int>{} << false;
        QTest::newRow("refused") << QByteArray("401 ERR NO SUCH VOICE\r\n") << QList<int>{401} << false;
        QTest::newRow("no code") << QByteArray("OK CLIENT NAME SET\r\n") << QList<int>{} << true;
        QTest::newRow("code changes within a reply") << QByteArray("251-espeak-ng\r\n250 OK\r\n") << QList<int>{}
                                                     << true;
        QTest::newRow("code 0xx") << QByteArray("099 OK\r\n") << QList<int>{} << true;
        QTest::newRow("too short") << QByteArray("20\r\n") << QList<int>{} << true;
        QTest::newRow("after a good reply") << QByteArray("208 OK\r\n\x01\xff\x13garbage\r\n201 OK\r\n")
                                            << QList<int>{208} << true;
        QTest::newRow("a line without end") << QByteArray(5000, 'x') << QList<int>{} << true;
        QByteArray lang;
        for (int i = 0; i < 65; ++i) lang += "249-Dutch\tnl\tnone\r\n";
        QTest::newRow("a reply beyond its bound") << lang << QList<int>{} << true;
    }
    void ssipLezer()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<int>, codes);
        QFETCH(bool, stuk);
        for (const bool perByte : {false, true}) {
            SsipReader reader;
            QList<int> gekregen;
            const auto lees = [&] {
                while (auto r = reader.next()) gekregen << r->code;
            };
            if (perByte) {
                for (char b : bytes) {
                    reader.add(QByteArray(1, b));
                    lees();
                }
            } else {
                reader.add(bytes);
                lees();
            }
            QCOMPARE(gekregen, codes);
            QCOMPARE(reader.broken(), stuk);
        }
        SsipReader reader;
        reader.add("251-espeak-ng\r\n251 OK GET RETURNED\r\n");
        const auto r = reader.next();
        QVERIFY(r && r->ok() && !r->event());
        QCOMPARE(r->lines, (QList<QByteArray>{"espeak-ng", "OK GET RETURNED"}));
    }

    // A text as SPEAK's data: never a second command, never the end early.
    void spreekData_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("a sum") << "Welke uitkomst heeft 3 plus 4?" << QByteArray("Welke uitkomst heeft 3 plus 4?\r\n.\r\n");
        QTest::newRow("two lines") << "Helaas! Fout!\r\nDe uitkomst is 7." << QByteArray("Helaas! Fout!\r\nDe uitkomst is 7.\r\n.\r\n");
        QTest::newRow("a dot alone") << "a\n.\nQUIT" << QByteArray("a\r\n..\r\nQUIT\r\n.\r\n");
        QTest::newRow("a leading dot") << ".5 erbij" << QByteArray("..5 erbij\r\n.\r\n");
        QTest::newRow("control characters") << "a\x1b[2Jb\rc" << QByteArray("a [2Jb c\r\n.\r\n");
        QTest::newRow("accents") << QString::fromUtf8("één keer") << QByteArray("\xc3\xa9\xc3\xa9n keer\r\n.\r\n");
        QTest::newRow("empty") << "" << QByteArray("\r\n.\r\n");
    }
    void spreekData()
    {
        QFETCH(QString, tekst);
        QFETCH(QByteArray, data);
        QCOMPARE(ssipSpeakData(tekst), data);
    }

    void adres_data()
    {
        QTest::addColumn<QString>("gegeven");   // SPEECHD_ADDRESS; null: not set
        QTest::addColumn<QString>("pad");
        QTest::addColumn<bool>("standaard");
        QTest::addColumn<bool>("bruikbaar");
        QTest::newRow("not set") << QString() << "/run/user/1000/speech-dispatcher/speechd.sock" << true << true;
        QTest::newRow("a socket") << "unix_socket:/tmp/a:b/sock" << "/tmp/a:b/sock" << false << true;
        QTest::newRow("the method alone") << "unix_socket" << "/run/user/1000/speech-dispatcher/speechd.sock" << true
                                          << true;
        QTest::newRow("a network address") << "inet_socket:127.0.0.1:6560" << "" << false << false;
    }
    void adres()
    {
        QFETCH(QString, gegeven);
        QFETCH(QString, pad);
        QFETCH(bool, standaard);
        QFETCH(bool, bruikbaar);
        const QByteArray oud = qgetenv("SPEECHD_ADDRESS"), runtime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", "/run/user/1000");
        if (gegeven.isNull()) qunsetenv("SPEECHD_ADDRESS");
        else qputenv("SPEECHD_ADDRESS", gegeven.toUtf8());
        const SsipAddress a = ssipAddress();
        qputenv("XDG_RUNTIME_DIR", runtime);
        if (oud.isNull()) qunsetenv("SPEECHD_ADDRESS");
        else qputenv("SPEECHD_ADDRESS", oud);
        QCOMPARE(a.problem.isEmpty(), bruikbaar);
        if (!bruikbaar) return;
        QCOMPARE(a.socketPath, pad);
        QCOMPARE(a.isDefault, standaard);
    }

    // Services that fail in every way: the voice is never found, or is lost
    // for good, each with its reason; ending never waits for the service
    // (2 s at most, whatever it does). A healthy one hears the sentence.
    void standin_data()
    {
        QTest::addColumn<Spraakstandin::Gedrag>("gedrag");
        QTest::addColumn<bool>("gevonden");   // a voice at first
        QTest::addColumn<QString>("reden");   // in the end; empty: the voice still works
        QTest::newRow("healthy") << Spraakstandin::Gezond << true << QString();
        QTest::newRow("silent after accepting") << Spraakstandin::Stil << false << "antwoordde niet binnen 3 seconden";
        QTest::newRow("random bytes") << Spraakstandin::Ruis << false << "onleesbaar antwoord";
        QTest::newRow("a malformed first reply") << Spraakstandin::Misvormd << false << "onleesbaar antwoord";
        QTest::newRow("ends in the middle of a sentence") << Spraakstandin::SterftMiddenInZin << true << "is gestopt";
        QTest::newRow("silent once asked to be quiet")
            << Spraakstandin::ZwijgtBijStoppen << true << "antwoordde niet binnen 3 seconden";
    }
    void standin()
    {
        QFETCH(Spraakstandin::Gedrag, gedrag);
        QFETCH(bool, gevonden);
        QFETCH(QString, reden);
        QTemporaryDir dir;
        Spraakstandin dienst(gedrag);
        QVERIFY(dienst.start(dir.filePath("sock")));
        qputenv("SPEECHD_ADDRESS", ("unix_socket:" + dir.filePath("sock")).toUtf8());
        auto speech = std::make_unique<SsipSpeech>();
        QSignalSpy verloren(speech.get(), &SsipSpeech::failed);
        int verlorenGemeld = 0;
        speech->whenLost([&] { ++verlorenGemeld; });
        // Asked for before the voice is known: said once it is.
        speech->say("Welke uitkomst heeft 3 plus 4?");
        QVERIFY(wachtOpStem(*speech));
        QCOMPARE(speech->available(), gevonden);
        if (gevonden) {
            QTRY_VERIFY_WITH_TIMEOUT(dienst.ontving("Welke uitkomst heeft 3 plus 4?"), 10000);
            QVERIFY(dienst.ontving("SET SELF LANGUAGE nl"));
            QVERIFY(dienst.ontving("SET SELF SYNTHESIS_VOICE Dutch"));
            QVERIFY(dienst.ontving("SET SELF RATE -20"));
            QTRY_VERIFY_WITH_TIMEOUT(speech->speaking() || !reden.isEmpty(), 10000);
            speech->say("Je antwoord is juist.");
            if (reden.isEmpty()) {
                QTRY_VERIFY_WITH_TIMEOUT(dienst.ontving("Je antwoord is juist."), 10000);
                QVERIFY(dienst.ontving("CANCEL SELF"));
            } else {
                // Within the reply's bound and some.
                QTRY_COMPARE_WITH_TIMEOUT(verloren.size(), 1, 15000);
                QCOMPARE(verlorenGemeld, 1);
                QVERIFY(!speech->available());
            }
        }
        if (!reden.isEmpty()) QVERIFY2(speech->problem().contains(reden), qPrintable(speech->problem()));
        // Nothing more reaches a service that failed.
        speech->say("Welke uitkomst heeft 5 plus 6?");
        speech->setRate(0.5);
        if (reden.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(dienst.ontving("SET SELF RATE 50"), 10000);
            QVERIFY(dienst.ontving("Welke uitkomst heeft 5 plus 6?"));
        } else {
            QTest::qWait(300);
            QVERIFY(!dienst.ontving("Welke uitkomst heeft 5 plus 6?"));
            QVERIFY(!dienst.ontving("SET SELF RATE 50"));
        }
        QCOMPARE(verloren.size(), gevonden && !reden.isEmpty() ? 1 : 0);
        QElapsedTimer weg;
        weg.start();
        speech.reset();
        QVERIFY2(weg.elapsed() < 2000, qPrintable(QString::number(weg.elapsed())));
        qunsetenv("SPEECHD_ADDRESS");
    }

    // Ending while the service holds a reply back, and while nothing
    // listens at all: never longer than 2 s, and no voice is made up.
    void eindeTerwijlDeDienstZwijgt_data()
    {
        QTest::addColumn<bool>("luistert");
        QTest::newRow("silent service") << true;
        QTest::newRow("nothing listens") << false;
    }
    void eindeTerwijlDeDienstZwijgt()
    {
        QFETCH(bool, luistert);
        QTemporaryDir dir;
        Spraakstandin dienst(Spraakstandin::Stil);
        if (luistert) QVERIFY(dienst.start(dir.filePath("sock")));
        qputenv("SPEECHD_ADDRESS", ("unix_socket:" + dir.filePath("sock")).toUtf8());
        auto speech = std::make_unique<SsipSpeech>();
        speech->say("Welke uitkomst heeft 3 plus 4?");
        if (luistert) {
            QTRY_VERIFY_WITH_TIMEOUT(dienst.ontving("SET SELF CLIENT_NAME"), 10000);
            QVERIFY(!speech->known());
        } else {
            QVERIFY(wachtOpStem(*speech));
            QVERIFY(!speech->available());
            QVERIFY2(speech->problem().contains("niet bereikbaar"), qPrintable(speech->problem()));
        }
        QElapsedTimer weg;
        weg.start();
        speech.reset();
        QVERIFY2(weg.elapsed() < 2000, qPrintable(QString::number(weg.elapsed())));
        qunsetenv("SPEECHD_ADDRESS");
    }

    // The real speech-dispatcher, started here on a socket of its own, hands
    // the sentence to the real espeak-ng with its Dutch voice. Its generic
    // module lets espeak-ng write a WAV file instead of playing, so no sound
    // card is needed; the file must be what espeak-ng makes of the sentence
    // in Dutch by itself.
    void echteStem()
    {
        if (!EigenSpraakserver::geinstalleerd()) QSKIP("speech-dispatcher or espeak-ng is not installed");
        EigenSpraakserver sd;
        QVERIFY(sd.dir.isValid());
        // One $DATA only: the module fills in the first. No splitting at
        // commas, so the file holds the whole sentence.
        sd.schrijf("conf/modules/bestand.conf",
                   QString("GenericExecuteSynth \"printf %s \\'$DATA\\' > %1 && espeak-ng -v $VOICE -f %1 -w %2\"\n"
                           "GenericCmdDependency \"espeak-ng\"\nAddVoice \"nl\" \"MALE1\" \"nl\"\n"
                           "GenericDelimiters \"\\n\"\nGenericMaxChunkLength 4000\n")
                       .arg(sd.dir.filePath("gezegd.txt"), sd.dir.filePath("gezegd.wav")));
        QVERIFY(sd.start("AddModule \"bestand\" \"sd_generic\" \"bestand.conf\"\n"
                         "DefaultModule \"bestand\"\nDefaultLanguage \"nl\"\n"));

        const QString zin = "Welke uitkomst heeft 4 keer, haakje openen, 6 gedeeld door 3, haakje sluiten?";
        {
            SsipSpeech speech;
            QVERIFY(wachtOpStem(speech));
            QVERIFY2(speech.available(), "no Dutch voice through speech-dispatcher");
            QSignalSpy klaar(&speech, &SsipSpeech::finished);
            speech.say(zin);
            QVERIFY(klaar.wait(30000));
        }
        QFile gezegd(sd.dir.filePath("gezegd.txt"));
        QVERIFY(gezegd.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(gezegd.readAll()), zin);
        QCOMPARE(QProcess::execute("espeak-ng", {"-v", "nl", "-f", sd.dir.filePath("gezegd.txt"), "-w",
                                                 sd.dir.filePath("ref.wav")}),
                 0);
        QFile wav(sd.dir.filePath("gezegd.wav")), ref(sd.dir.filePath("ref.wav"));
        QVERIFY(wav.open(QIODevice::ReadOnly) && ref.open(QIODevice::ReadOnly));
        const QByteArray klank = wav.readAll();
        QVERIFY2(klank.size() > 100000, "less than two seconds of speech");
        QVERIFY(klank == ref.readAll());
    }

    // A service with English voices only: no voice, nothing said, and the
    // sentence asked for before that was known is dropped.
    void geenNederlandseStem()
    {
        if (!EigenSpraakserver::geinstalleerd()) QSKIP("speech-dispatcher or espeak-ng is not installed");
        EigenSpraakserver sd;
        sd.schrijf("conf/modules/engels.conf",
                   QString("GenericExecuteSynth \"printf %s \\'$DATA\\' >> %1\"\nAddVoice \"en\" \"MALE1\" \"en\"\n")
                       .arg(sd.dir.filePath("gezegd.txt")));
        QVERIFY(sd.start("AddModule \"engels\" \"sd_generic\" \"engels.conf\"\nDefaultModule \"engels\"\n"));
        SsipSpeech speech;
        bool gemeld = true;
        speech.whenKnown([&](bool beschikbaar) { gemeld = beschikbaar; });
        speech.say("Welke uitkomst heeft 3 plus 4?");
        QVERIFY(wachtOpStem(speech));
        QVERIFY(!gemeld);
        QVERIFY(!speech.available());
        QVERIFY(speech.voice().isEmpty());
        QCOMPARE(speech.problem(), Speech::noDutchVoiceProblem());
        speech.say("Je antwoord is juist.");
        QTest::qWait(500);
        QVERIFY(!QFileInfo::exists(sd.dir.filePath("gezegd.txt")));
    }

    // speech-dispatcher's own espeak-ng module, as installed: it lists about
    // a hundred Dutch variants beside "Dutch"; the plain one is chosen and
    // says the sentence to its end, and its sound reaches the sound device
    // (ALSA's, here writing into a file).
    void espeakModule()
    {
        const QString conf = "/etc/speech-dispatcher/modules/espeak-ng.conf";
        if (!EigenSpraakserver::geinstalleerd() || !QFileInfo::exists(conf))
            QSKIP("speech-dispatcher-espeak-ng is not installed");
        EigenSpraakserver sd;
        const QString opname = sd.dir.filePath("klank.raw");
        QVERIFY(sd.startEspeak(opname));
        SsipSpeech speech;
        QVERIFY(wachtOpStem(speech));
        QCOMPARE(speech.voice(), QString("Dutch"));
        QSignalSpy klaar(&speech, &SsipSpeech::finished);
        speech.say("Je antwoord is juist.");
        QVERIFY(klaar.wait(30000));
        // 16-bit samples; more than half a second of them loud enough to hear.
        QFile klank(opname);
        QTRY_VERIFY_WITH_TIMEOUT(klank.size() > 0, 10000);
        QVERIFY(klank.open(QIODevice::ReadOnly));
        const QByteArray data = klank.readAll();
        const auto* monster = reinterpret_cast<const qint16*>(data.constData());
        qsizetype hoorbaar = 0;
        for (qsizetype i = 0; i < data.size() / 2; ++i) hoorbaar += std::abs(monster[i]) > 300;
        QVERIFY2(hoorbaar > 11025, qPrintable(QString::number(hoorbaar)));
    }

    // The real speech-dispatcher whose sound server is missing stops
    // answering in the middle of a series: the voice may go, with its
    // reason, but ending never waits for it.
    void zonderGeluidsserver()
    {
        const QString conf = "/etc/speech-dispatcher/modules/espeak-ng.conf";
        if (!EigenSpraakserver::geinstalleerd() || !QFileInfo::exists(conf))
            QSKIP("speech-dispatcher-espeak-ng is not installed");
        EigenSpraakserver sd;
        QVERIFY(sd.startEspeak(QString(), "unix:" + sd.dir.filePath("geen-geluidsserver")));
        auto speech = std::make_unique<SsipSpeech>();
        QVERIFY(wachtOpStem(*speech));
        QVERIFY(speech->available());
        QSignalSpy verloren(speech.get(), &SsipSpeech::failed);
        for (const char* zin : {"Welke uitkomst heeft 3 plus 4?", "Je antwoord is juist.", "Welke uitkomst heeft 8 min 2?",
                                "Helaas! Fout!"}) {
            speech->say(zin);
            QTest::qWait(700);
        }
        qInfo("%s", verloren.isEmpty() ? "the voice stayed" : qPrintable(speech->problem()));
        if (!verloren.isEmpty()) QVERIFY2(speech->problem().startsWith("voorlezen staat uit: "), qPrintable(speech->problem()));
        QElapsedTimer weg;
        weg.start();
        speech.reset();
        QVERIFY2(weg.elapsed() < 2000, qPrintable(QString::number(weg.elapsed())));
    }
};

QTEST_GUILESS_MAIN(TestSpeech)
#include "test_speech.moc"
