// The SDL sound services, heard for real: SDL's disk driver writes the mixed
// output to a file, and the tests look at the samples in it. Nothing here is
// timed: the output is measured in samples, and waits only bound a hang.
#include "platform/sdldevice.h"
#include "platform/sdleffects.h"
#include "platform/sdlmusic.h"
#include "platform/vreemd.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_mixer.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThread>
#include <QtEndian>
#include <QtTest>

#include <cmath>
#include <cstdio>
#include <optional>

#include <unistd.h>

namespace {

// --- Fixtures, made here ---------------------------------------------------

// A sine tone as a PCM WAV file image; `level` is the peak as a part of full scale.
QByteArray sineWav(int rate, int channels, int bits, double seconds, double hz, double level)
{
    const int frames = int(rate * seconds);
    const int bytesPerSample = bits / 8;
    QByteArray data;
    data.reserve(frames * channels * bytesPerSample);
    for (int i = 0; i < frames; ++i) {
        const double v = level * std::sin(2 * M_PI * hz * i / rate);
        for (int c = 0; c < channels; ++c) {
            if (bits == 8) {
                data.append(char(quint8(std::lround(128 + 127 * v))));
            } else {
                const qint16 s = qint16(std::lround(32767 * v));
                data.append(char(s & 0xff)).append(char((s >> 8) & 0xff));
            }
        }
    }
    auto le32 = [](quint32 v) { QByteArray b(4, 0); qToLittleEndian(v, b.data()); return b; };
    auto le16 = [](quint16 v) { QByteArray b(2, 0); qToLittleEndian(v, b.data()); return b; };
    QByteArray wav;
    wav += "RIFF" + le32(36 + data.size()) + "WAVE";
    wav += "fmt " + le32(16) + le16(1) + le16(channels) + le32(rate)
         + le32(rate * channels * bytesPerSample) + le16(channels * bytesPerSample) + le16(bits);
    wav += "data" + le32(data.size()) + data;
    return wav;
}

QByteArray varLength(quint32 v)
{
    QByteArray out(1, char(v & 0x7f));
    while (v >>= 7)
        out.prepend(char(0x80 | (v & 0x7f)));
    return out;
}

// One-track standard MIDI file at 120 beats a minute: an organ plays the
// notes one after another, each `ticks` long (480 ticks a beat, so 120 ticks
// is 0.125 s). Reverb and chorus off, so the sound ends soon after the notes.
QByteArray midiTune(const QList<int>& notes, int ticks)
{
    QByteArray track;
    track += QByteArray::fromHex("00FF510307A120");   // 500000 us a beat
    track += QByteArray::fromHex("00C010");           // drawbar organ
    track += QByteArray::fromHex("00B05B00" "00B05D00");
    for (int note : notes) {
        track += QByteArray::fromHex("0090") + char(note) + char(100);
        track += varLength(quint32(ticks)) + char(0x80) + char(note) + char(64);
    }
    track += QByteArray::fromHex("00FF2F00");
    QByteArray midi = QByteArray::fromHex("4D546864" "00000006" "0000" "0001" "01E0");
    QByteArray length(4, 0);
    qToBigEndian(quint32(track.size()), length.data());
    midi += "MTrk" + length + track;
    return midi;
}

// C E G C, 0.5 s in all.
const QList<int> Arpeggio{60, 64, 67, 72};
constexpr int ArpeggioTicks = 120;
constexpr double ArpeggioSeconds = 0.5;

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// --- Listening to the disk driver -------------------------------------------

struct Format {
    int rate = 0;
    int channels = 0;
};

// What the device was opened with; ask while it is open.
std::optional<Format> openFormat()
{
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&rate, &format, &channels) || format != AUDIO_S16SYS)
        return std::nullopt;
    return Format{rate, channels};
}

// The output, one value a frame: the loudest channel.
struct Recording {
    int rate = 0;
    QVector<int> frames;

    static Recording read(const QString& path, Format format)
    {
        Recording r;
        r.rate = format.rate;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return r;
        const QByteArray bytes = f.readAll();
        const auto* samples = reinterpret_cast<const qint16*>(bytes.constData());
        const qsizetype count = bytes.size() / qsizetype(sizeof(qint16)) / format.channels;
        r.frames.reserve(count);
        for (qsizetype i = 0; i < count; ++i) {
            int loudest = 0;
            for (int c = 0; c < format.channels; ++c) {
                const int s = samples[i * format.channels + c];
                if (std::abs(s) > std::abs(loudest))
                    loudest = s;
            }
            r.frames.push_back(loudest);
        }
        return r;
    }

