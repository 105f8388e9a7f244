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
    // output: libao's null driver, or with `opname` ALSA's file plugin over
    // its null device, which writes the samples as the module plays them
    // (raw, as the module hands them over), each time added to the end.
    // False when it does not start.
    bool start(const QString& config, const QString& opname = QString())
    {
        QDir(dir.path()).mkpath("log");
        const QString audio = opname.isEmpty() ? QString("AudioOutputMethod \"libao\"\n")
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
    bool startEspeak(const QString& opname = QString())
    {
        const QString conf = "/etc/speech-dispatcher/modules/espeak-ng.conf";
        QDir().mkpath(dir.filePath("conf/modules"));
        if (!QFile::copy(conf, dir.filePath("conf/modules/espeak-ng.conf"))) return false;
        return start("AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\nDefaultModule \"espeak-ng\"\n", opname);
    }
    ~EigenSpraakserver()
    {
        qunsetenv("SPEECHD_ADDRESS");
        if (server.state() == QProcess::NotRunning) return;
        server.terminate();
        if (!server.waitForFinished(10000)) server.kill();
    }
};
