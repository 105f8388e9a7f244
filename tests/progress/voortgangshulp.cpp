// A helper for the progress tests, run as a separate process:
//   reeks MAP NAAM  plays series as NAAM through the game's own start-up and
//                   recording, with the score file in MAP, answering right and
//                   wrong in turn; prints "oefening;vraag;antwoord" on standard
//                   output while each answer's message box is open. It never
//                   ends by itself before 300 answers: the test kills it.
//   houd PAD SEC    holds the progress database PAD locked for everyone else
//                   for SEC seconds; prints "vast" once it holds it.
//   server MAP ADRES NAAM SEC
//                   one computer of a school with a server: records answers
//                   as NAAM for SEC seconds through the game's recorder (its
//                   file in MAP), waits until the server has them all, and
//                   prints how many it recorded; exit 2 when they did not all
//                   arrive.
//   proefklas PAD   writes the tests' hand-made class of two (voortgangtest.h)
//                   into the progress database PAD, to look at the window.
#include "platform/scripted.h"
#include "toolkit/widgets.h"
#include "practice/frmZolvander.h"
#include "progress/Voortgangsrecorder.h"
#include "progress/voortgangtest.h"
#include "shell/Toepassing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <cstdio>

namespace {

void druk(const QString& tekst)
{
    std::fputs(tekst.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

int houd(const QString& pad, double seconden)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(pad);
    if (!db.open()) return 1;
    QSqlQuery q(db);
    // An exclusive lock that even readers meet, held until the end.
    for (const char* sql : {"PRAGMA locking_mode=EXCLUSIVE", "BEGIN EXCLUSIVE",
                            "CREATE TABLE IF NOT EXISTS vast (x)", "INSERT INTO vast VALUES (1)"}) {
        if (!q.exec(QString::fromLatin1(sql))) {
            std::fprintf(stderr, "%s: %s\n", sql, qPrintable(q.lastError().text()));
            return 1;
        }
    }
    druk(QStringLiteral("vast\n"));
    QThread::msleep(qRound(seconden * 1000));
    return 0;
}

int reeks(const QString& map, const QString& naam)
{
    ScriptedPlatform sp;
    sp.paths.program = map;
    sp.paths.scores = map + QStringLiteral("/scores1.dat");
    sp.dialogs.inputs.enqueue(naam);
    Toepassing toepassing(sp.platform);
    toepassing.Opstart();
    frmZolvander* f = toepassing.hoofd;
    sp.dialogs.onMessage = [f](const ShownMessage& m) {
        if (m.title == QLatin1String("PRIMA ZO !") || m.title == QLatin1String("OEPS !"))
            druk(QStringLiteral("%1;%2;%3\n").arg(f->Oefening).arg(f->lblVraag1->text(), f->txtAntwoord->text()));
    };
    for (int n = 0; n < 300; ++n) {
        if (f->cmdStarten->isVisible()) f->cmdStarten->click();
        f->txtAntwoord->setText(n % 2 ? f->txtOplossing + QStringLiteral("9") : f->txtOplossing);
        f->cmdJuist->click();
    }
    return 0;
}

int server(const QString& map, const QString& adres, const QString& naam, double seconden)
{
    Voortgangsrecorder recorder(map + QStringLiteral("/voortgang.sqlite"), QStringLiteral("klas5"), adres);
    QElapsedTimer klok;
    klok.start();
    int n = 0;
    while (klok.elapsed() < seconden * 1000) {
        Antwoordrecord a;
        a.naam = naam;
        a.niveau = 1;
        a.reeks = 30;
        a.oefening = n % 30 + 1;
        a.soort = n % 12 + 1;
        a.vraag = QStringLiteral("(%1 + 2) x 3 = ...  ?").arg(n);
        a.uitkomst = QString::number((n + 2) * 3);
        a.antwoord = a.uitkomst;
        a.goed = true;
        a.seconden = 1.5;
        a.punten = n;
        if (!recorder.Bewaar(a)) return 1;
        ++n;
        QThread::msleep(20);   // a class answers at a child's pace, many at once
    }
    if (!recorder.Zender()->WachtTotVerzonden(120000)) return 2;
    druk(QStringLiteral("%1\n").arg(n));
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // Thirty at once need no windows.
    if (argc == 3 && QByteArray(argv[1]) == "proefklas") {
        QCoreApplication app(argc, argv);
        Voortgangsrecorder recorder(app.arguments().at(2), QStringLiteral("klas5"));
        for (const Antwoordrecord& a : Proefklas())
            if (!recorder.Bewaar(a)) return 1;
        return 0;
    }
    if (argc == 6 && QByteArray(argv[1]) == "server") {
        QCoreApplication app(argc, argv);
        const QStringList args = app.arguments();
        return server(args.at(2), args.at(3), args.at(4), args.at(5).toDouble());
    }
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args.at(1) == QLatin1String("reeks")) return reeks(args.at(2), args.at(3));
    if (args.size() == 4 && args.at(1) == QLatin1String("houd")) return houd(args.at(2), args.at(3).toDouble());
    std::fputs("gebruik: voortgangshulp (reeks MAP NAAM | houd PAD SEC | server MAP ADRES NAAM SEC | proefklas PAD)\n", stderr);
    return 64;
}