    double seconds() const { return rate ? double(frames.size()) / rate : 0; }

    // First and last frame above the noise floor, or -1 when silent.
    static constexpr int Floor = 300;
    qsizetype firstSound() const
    {
        for (qsizetype i = 0; i < frames.size(); ++i)
            if (std::abs(frames[i]) > Floor)
                return i;
        return -1;
    }
    qsizetype lastSound() const
    {
        for (qsizetype i = frames.size() - 1; i >= 0; --i)
            if (std::abs(frames[i]) > Floor)
                return i;
        return -1;
    }
    bool silent() const { return firstSound() < 0; }
    double soundingSeconds() const
    {
        const qsizetype first = firstSound();
        return first < 0 ? 0 : double(lastSound() - first + 1) / rate;
    }
    // Runs of sound parted by at least `gap` seconds of silence, as
    // (start, length) in seconds.
    QList<QPair<double, double>> soundingParts(double gap) const
    {
        QList<QPair<double, double>> parts;
        const qsizetype gapFrames = qsizetype(gap * rate);
        qsizetype start = -1, last = -1;
        for (qsizetype i = 0; i < frames.size(); ++i) {
            if (std::abs(frames[i]) <= Floor)
                continue;
            if (start >= 0 && i - last > gapFrames) {
                parts.append({double(start) / rate, double(last - start + 1) / rate});
                start = -1;
            }
            if (start < 0)
                start = i;
            last = i;
        }
        if (start >= 0)
            parts.append({double(start) / rate, double(last - start + 1) / rate});
        return parts;
    }
    // Normalised correlation of two stretches of `seconds` starting at a and b.
    double likeness(double a, double b, double seconds) const
    {
        const qsizetype n = qsizetype(seconds * rate);
        const qsizetype ia = qsizetype(a * rate), ib = qsizetype(b * rate);
        if (ia + n > frames.size() || ib + n > frames.size())
            return 0;
        double ab = 0, aa = 0, bb = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const double x = frames[ia + i], y = frames[ib + i];
            ab += x * y;
            aa += x * x;
            bb += y * y;
        }
        return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
    }
    int peak() const
    {
        int p = 0;
        for (int s : frames)
            p = std::max(p, std::abs(s));
        return p;
    }
    // Frequency from the rising zero crossings between the first and last sound.
    double frequency() const
    {
        const qsizetype first = firstSound(), last = lastSound();
        if (first < 0)
            return 0;
        int rises = 0;
        qsizetype firstRise = -1, lastRise = -1;
        for (qsizetype i = first + 1; i <= last; ++i) {
            if (frames[i - 1] < 0 && frames[i] >= 0) {
                if (firstRise < 0)
                    firstRise = i;
                lastRise = i;
                ++rises;
            }
        }
        return rises < 2 ? 0 : (rises - 1) * double(rate) / double(lastRise - firstRise);
    }
};

// Sends SDL's output to a fresh file in a temporary folder.
class DiskOutput {
public:
    DiskOutput()
    {
        path = dir.filePath(QStringLiteral("output.raw"));
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(path));
    }
    QTemporaryDir dir;
    QString path;
};

// Catches what the libraries write to stderr meanwhile.
class StderrCapture {
public:
    StderrCapture()
    {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        if (file_.open())
            ::dup2(file_.handle(), STDERR_FILENO);
    }
    ~StderrCapture() { restore(); }
    QByteArray text()
    {
        restore();
        file_.seek(0);
        return file_.readAll();
    }

private:
    void restore()
    {
        if (saved_ < 0)
            return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }
    QTemporaryFile file_;
    int saved_ = -1;
};

// Output that may still be on its way to the file when the player has
// moved on: the device buffer being written and the file's own buffer.
constexpr double OutputLag = 0.15;

// Frames written to the disk driver's file so far.
qsizetype framesWritten(const QString& path, Format format)
{
    return qsizetype(QFileInfo(path).size() / qint64(sizeof(qint16)) / format.channels);
}

