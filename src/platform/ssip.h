#pragma once
// speech-dispatcher's own protocol (SSIP): text lines over a socket, each
// reply one or more lines "CODE-text" closed by "CODE text". Only the parts
// the game's voice needs, and a reader that takes nothing on trust: the
// service is another program, and whatever it sends must not end ours.
#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

struct SsipReply {
    int code = 0;               // 2xx done, 3xx–5xx refused, 7xx an event
    QList<QByteArray> lines;    // the text after each code, the last line's included

    bool ok() const { return code >= 200 && code < 300; }
    bool event() const { return code >= 700 && code < 800; }
};

// Collects bytes as they arrive and hands out whole replies. Anything that is
// no reply (a line without a code, codes that change within a reply, a line
// or a reply beyond its bound) makes it broken for good.
class SsipReader {
public:
    explicit SsipReader(qsizetype maxReplyLines = 64) : maxLines(maxReplyLines) {}
    void setMaxReplyLines(qsizetype n) { maxLines = n; }
    void add(const QByteArray& bytes);
    // The next whole reply, if one has arrived.
    std::optional<SsipReply> next();
    bool broken() const { return isBroken; }

    static constexpr qsizetype MaxLine = 4096;
    static constexpr qsizetype MaxReplyBytes = 16 * 1024 * 1024;

private:
    QByteArray pending;
    SsipReply building;
    qsizetype buildingBytes = 0;
    qsizetype maxLines;
    bool isBroken = false;
};

// `text` as the data of SPEAK: lines ended by CR LF, a leading dot doubled,
// closed by a line holding a dot alone; no control characters.
QByteArray ssipSpeakData(const QString& text);

// Where the service listens: SPEECHD_ADDRESS ("unix_socket:PATH") when set,
// else $XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock. `problem` says why
// an address cannot be used (another method, say); `isDefault` is true for
// the default place, the only one where the service is started on demand.
struct SsipAddress {
    QString socketPath;
    bool isDefault = false;
    QString problem;
};
SsipAddress ssipAddress();
