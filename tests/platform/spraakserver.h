#pragma once
// A speech-dispatcher of the test's own, on its own socket, so it needs no
// sound card and leaves the account's alone. SPEECHD_ADDRESS points the
// voice at it while it lives.
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

class EigenSpraakserver {
public:
    QTemporaryDir dir;
    QProcess server;

    static bool geinstalleerd()
    {
        return !QStandardPaths::findExecutable("speech-dispatcher").isEmpty()
            && !QStandardPaths::findExecutable("espeak-ng").isEmpty();
    }
    void schrijf(const QString& name, const QString& text)
    {
        QDir().mkpath(QFileInfo(dir.filePath(name)).absolutePath());
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::WriteOnly)) f.write(text.toUtf8());
    }
    // `config` completes speechd.conf. The modules must open some audio
    // output: libao's null driver; with `opname` ALSA's file plugin over its
    // null device, which writes the samples into that file (raw, as the
    // module hands them over, each time added to the end) but holds back one
    // whole ALSA buffer until the sentence ends, so it shows what was said,
    // not when; with `kaart` (a PulseAudio server's address) that server, as
    // a desktop's speech goes. False when it does not start.
    bool start(const QString& config, const QString& opname = QString(), const QString& kaart = QString())
    {
        QDir(dir.path()).mkpath("log");
        const QString audio = !kaart.isEmpty()   ? QString("AudioOutputMethod \"pulse\"\n")
                            : opname.isEmpty() ? QString("AudioOutputMethod \"libao\"\n")
                                               : QString("AudioOutputMethod \"alsa\"\nAudioALSADevice \"default\"\n");
        schrijf("conf/speechd.conf", QString("LogDir \"%1\"\n").arg(dir.filePath("log")) + audio + config);
        schrijf("home/.libao", "default_driver=null\n");
        if (!opname.isEmpty())
            schrijf("home/.asoundrc", QString("pcm.!default {\n type file\n slave.pcm \"null\"\n file \"%1\"\n"
                                              " format \"raw\"\n truncate no\n}\n")
                                          .arg(opname));
        const QString socket = dir.filePath("sock");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", dir.filePath("home"));
        if (!kaart.isEmpty()) env.insert("PULSE_SERVER", kaart);
        server.setProcessEnvironment(env);
        server.setProcessChannelMode(QProcess::ForwardedChannels);
        server.start(QStandardPaths::findExecutable("speech-dispatcher"),
                     {"-s", "-t", "60", "-C", dir.filePath("conf"), "-c", "unix_socket", "-S", socket, "-P",
                      dir.filePath("pid"), "-L", dir.filePath("log")});
        if (!server.waitForStarted()) return false;
        QDeadlineTimer deadline(20000);
        while (!QFileInfo::exists(socket) && !deadline.hasExpired() && server.state() == QProcess::Running)
            QThread::msleep(20);
        qputenv("SPEECHD_ADDRESS", ("unix_socket:" + socket).toUtf8());
        return QFileInfo::exists(socket);
    }
    // The installed espeak-ng module, with its Dutch voice as the default.
    bool startEspeak(const QString& opname = QString(), const QString& kaart = QString())
    {
        const QString conf = "/etc/speech-dispatcher/modules/espeak-ng.conf";
        QDir().mkpath(dir.filePath("conf/modules"));
        if (!QFile::copy(conf, dir.filePath("conf/modules/espeak-ng.conf"))) return false;
        return start("AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\nDefaultModule \"espeak-ng\"\n", opname, kaart);
    }
    ~EigenSpraakserver()
    {
        qunsetenv("SPEECHD_ADDRESS");
        if (server.state() == QProcess::NotRunning) return;
        server.terminate();
        if (!server.waitForFinished(10000)) server.kill();
    }
};

// A sound card of the test's own: a PulseAudio server (speech-dispatcher's
// default output, which PipeWire serves on a desktop too) with a null sink,
// which plays in real time as a card does, and `parec` writing what it plays
// into a file as it sounds (silence included), within a few milliseconds.
class EigenGeluidskaart {
public:
    static constexpr int Rate = 22050;   // mono, 16 bits
    QTemporaryDir dir;
    QProcess server;
    QProcess opnemer;

    static bool geinstalleerd()
    {
        return !QStandardPaths::findExecutable("pulseaudio").isEmpty()
            && !QStandardPaths::findExecutable("parec").isEmpty();
    }
    QString adres() const { return "unix:" + dir.filePath("run/sock"); }

    // False when the server or the recorder does not start.
    bool start(const QString& opname)
    {
        QDir(dir.path()).mkpath("run");
        QDir(dir.path()).mkpath("home");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", dir.filePath("home"));
        env.insert("XDG_RUNTIME_DIR", dir.filePath("run"));
        env.insert("PULSE_SERVER", adres());
        server.setProcessEnvironment(env);
        server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // -n: none of the desktop's modules; nobody else connects to this one.
        server.start(QStandardPaths::findExecutable("pulseaudio"),
                     {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--log-level=error",
                      "-L", "module-null-sink sink_name=kaart rate=" + QString::number(Rate),
                      "-L", "module-native-protocol-unix auth-anonymous=1 socket=" + dir.filePath("run/sock")});
        if (!server.waitForStarted()) return false;
        QDeadlineTimer deadline(20000);
        while (!QFileInfo::exists(dir.filePath("run/sock")) && !deadline.hasExpired()
               && server.state() == QProcess::Running)
            QThread::msleep(20);
        if (!QFileInfo::exists(dir.filePath("run/sock"))) return false;
        opnemer.setProcessEnvironment(env);
        opnemer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        opnemer.setStandardOutputFile(opname);
        opnemer.start(QStandardPaths::findExecutable("parec"),
                      {"-d", "kaart.monitor", "--raw", "--format=s16le", "--channels=1",
                       "--rate=" + QString::number(Rate), "--latency-msec=5"});
        if (!opnemer.waitForStarted()) return false;
        // Recording once the first silence arrives.
        while (QFileInfo(opname).size() == 0 && !deadline.hasExpired() && opnemer.state() == QProcess::Running)
            QThread::msleep(5);
        return QFileInfo(opname).size() > 0;
    }
    ~EigenGeluidskaart()
    {
        for (QProcess* p : {&opnemer, &server}) {
            if (p->state() == QProcess::NotRunning) continue;
            p->terminate();
            if (!p->waitForFinished(10000)) p->kill();
        }
    }
};