// Waits, without a busy loop, until `done`; false when it is not within
// `seconds`, which only bounds a hang.
template <typename Done>
bool waitFor(Done done, int seconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > seconds * 1000)
            return false;
        QThread::msleep(10);
    }
    return true;
}

// Waits until `seconds` more of output have reached the file: the device
// runs at its own pace, whatever the load on this thread.
bool waitForOutput(const QString& path, Format format, double seconds)
{
    const qsizetype until = framesWritten(path, format) + qsizetype(seconds * format.rate);
    return waitFor([&] { return framesWritten(path, format) >= until; }, 10);
}

QByteArray noise(int size, quint32 seed)
{
    QByteArray bytes(size, 0);
    for (char& c : bytes) {
        seed = seed * 1103515245u + 12345u;
        c = char(seed >> 24);
    }
    return bytes;
}

} // namespace

class TestSdlAudio : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void nothingOpensBeforeTheFirstSound();
    void effectPlaysTheWholeWav_data();
    void effectPlaysTheWholeWav();
    void effectIgnoresWhatIsNotWav_data();
    void effectIgnoresWhatIsNotWav();
    void effectPlaysOnWhileTheGameGoesOn();
    void tuneSoundsPlayCountTimes();
    void stopSilencesAtOnceAndPlayStartsAgain();
    void unplayableFileIsSilence_data();
    void unplayableFileIsSilence();
    void oddTuneFileIsMissing_data();
    void oddTuneFileIsMissing();
    void tuneFileMayAppearLater();
    void wavTuneCountsPlaysToo();
    void shutdownSilencesEverything();
    void withoutDeviceOneLineThenSilence();
    void withoutSoundFontOneLineAndEffectsStillPlay();
};

void TestSdlAudio::initTestCase()
{
    // The disk driver shouts a warning at every start.
    SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
    QVERIFY2(!SdlDevice::findSoundFont().isEmpty(), "no General MIDI sound font installed");
}

void TestSdlAudio::nothingOpensBeforeTheFirstSound()
{
    DiskOutput out;
    SdlDevice audio;
    SdlEffectSound sound(audio);
    SdlMediaPlayer player(audio);
    player.setFileName(out.dir.filePath("none.mid"));
    player.setPlayCount(3);
    QCOMPARE(player.playState(), MediaPlayer::Stopped);
    sound.playSync(QByteArray());
    QVERIFY(!SDL_WasInit(SDL_INIT_AUDIO));
    QVERIFY(!QFile::exists(out.path));

    sound.playSync(sineWav(22050, 1, 16, 0.05, 440, 0.5));
    QVERIFY(SDL_WasInit(SDL_INIT_AUDIO));
    QVERIFY(QFile::exists(out.path));
}

void TestSdlAudio::effectPlaysOnWhileTheGameGoesOn()
{
    const double seconds = 0.6;
    DiskOutput out;
    SdlDevice audio;
    SdlEffectSound sound(audio);
    // play() returns with the sound still sounding; the next one takes its place.
    sound.play(sineWav(22050, 1, 16, 2, 440, 0.5));
    QCOMPARE(Mix_Playing(-1), 1);
    sound.play(sineWav(22050, 1, 16, seconds, 660, 0.5));
    QCOMPARE(Mix_Playing(-1), 1);
    QTRY_COMPARE_WITH_TIMEOUT(Mix_Playing(-1), 0, 10000);
    const auto format = openFormat();
    QVERIFY(format);
    // Freed with the device, while one is still sounding.
    sound.play(sineWav(22050, 1, 16, 2, 440, 0.5));
    audio.shutdown();
    sound.play(sineWav(22050, 1, 16, seconds, 440, 0.5));

    // Heard: the cut-off start, then the whole second sound.
    const Recording heard = Recording::read(out.path, *format);
    QVERIFY(!heard.silent());
    QVERIFY2(heard.soundingSeconds() >= seconds - 0.03 && heard.soundingSeconds() < seconds + 1,
             qPrintable(QString::number(heard.soundingSeconds())));
}

void TestSdlAudio::effectPlaysTheWholeWav_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("bits");
    QTest::newRow("22050 Hz mono 16-bit") << 22050 << 1 << 16;
    QTest::newRow("44100 Hz stereo 16-bit") << 44100 << 2 << 16;
    QTest::newRow("11025 Hz mono 8-bit") << 11025 << 1 << 8;
}

