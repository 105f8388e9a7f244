#pragma once
// Helpers for the progress tests: reading a database as it lies on disk,
// counting the recorder's lines on standard error, and making answers.
#include "progress/Antwoordrecord.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariantMap>
#include <QVector>

#include <cstdio>

// Every row of the answer table, in the order of recording, read through a
// connection of its own (never the code under test).
inline QVector<QVariantMap> rijenIn(const QString& pad, QString* fout = nullptr)
{
    static QAtomicInt teller;
    const QString naam = QStringLiteral("test-%1").arg(teller.fetchAndAddRelaxed(1));
    QVector<QVariantMap> rijen;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), naam);
        db.setDatabaseName(pad);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QSqlQuery q(db);
        if (!db.open() || !q.exec(QStringLiteral("SELECT * FROM antwoord ORDER BY nr"))) {
            if (fout) *fout = q.lastError().text() + db.lastError().text();
        } else {
            while (q.next()) {
                QVariantMap rij;
                const QSqlRecord r = q.record();
                for (int i = 0; i < r.count(); ++i) rij.insert(r.fieldName(i), r.value(i));
                rijen.push_back(rij);
            }
        }
    }
    QSqlDatabase::removeDatabase(naam);
    return rijen;
}

// One value from a statement on its own connection.
inline QVariant waardeIn(const QString& pad, const QString& sql)
{
    static QAtomicInt teller;
    const QString naam = QStringLiteral("waarde-%1").arg(teller.fetchAndAddRelaxed(1));
    QVariant waarde;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), naam);
        db.setDatabaseName(pad);
        QSqlQuery q(db);
        if (db.open() && q.exec(sql) && q.next()) waarde = q.value(0);
    }
    QSqlDatabase::removeDatabase(naam);
    return waarde;
}

// Counts the recorder's lines on standard error while it lives.
class Foutregels {
public:
    Foutregels() { vorige = qInstallMessageHandler(&Foutregels::vang); aantal() = 0; }
    ~Foutregels() { qInstallMessageHandler(vorige); }
    static int& aantal()
    {
        static int n = 0;
        return n;
    }

private:
    static void vang(QtMsgType, const QMessageLogContext&, const QString& tekst)
    {
        if (tekst.startsWith(QLatin1String("Zolvander: de voortgang kan niet bewaard worden"))) ++aantal();
        else std::fprintf(stderr, "%s\n", qPrintable(tekst));
    }
    QtMessageHandler vorige;
};

// An answer with the given fields and plain values elsewhere.
inline Antwoordrecord antwoord(const QString& naam, const QString& tijdstip, int soort, bool goed,
                               double seconden, const QString& antwoordtekst = QStringLiteral("7"))
{
    Antwoordrecord a;
    a.tijdstip = QDateTime::fromString(tijdstip, Qt::ISODate);
    a.naam = naam;
    a.account = QStringLiteral("klas5");
    a.niveau = 1;
    a.reeks = 10;
    a.oefening = 1;
    a.soort = soort;
    a.vraag = QStringLiteral("(6 x 7) + 8 = ...  ?");
    a.uitkomst = QStringLiteral("50");
    a.antwoord = antwoordtekst;
    a.goed = goed;
    a.seconden = seconden;
    a.punten = goed ? 1 : 0;
    a.uitwerking = QStringLiteral("6 x 7 = 42\r\n42 + 8 = 50\r\n\r\nHet juiste antwoord was dus : 50 .");
    return a;
}
