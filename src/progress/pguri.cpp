#include "progress/pguri.h"

#include <QByteArray>
#include <QStringList>
#include <QUrl>

#include <algorithm>

namespace {

QString decoded(const QString& part)
{
    // Percent-decodes as UTF-8, so "a%20b" becomes "a b".
    return QUrl::fromPercentEncoding(part.toUtf8());
}

// libpq's quoting: single quotes, with backslash before ' and \.
QString quoted(const QString& value)
{
    // Backslashes are doubled before quotes get theirs, so the added backslashes are not doubled
    // again: it's becomes 'it\'s'.
    QString v = value;
    v.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

// Returned for every refusal in parsePgUri, carrying only the reason.
PgAddress invalid(const QString& why)
{
    PgAddress a;
    a.error = why;
    return a;
}

// libpq's keyword = value string (conninfo_parse): blanks around '=',
// a value in single quotes or up to the next blank, a backslash taking the
// next character as it is. Empty and `error` set when it cannot be read.
QList<std::pair<QString, QString>> keywordPairs(const QString& text, QString* error)
{
    QList<std::pair<QString, QString>> pairs;
    qsizetype i = 0;
    const qsizetype n = text.size();
    const auto blanks = [&] {
        while (i < n && text.at(i).isSpace()) ++i;
    };
    // Each pass reads one keyword and its value; blanks are skipped before the key and again after
    // the value.
    for (blanks(); i < n; blanks()) {
        const qsizetype start = i;
        while (i < n && text.at(i) != QLatin1Char('=') && !text.at(i).isSpace()) ++i;
        const QString key = text.mid(start, i - start);
        blanks();
        // A key with no '=' after it ("host" alone), or an empty key ("=x"), makes the whole text
        // unreadable rather than skipping that pair.
        if (key.isEmpty() || i >= n || text.at(i) != QLatin1Char('=')) {
            *error = QStringLiteral("'%1' in the database name is not keyword=value").arg(key);
            return {};
        }
        ++i;
        blanks();
        QString value;
        const bool inQuotes = i < n && text.at(i) == QLatin1Char('\'');
        if (inQuotes) ++i;
        // An unquoted value counts as closed from the start, so only a quote left open at the end
        // fails, as in "dbname='a b".
        bool closed = !inQuotes;
        for (; i < n; ++i) {
            const QChar c = text.at(i);
            // A backslash as the very last character has nothing to escape and is kept as an
            // ordinary character.
            if (c == QLatin1Char('\\') && i + 1 < n) {
                value += text.at(++i);
            } else if (inQuotes && c == QLatin1Char('\'')) {
                closed = true;
                ++i;
                break;
            } else if (!inQuotes && c.isSpace()) {
                break;
            } else {
                value += c;
            }
        }
        if (!closed) {
            *error = QStringLiteral("unterminated quoted value in the database name");
            return {};
        }
        pairs.append({key, value});
    }
    return pairs;
}

// libpq expands a database name that holds '=' (or is itself an address)
// into the keywords it names, password and all.
bool expandsDbname(const QString& dbname)
{
    return dbname.contains(QLatin1Char('=')) || isPgUri(dbname);
}

bool isPasswordKey(const QString& key)
{
    return key == QLatin1String("password");
}

} // namespace

bool isPgUri(const QString& text)
{
    return text.startsWith(QLatin1String("postgresql://")) || text.startsWith(QLatin1String("postgres://"));
}

QString PgAddress::param(const QString& key) const
{
    for (const auto& [k, v] : params)
        if (k == key) return v;
    return {};
}

QString PgAddress::display() const
{
    // With user "ann", no hosts, ports "5433" and dbname "db" this gives "ann@localhost:5433/db".
    QString text = user.isEmpty() ? QString() : user + QLatin1Char('@');
    text += hosts.isEmpty() ? QStringLiteral("localhost") : hosts;
    if (!ports.isEmpty()) text += QLatin1Char(':') + ports;
    if (!dbname.isEmpty()) text += QLatin1Char('/') + dbname;
    if (!param(QStringLiteral("service")).isEmpty()) text += QStringLiteral(" (service ") + param(QStringLiteral("service")) + QLatin1Char(')');
    return redactedForMessage(text);
}

// Keys come in the order host, port, dbname, user, the parameters, then each default whose key is
// not yet present; with hosts "h" and default port=5432 the result is "host='h' port='5432'".
// dropUser removes the user field and any "user" parameter alike.
QString PgAddress::connectOptions(const QList<std::pair<QString, QString>>& defaults, bool dropUser) const
{
    QList<std::pair<QString, QString>> all;
    if (!hosts.isEmpty()) all.append({QStringLiteral("host"), hosts});
    if (!ports.isEmpty()) all.append({QStringLiteral("port"), ports});
    if (!dbname.isEmpty()) all.append({QStringLiteral("dbname"), dbname});
    if (!user.isEmpty() && !dropUser) all.append({QStringLiteral("user"), user});
    for (const auto& p : params)
        if (!(dropUser && p.first == QLatin1String("user"))) all.append(p);
    for (const auto& d : defaults) {
        bool set = false;
        for (const auto& p : all) set = set || p.first == d.first;
        if (!set) all.append(d);
    }
    QStringList pairs;
    for (const auto& [key, value] : all) pairs << key + QLatin1Char('=') + quoted(value);
    return pairs.join(QLatin1Char(' '));
}

PgAddress parsePgUri(const QString& uri)
{
    if (!isPgUri(uri)) return invalid(QStringLiteral("not a postgresql:// address"));
    // Qt's driver joins its options with ';', so no value may hold one.
    if (uri.contains(QLatin1Char(';')) || uri.contains(QLatin1String("%3B"), Qt::CaseInsensitive))
        return invalid(QStringLiteral("';' cannot be passed on"));
    PgAddress a;
    // Everything after the scheme; the query is cut off first, so a '?' ends the database name.
    QString rest = uri.mid(uri.indexOf(QLatin1String("://")) + 3);
    QString query;
    if (const qsizetype q = rest.indexOf(QLatin1Char('?')); q >= 0) {
        query = rest.mid(q + 1);
        rest.truncate(q);
    }
    // Without a '/' all of the rest is user info and hosts; "user:pa/ss@host" is refused by the
    // test below because the '@' follows the first '/' and the part before it has a ':' but no
    // '@'.
    QString authority = rest;
    // "user:pa/ss@host": a password holding '/' or '?' unencoded, which
    // would be read as a host, a port and a database name and so end up in
    // messages. Refused; such a password is written %2F, %3F (or better,
    // kept in the password file).
    if (const qsizetype slash = rest.indexOf(QLatin1Char('/'));
        slash >= 0 && rest.indexOf(QLatin1Char('@'), slash) > slash && rest.left(slash).contains(QLatin1Char(':'))
        && !rest.left(slash).contains(QLatin1Char('@')))
        return invalid(QStringLiteral("'@' after the host: a password holding '/' or '?' must be percent-encoded"));
    // The first '/' ends the host part; the database name after it is decoded and may itself be an
    // address or keywords.
    if (const qsizetype slash = rest.indexOf(QLatin1Char('/')); slash >= 0) {
        authority = rest.left(slash);
        a.dbname = decoded(rest.mid(slash + 1));
    }
    // The last '@' is taken, so an unencoded '@' in the user name stays in the user info; the
    // password after the first ':' is never stored.
    if (const qsizetype at = authority.lastIndexOf(QLatin1Char('@')); at >= 0) {
        const QString userinfo = authority.left(at);
        authority = authority.mid(at + 1);
        const qsizetype colon = userinfo.indexOf(QLatin1Char(':'));
        a.user = decoded(colon >= 0 ? userinfo.left(colon) : userinfo);
        a.hadPassword = colon >= 0;
    }
    QStringList hosts, ports;
    bool anyPort = false;
    if (!authority.isEmpty()) {
        // Hosts and ports stay aligned: "a:1,[::1]:2,b" gives hosts "a,::1,b" and ports "1,2,".
        for (const QString& hostPort : authority.split(QLatin1Char(','))) {
            QString host = hostPort, port;
            // A bracketed IPv6 host, whose own colons must not be read as a port.
            if (hostPort.startsWith(QLatin1Char('['))) {
                const qsizetype close = hostPort.indexOf(QLatin1Char(']'));
                if (close < 0) return invalid(QStringLiteral("unclosed '[' in the host"));
                host = hostPort.mid(1, close - 1);
                const QString after = hostPort.mid(close + 1);
                if (!after.isEmpty() && !after.startsWith(QLatin1Char(':')))
                    return invalid(QStringLiteral("unexpected text after ']'"));
                port = after.mid(1);
            } else if (const qsizetype colon = hostPort.lastIndexOf(QLatin1Char(':')); colon >= 0) {
                host = hostPort.left(colon);
                port = hostPort.mid(colon + 1);
            }
            // An empty port is allowed; any other must be a whole number from 1 to 65535.
            bool number = port.isEmpty();
            if (!port.isEmpty()) {
                const int p = port.toInt(&number);
                number = number && p > 0 && p < 65536;
            }
            if (!number) return invalid(QStringLiteral("port '%1' is not a number").arg(port));
            anyPort = anyPort || !port.isEmpty();
            hosts << decoded(host);
            ports << port;
        }
    }
    a.hosts = hosts.join(QLatin1Char(','));
    // Ports are only set when at least one host named a port, so "a,b" leaves them empty rather
    // than ",".
    if (anyPort) a.ports = ports.join(QLatin1Char(','));
    // Its keywords take the place of the name; a password among them is dropped.
    if (expandsDbname(a.dbname)) {
        const QString inner = a.dbname;
        a.dbname.clear();
        if (isPgUri(inner)) {
            // The inner address is parsed the same way, so its own database name may expand again.
            const PgAddress b = parsePgUri(inner);
            if (!b.valid) return invalid(QStringLiteral("the database name: ") + b.error);
            if (!b.hosts.isEmpty()) a.hosts = b.hosts;
            if (!b.ports.isEmpty()) a.ports = b.ports;
            if (!b.user.isEmpty()) a.user = b.user;
            a.dbname = b.dbname;
            a.params += b.params;
            a.hadPassword = a.hadPassword || b.hadPassword;
        } else {
            QString error;
            const auto pairs = keywordPairs(inner, &error);
            if (!error.isEmpty()) return invalid(error);
            // A later duplicate key overwrites the field; unknown keys are appended to params even
            // when repeated.
            for (const auto& [key, value] : pairs) {
                if (isPasswordKey(key)) a.hadPassword = true;
                else if (key == QLatin1String("host")) a.hosts = value;
                else if (key == QLatin1String("port")) a.ports = value;
                else if (key == QLatin1String("user")) a.user = value;
                else if (key == QLatin1String("dbname")) a.dbname = value;
                else a.params.append({key, value});
            }
        }
    }
    // Query keys all go to params, even "host" or "user", after any expanded ones; param() returns
    // the first match.
    if (!query.isEmpty()) {
        for (const QString& pair : query.split(QLatin1Char('&'))) {
            const qsizetype eq = pair.indexOf(QLatin1Char('='));
            // Refused when there is no '=' or the key before it is empty.
            if (eq <= 0) return invalid(QStringLiteral("query part '%1' is not key=value").arg(decoded(pair)));
            const QString key = decoded(pair.left(eq));
            if (isPasswordKey(key)) {
                a.hadPassword = true;
                continue;
            }
            a.params.append({key, decoded(pair.mid(eq + 1))});
        }
    }
    if (a.hosts.isEmpty() && a.dbname.isEmpty() && a.params.isEmpty())
        return invalid(QStringLiteral("neither a host, a database nor a parameter"));
    a.valid = true;
    return a;
}

QString redactedForMessage(const QString& text)
{
    QString r = withoutPassword(text);
    // Whatever could be a password that withoutPassword() did not find as
    // one (it reads as libpq does): from a ':' to the last '@' after it.
    const qsizetype scheme = r.indexOf(QLatin1String("://"));
    const qsizetype begin = scheme >= 0 ? scheme + 3 : 0;
    const qsizetype at = r.lastIndexOf(QLatin1Char('@'));
    // Removes from the first ':' after the scheme to the last '@': "u:secret@h" becomes "u@h",
    // though withoutPassword left it alone because it has no scheme.
    if (at > begin)
        if (const qsizetype colon = r.indexOf(QLatin1Char(':'), begin); colon >= 0 && colon < at) r.remove(colon, at - colon);
    // An address that cannot be read may hold a password with '&' in its
    // query: the query is left out.
    if (scheme >= 0 && !parsePgUri(text).valid)
        if (const qsizetype vraag = r.indexOf(QLatin1Char('?'), begin); vraag >= 0) r = r.left(vraag) + QStringLiteral("?…");
    return r;
}

QString withoutPassword(const QString& text)
{
    if (!isPgUri(text)) return text;
    // einde ends the host part at the first '/' or '?' after the scheme.
    const qsizetype begin = text.indexOf(QLatin1String("://")) + 3;
    qsizetype einde = text.size();
    for (const QChar c : {QLatin1Char('/'), QLatin1Char('?')})
        if (const qsizetype i = text.indexOf(c, begin); i >= 0) einde = std::min(einde, i);
    QString uri = text;
    // As parsePgUri reads it: the user info runs to the last '@'.
    if (const qsizetype at = uri.lastIndexOf(QLatin1Char('@'), einde - 1); at >= begin) {
        if (const qsizetype colon = uri.indexOf(QLatin1Char(':'), begin); colon >= 0 && colon < at)
            uri.remove(colon, at - colon);
        einde -= text.size() - uri.size();
    }
    // A database name that libpq expands, written again without its password.
    if (einde < uri.size() && uri.at(einde) == QLatin1Char('/')) {
        qsizetype naamEinde = uri.indexOf(QLatin1Char('?'), einde);
        if (naamEinde < 0) naamEinde = uri.size();
        const QString naam = decoded(uri.mid(einde + 1, naamEinde - einde - 1));
        if (expandsDbname(naam)) {
            QString zonder;
            if (isPgUri(naam)) {
                zonder = withoutPassword(naam);
            } else {
                QString error;
                QStringList paren;
                for (const auto& [key, value] : keywordPairs(naam, &error))
                    if (!isPasswordKey(key)) paren << key + QLatin1Char('=') + quoted(value);
                zonder = paren.join(QLatin1Char(' '));
            }
            // The rewritten name is percent-encoded again, so its encoding may differ from the
            // input's.
            uri.replace(einde + 1, naamEinde - einde - 1, QString::fromLatin1(QUrl::toPercentEncoding(zonder)));
        }
    }
    // Query parts whose decoded key is "password" are dropped; when none remain the '?' goes too.
    const qsizetype vraag = uri.indexOf(QLatin1Char('?'), einde);
    if (vraag < 0) return uri;
    QStringList delen;
    for (const QString& deel : uri.mid(vraag + 1).split(QLatin1Char('&')))
        if (QUrl::fromPercentEncoding(deel.section(QLatin1Char('='), 0, 0).toUtf8()) != QLatin1String("password"))
            delen << deel;
    return uri.left(vraag) + (delen.isEmpty() ? QString() : QLatin1Char('?') + delen.join(QLatin1Char('&')));
}