void TestSdlAudio::effectPlaysTheWholeWav()
{
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(int, bits);
    const double seconds = 0.3, hz = 440, level = 0.5;
    const QByteArray wav = sineWav(rate, channels, bits, seconds, hz, level);
    const QByteArray before = wav;

    DiskOutput out;
    SdlDevice audio;
    SdlEffectSound sound(audio);
    binnenSeconden(10, "playSync", [&] { sound.playSync(wav); });
    const auto format = openFormat();
    QVERIFY(format);
    // playSync() returns once the sound has been mixed to its end.
    const qsizetype writtenOnReturn = framesWritten(out.path, *format);
    audio.shutdown();

    QCOMPARE(wav, before);
    const Recording heard = Recording::read(out.path, *format);
    QVERIFY(!heard.silent());
    QVERIFY2(writtenOnReturn >= heard.lastSound() - OutputLag * heard.rate,
             qPrintable(QString("returned at frame %1, sound ends at %2").arg(writtenOnReturn).arg(heard.lastSound())));
    QVERIFY2(std::abs(heard.soundingSeconds() - seconds) < 0.03,
             qPrintable(QString::number(heard.soundingSeconds())));
    const double expectedPeak = 32767 * level;
    QVERIFY2(std::abs(heard.peak() - expectedPeak) < 0.1 * expectedPeak,
             qPrintable(QString::number(heard.peak())));
    QVERIFY2(std::abs(heard.frequency() - hz) < 5, qPrintable(QString::number(heard.frequency())));
}

void TestSdlAudio::effectIgnoresWhatIsNotWav_data()
{
    QTest::addColumn<QByteArray>("image");
    const QByteArray wav = sineWav(22050, 1, 16, 0.3, 440, 0.5);
    QByteArray notWave = wav;
    notWave.replace(8, 4, "AVI ");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("Dit is geen geluid.");
    QTest::newRow("noise") << noise(20000, 12345);
    QTest::newRow("RIFF but not WAVE") << notWave;
    QTest::newRow("cut off in the header") << wav.left(30);
    QTest::newRow("MIDI") << midiTune(Arpeggio, ArpeggioTicks);
}

void TestSdlAudio::effectIgnoresWhatIsNotWav()
{
    QFETCH(QByteArray, image);
    const QByteArray before = image;
    DiskOutput out;
    SdlDevice audio;
    SdlEffectSound sound(audio);
    StderrCapture errors;
    binnenSeconden(10, "playSync", [&] { sound.playSync(image); });
    const bool opened = SDL_WasInit(SDL_INIT_AUDIO);
    const auto format = openFormat();
    QThread::msleep(200);   // room for a wrongly started sound to reach the file
    audio.shutdown();

    QCOMPARE(image, before);
    QCOMPARE(errors.text(), QByteArray());
    // Only what looks like WAV gets as far as the device; there SDL_mixer
    // refuses the rest, and nothing is heard.
    QCOMPARE(opened, looksLikeWav(image));
    if (opened) {
        QVERIFY(format);
        QVERIFY(Recording::read(out.path, *format).silent());
    }
}

