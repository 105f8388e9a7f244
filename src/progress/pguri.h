#pragma once
// A PostgreSQL address as libpq reads one:
//   postgresql://[user[:password]@][host][:port][,host[:port]...][/dbname][?key=value&...]
// percent-encoded anywhere; a host that starts with '/' (written %2F) is the
// folder of a Unix socket. A database name holding '=' (or an address of its
// own) is expanded into its keywords, as libpq does with expand_dbname. A password is never kept: it belongs in libpq's
// password file (~/.pgpass or PGPASSFILE), never in a settings file.
#include <QList>
#include <QString>

#include <utility>

struct PgAddress {
    bool valid = false;
    QString error;                 // why not valid (technical, English)
    QString user;
    QString hosts;                 // comma-separated, as libpq takes them
    QString ports;                 // comma-separated, one per host; may be empty
    QString dbname;
    QList<std::pair<QString, QString>> params;   // the query's keys, the password's left out
    bool hadPassword = false;      // one was given and dropped

    QString param(const QString& key) const;
    // "user@host:port/dbname", for messages; never a password.
    QString display() const;
    // Everything as libpq keyword=value pairs, values quoted, for
    // QSqlDatabase::setConnectOptions. `defaults` are added for keys the
    // address does not set itself; `dropUser` leaves the address's user out.
    QString connectOptions(const QList<std::pair<QString, QString>>& defaults = {}, bool dropUser = false) const;
};

bool isPgUri(const QString& text);
PgAddress parsePgUri(const QString& uri);
// The address as written, its password (after the user, password= in the
// query or inside an expanded database name) cut out; any other text is
// returned as it is.
QString withoutPassword(const QString& text);
// For a message: withoutPassword(), and also whatever a mistyped address may
// hold as a password (from a ':' after the scheme to the last '@'), so that
// no part of one is ever printed, whatever its characters.
QString redactedForMessage(const QString& text);
