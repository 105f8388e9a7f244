/*
 * Parses SSIP replies out of a byte stream, encodes text for SPEAK and works out the service's
 * socket. SsipReader keeps the bytes from add() in pending; next() cuts them into lines and
 * gathers lines of one code into building until a line with a space after the code closes it. Once
 * broken, add() drops input and next() returns nothing for good.
 */
#include "platform/ssip.h"

#include <QDir>

#include <cctype>

void SsipReader::add(const QByteArray& bytes)
{
    if (isBroken) return;
    pending += bytes;
}

std::optional<SsipReply> SsipReader::next()
{
    // Loops because one add() may bring several lines; a line with '-' after its code only adds to
    // building and goes round.
    while (!isBroken) {
        const qsizetype end = pending.indexOf('\n');
        if (end < 0) {
            // A line that never ends is no reply.
            if (pending.size() > MaxLine) isBroken = true;
            return std::nullopt;
        }
        QByteArray line = pending.left(end);
        pending.remove(0, end + 1);
        if (line.endsWith('\r')) line.chop(1);
        // "DDD-" or "DDD ", the first digit 1 to 9.
        const bool shaped = line.size() >= 4 && line.size() <= MaxLine && line[0] >= '1' && line[0] <= '9'
            && std::isdigit(static_cast<unsigned char>(line[1])) && std::isdigit(static_cast<unsigned char>(line[2]))
            && (line[3] == '-' || line[3] == ' ');
        if (!shaped) {
            isBroken = true;
            return std::nullopt;
        }
        const int code = line.left(3).toInt();
        // All lines of one reply share a code: "250-a" followed by "251 b" breaks the reader.
        if (!building.lines.isEmpty() && code != building.code) {
            isBroken = true;
            return std::nullopt;
        }
        building.code = code;
        building.lines.push_back(line.mid(4));
        buildingBytes += line.size();
        if (line[3] == ' ') {
            buildingBytes = 0;
            // Hands out the reply and leaves an empty one: "251-x" then "251 y" give code 251 and
            // lines {"x", "y"}.
            return std::exchange(building, SsipReply{});
        }
        if (building.lines.size() >= maxLines || buildingBytes > MaxReplyBytes) {
            isBroken = true;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

QByteArray ssipSpeakData(const QString& text)
{
    QString clean = text;
    clean.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QByteArray data;
    // CR LF became LF above; a lone CR or any other control character turns into a space below, so
    // no line can end early.
    for (QString line : clean.split(QLatin1Char('\n'))) {
        for (QChar& c : line)
            if (c.category() == QChar::Other_Control) c = QLatin1Char(' ');
        QByteArray bytes = line.toUtf8();
        // A doubled dot keeps a line such as ".5" from reading as the closing dot.
        if (bytes.startsWith('.')) bytes.prepend('.');
        data += bytes + "\r\n";
    }
    return data + ".\r\n";
}

SsipAddress ssipAddress()
{
    SsipAddress address;
    const QString given = qEnvironmentVariable("SPEECHD_ADDRESS");
    if (!given.isEmpty()) {
        const QString method = given.section(QLatin1Char(':'), 0, 0);
        if (method != QLatin1String("unix_socket")) {
            address.problem = QStringLiteral("SPEECHD_ADDRESS %1 wordt niet ondersteund (alleen unix_socket:PAD)")
                                  .arg(method);
            return address;
        }
        address.socketPath = given.section(QLatin1Char(':'), 1, -1);
        if (!address.socketPath.isEmpty()) return address;
    }
    // As speech-dispatcher's own client library looks for it.
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty()) {
        runtime = qEnvironmentVariable("XDG_CACHE_HOME");
        if (runtime.isEmpty()) runtime = QDir::homePath() + QLatin1String("/.cache");
    }
    address.socketPath = runtime + QLatin1String("/speech-dispatcher/speechd.sock");
    address.isDefault = true;
    return address;
}