void TestSdlAudio::tuneSoundsPlayCountTimes()
{
    QTemporaryDir dir;
    const QString tune = dir.filePath("tune.mid");
    QVERIFY(writeFile(tune, midiTune(Arpeggio, ArpeggioTicks)));

    // Seconds from the first sound to the last, or nothing when it never ended.
    auto listen = [&](int count) -> std::optional<double> {
        DiskOutput out;
        SdlDevice audio;
        SdlMediaPlayer player(audio);
        player.setFileName(tune);
        player.setPlayCount(count);
        StderrCapture errors;
        player.play();
        if (player.playState() != MediaPlayer::Playing)
            return std::nullopt;
        const auto format = openFormat();
        // playState() follows the sound: Stopped once every play has been mixed.
        if (!format || !waitFor([&] { return player.playState() == MediaPlayer::Stopped; }, 15))
            return std::nullopt;
        const qsizetype writtenWhenStopped = framesWritten(out.path, *format);
        // Let the last buffers reach the file.
        QThread::msleep(300);
        audio.shutdown();
        const Recording heard = Recording::read(out.path, *format);
        if (writtenWhenStopped < heard.lastSound() - OutputLag * heard.rate)
            return std::nullopt;
        // The synth plays without a word on stderr.
        if (!errors.text().isEmpty())
            return std::nullopt;
        return heard.soundingSeconds();
    };

    const auto once = listen(1);
    QVERIFY(once);
    QVERIFY2(*once > ArpeggioSeconds * 0.9, qPrintable(QString::number(*once)));

    const struct {
        int count;
        int extraPlays;
    } cases[] = {{0, 0}, {3, 2}};
    for (const auto& c : cases) {
        const auto seconds = listen(c.count);
        QVERIFY2(seconds, qPrintable(QString("play count %1").arg(c.count)));
        const double extra = *seconds - *once;
        QVERIFY2(std::abs(extra - c.extraPlays * ArpeggioSeconds) < 0.25,
                 qPrintable(QString("play count %1: %2 s more than one play").arg(c.count).arg(extra)));
    }
}

void TestSdlAudio::stopSilencesAtOnceAndPlayStartsAgain()
{
    DiskOutput out;
    const QString tune = out.dir.filePath("tune.mid");
    QVERIFY(writeFile(tune, midiTune(Arpeggio, ArpeggioTicks)));
    SdlDevice audio;
    SdlMediaPlayer player(audio);
    player.setFileName(tune);   // the default play count: far longer than this test

    player.play();
    const auto format = openFormat();
    QVERIFY(format);
    QCOMPARE(player.playState(), MediaPlayer::Playing);
    // The tune goes on by itself while this thread is blocked.
    QThread::msleep(400);
    QVERIFY(waitForOutput(out.path, *format, 0.4));
    QCOMPARE(player.playState(), MediaPlayer::Playing);
    player.stop();
    const qsizetype firstStop = framesWritten(out.path, *format);
    QCOMPARE(player.playState(), MediaPlayer::Stopped);
    QVERIFY(waitForOutput(out.path, *format, 0.5));
    QCOMPARE(player.playState(), MediaPlayer::Stopped);

    player.play();
    QCOMPARE(player.playState(), MediaPlayer::Playing);
    QVERIFY(waitForOutput(out.path, *format, 0.4));
    player.stop();
    const qsizetype secondStop = framesWritten(out.path, *format);
    QVERIFY(waitForOutput(out.path, *format, 0.2));
    audio.shutdown();

    const Recording heard = Recording::read(out.path, *format);
    const auto parts = heard.soundingParts(0.15);
    QCOMPARE(parts.size(), 2);
    // Each part ends where stop() was called, give or take what was on its way.
    const double stops[] = {double(firstStop) / heard.rate, double(secondStop) / heard.rate};
    for (int i = 0; i < 2; ++i) {
        const double end = parts[i].first + parts[i].second;
        QVERIFY2(end <= stops[i] + OutputLag,
                 qPrintable(QString("part %1 ends at %2 s, stopped at %3 s").arg(i).arg(end).arg(stops[i])));
    }
    QVERIFY2(parts[1].first >= stops[0], qPrintable(QString::number(parts[1].first)));
    // Both times from the first note on: the openings sound alike.
    const double likeness = heard.likeness(parts[0].first, parts[1].first, 0.1);
    QVERIFY2(likeness > 0.9, qPrintable(QString::number(likeness)));
}

void TestSdlAudio::unplayableFileIsSilence_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    const QByteArray tune = midiTune(Arpeggio, ArpeggioTicks);
    // An empty name means no file name at all; no content, no file.
    QTest::newRow("no file name") << QString() << QByteArray();
    QTest::newRow("missing") << "weg.mid" << QByteArray();
    QTest::newRow("empty") << "leeg.mid" << QByteArray("");
    QTest::newRow("text") << "tekst.mid" << QByteArray("Dit is geen muziek.\r\n");
    QTest::newRow("noise") << "ruis.mid" << noise(20000, 777);
    QTest::newRow("MIDI cut off in the header") << "kop.mid" << tune.left(10);
    QTest::newRow("MIDI header without its track") << "zonder.mid" << tune.left(14);
    QTest::newRow("MIDI track cut short") << "kort.mid" << tune.left(tune.size() - 5);
    QTest::newRow("MIDI followed by more than a tune's size")
        << "groot.mid" << tune + QByteArray(MaxTuneBytes, '\0');
}

