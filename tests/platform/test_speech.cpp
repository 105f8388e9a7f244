// The Dutch voice chosen by name from what the speech service lists, and the
// real voice where this machine has one.
#include "platform/qtspeech.h"
#include "platform/spraakserver.h"

#include <QSignalSpy>
#include <QtTest>

Q_DECLARE_METATYPE(QList<VoiceOffer>)

namespace {

// The voice is looked for on its own thread.
bool wachtOpStem(QtSpeech& speech)
{
    if (speech.known()) return true;
    QSignalSpy gevonden(&speech, &QtSpeech::found);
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
            QtSpeech speech;
            QVERIFY(wachtOpStem(speech));
            QVERIFY2(speech.available(), "no Dutch voice through speech-dispatcher");
            QSignalSpy klaar(&speech, &QtSpeech::finished);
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
        QtSpeech speech;
        bool gemeld = true;
        speech.whenKnown([&](bool beschikbaar) { gemeld = beschikbaar; });
        speech.say("Welke uitkomst heeft 3 plus 4?");
        QVERIFY(wachtOpStem(speech));
        QVERIFY(!gemeld);
        QVERIFY(!speech.available());
        QVERIFY(speech.voice().isEmpty());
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
        QtSpeech speech;
        QVERIFY(wachtOpStem(speech));
        QCOMPARE(speech.voice(), QString("Dutch"));
        QSignalSpy klaar(&speech, &QtSpeech::finished);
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
};

QTEST_GUILESS_MAIN(TestSpeech)
#include "test_speech.moc"