void TestSdlAudio::unplayableFileIsSilence()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    DiskOutput out;
    const QString path = name.isEmpty() ? QString() : out.dir.filePath(name);
    if (!content.isNull())
        QVERIFY(writeFile(path, content));
    SdlDevice audio;
    SdlMediaPlayer player(audio);
    if (!path.isEmpty())
        player.setFileName(path);
    player.setPlayCount(3);
    StderrCapture errors;
    player.play();
    const auto format = openFormat();
    QCOMPARE(player.playState(), MediaPlayer::Stopped);
    QThread::msleep(300);
    QCOMPARE(player.playState(), MediaPlayer::Stopped);
    QCOMPARE(errors.text(), QByteArray());
    player.stop();
    QCOMPARE(player.playState(), MediaPlayer::Stopped);
    audio.shutdown();
    if (format)
        QVERIFY(Recording::read(out.path, *format).silent());
}

void TestSdlAudio::oddTuneFileIsMissing_data()
{
    QTest::addColumn<QString>("kind");
    for (const QString& kind : VreemdeSoorten)
        QTest::newRow(qPrintable(kind)) << kind;
}

void TestSdlAudio::oddTuneFileIsMissing()
{
    QFETCH(QString, kind);
    DiskOutput out;
    const QString tune = out.dir.filePath("cooleys.mid");
    QVERIFY(legVreemd(tune, kind));
    SdlDevice audio;
    SdlMediaPlayer player(audio);
    player.setFileName(tune);
    // The device first, so that only the tune's own reading is counted.
    QVERIFY(audio.open());

    const qint64 before = gelezenBytes();
    binnenSeconden(10, "play", [&] { player.play(); });
    const qint64 read = gelezenBytes() - before;
    QCOMPARE(player.playState(), MediaPlayer::Stopped);
    QVERIFY2(before >= 0 && read < 64 * 1024, qPrintable(QString("%1 bytes read").arg(read)));
    // The next play meets the same file, and does the same.
    binnenSeconden(10, "play", [&] { player.play(); });
    QCOMPARE(player.playState(), MediaPlayer::Stopped);
}

void TestSdlAudio::tuneFileMayAppearLater()
{
    DiskOutput out;
    const QString tune = out.dir.filePath("later.mid");
    SdlDevice audio;
    SdlMediaPlayer player(audio);
    player.setFileName(tune);
    player.play();
    QCOMPARE(player.playState(), MediaPlayer::Stopped);

    QVERIFY(writeFile(tune, midiTune(Arpeggio, ArpeggioTicks)));
    player.play();
    QCOMPARE(player.playState(), MediaPlayer::Playing);
    player.stop();
    QCOMPARE(player.playState(), MediaPlayer::Stopped);
}

void TestSdlAudio::wavTuneCountsPlaysToo()
{
    DiskOutput out;
    const QString tune = out.dir.filePath("toon.wav");
    const double seconds = 0.3, hz = 440;
    QVERIFY(writeFile(tune, sineWav(22050, 1, 16, seconds, hz, 0.5)));
    SdlDevice audio;
    SdlMediaPlayer player(audio);
    player.setFileName(tune);
    player.setPlayCount(2);
    player.play();
    const auto format = openFormat();
    QVERIFY(format);
    QCOMPARE(player.playState(), MediaPlayer::Playing);
    QVERIFY(waitFor([&] { return player.playState() == MediaPlayer::Stopped; }, 10));
    QThread::msleep(200);
    audio.shutdown();

    const Recording heard = Recording::read(out.path, *format);
    QVERIFY2(std::abs(heard.soundingSeconds() - 2 * seconds) < 0.05,
             qPrintable(QString::number(heard.soundingSeconds())));
    QVERIFY2(std::abs(heard.frequency() - hz) < 5, qPrintable(QString::number(heard.frequency())));
}

void TestSdlAudio::shutdownSilencesEverything()
{
    DiskOutput out;
    const QString tune = out.dir.filePath("tune.mid");
    QVERIFY(writeFile(tune, midiTune(Arpeggio, ArpeggioTicks)));
    const QByteArray beep = sineWav(22050, 1, 16, 0.3, 440, 0.5);
    SdlDevice audio;
    SdlEffectSound sound(audio);
    SdlMediaPlayer player(audio);
    player.setFileName(tune);
    player.play();
    const auto format = openFormat();
    QVERIFY(format);
    QCOMPARE(player.playState(), MediaPlayer::Playing);
    QVERIFY(waitForOutput(out.path, *format, 0.3));

    audio.shutdown();
    QCOMPARE(player.playState(), MediaPlayer::Stopped);
    const qint64 written = QFileInfo(out.path).size();
    // Nothing plays after it, and nothing waits for a sound.
    binnenSeconden(10, "sounds after shutdown", [&] {
        sound.playSync(beep);
        player.play();
    });
    QCOMPARE(player.playState(), MediaPlayer::Stopped);
    QVERIFY(!SDL_WasInit(SDL_INIT_AUDIO));
    QThread::msleep(200);
    QCOMPARE(QFileInfo(out.path).size(), written);
    QVERIFY(!Recording::read(out.path, *format).silent());
}

void TestSdlAudio::withoutDeviceOneLineThenSilence()
{
    qputenv("SDL_AUDIODRIVER", "geen-zulk-stuurprogramma");
    QTemporaryDir dir;
    const QString tune = dir.filePath("tune.mid");
    QVERIFY(writeFile(tune, midiTune(Arpeggio, ArpeggioTicks)));
    const QByteArray beep = sineWav(22050, 1, 16, 0.3, 440, 0.5);
    SdlDevice audio;
    SdlEffectSound sound(audio);
    SdlMediaPlayer player(audio);
    player.setFileName(tune);

    StderrCapture errors;
    binnenSeconden(10, "sounds without a device", [&] {
        sound.playSync(beep);
        player.play();
    });
    QCOMPARE(player.playState(), MediaPlayer::Stopped);
    player.stop();
    QCOMPARE(player.playState(), MediaPlayer::Stopped);
    QVERIFY(!SDL_WasInit(SDL_INIT_AUDIO));

    // The failure is remembered: no new attempt at every sound, even when
    // a device would be there now, and nothing more said.
    const QString output = dir.filePath("output.raw");
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(output));
    sound.playSync(beep);
    player.play();
    QCOMPARE(player.playState(), MediaPlayer::Stopped);
    QVERIFY(!SDL_WasInit(SDL_INIT_AUDIO));
    QVERIFY(!QFile::exists(output));

    const QList<QByteArray> lines = errors.text().split('\n');
    QCOMPARE(lines.size(), 2);   // one line and its end
    QVERIFY2(lines[0].startsWith("Zolvander: geen geluid: ") && lines[0].contains("geen-zulk-stuurprogramma"),
             lines[0].constData());
}

void TestSdlAudio::withoutSoundFontOneLineAndEffectsStillPlay()
{
    DiskOutput out;
    const QString tune = out.dir.filePath("tune.mid");
    QVERIFY(writeFile(tune, midiTune(Arpeggio, ArpeggioTicks)));
    const QString notAFont = out.dir.filePath("kapot.sf2");
    QVERIFY(writeFile(notAFont, "RIFF\x10\0\0\0WAVEfmt " + noise(4000, 99)));
    SdlDevice audio({out.dir.filePath("weg.sf2"), notAFont, out.dir.path()});
    SdlEffectSound sound(audio);
    SdlMediaPlayer player(audio);
    player.setFileName(tune);

    StderrCapture errors;
    player.play();
    QCOMPARE(player.playState(), MediaPlayer::Stopped);
    QVERIFY(audio.soundFont().isEmpty());
    sound.playSync(sineWav(22050, 1, 16, 0.3, 440, 0.5));
    player.play();
    QCOMPARE(player.playState(), MediaPlayer::Stopped);
    const auto format = openFormat();
    QVERIFY(format);
    audio.shutdown();

    const QList<QByteArray> lines = errors.text().split('\n');
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[0].startsWith("Zolvander: geen muziek: "), lines[0].constData());
    QVERIFY(!Recording::read(out.path, *format).silent());
}

QTEST_GUILESS_MAIN(TestSdlAudio)
#include "test_sdlaudio.moc"
