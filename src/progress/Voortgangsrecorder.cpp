#include "progress/Voortgangsrecorder.h"

#include "progress/Antwoordkolommen.h"

#include "platform/samefile.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

#include <optional>
#include <utility>

Voortgangsrecorder::Voortgangsrecorder(const QString& pad, const QString& account, const QString& server)
    : bestand(pad, Voortgangsbestand::Wijze::Aanmaken), account(account)
{
    if (!server.isEmpty()) verzonden = Voortgangsbestand::Wacht;
    // What waits from an earlier run goes now.
    if (!server.isEmpty()) {
        zender = std::make_unique<Voortgangszender>(pad, server);
        zender->Verzend();
    }
}

Voortgangsrecorder::~Voortgangsrecorder()
{
    zender.reset();
    invoegen.reset();   // before its connection goes
}

bool Voortgangsrecorder::Open()
{
    // A classmate who may write the file may add a trigger to it at any time.
    if (bestand.isOpen() && invoegen && bestand.inhoudVertrouwd()) return true;
    invoegen.reset();
    if (!bestand.open()) return false;
    invoegen = std::make_unique<QSqlQuery>(bestand.database());
    // A record already there (same id) is the same answer: kept once. Only
    // that conflict is passed over; any other fault is reported.
    const QString sql = QStringLiteral("INSERT INTO antwoord (%1, verzonden) VALUES (%2) ON CONFLICT (id) DO NOTHING")
                            .arg(Antwoordkolommen::Lijst(), Antwoordkolommen::Plaatsen(Antwoordkolommen::Aantal() + 1));
    if (!invoegen->prepare(sql)) {
        bestand.mislukt(invoegen->lastError());
        invoegen.reset();
        bestand.sluit();
        return false;
    }
    HaalGeparkeerdTerug();
    return true;
}

void Voortgangsrecorder::HaalGeparkeerdTerug()
{
    // Once per run: the file that could not take them then takes them now.
    const QString pad = std::exchange(geparkeerd, QString());
    if (pad.isEmpty() || sameFile(pad, bestand.pad()) || !QFileInfo::exists(pad)) return;
    Voortgangsbestand eigen(pad, Voortgangsbestand::Wijze::Bestaand);
    const auto mislukt = [this, &eigen](const QString& reden) {
        qWarning("Zolvander: de antwoorden in %s konden niet teruggezet worden in %s: %s",
                 qUtf8Printable(QDir::toNativeSeparators(eigen.pad())),
                 qUtf8Printable(QDir::toNativeSeparators(bestand.pad())), qUtf8Printable(reden));
    };
    if (!eigen.open()) {
        if (eigen.toestand() != Voortgangsbestand::Toestand::Ontbreekt) mislukt(eigen.melding());
        return;
    }
    QSqlDatabase db = eigen.database();
    {
        // A file from before parking was marked holds none.
        QSqlQuery kolom(db);
        if (!kolom.exec(QStringLiteral("SELECT count(*) FROM pragma_table_info('antwoord') WHERE name = 'verzonden'"))
            || !kolom.next() || kolom.value(0).toInt() == 0)
            return;
    }
    // In blocks; each row goes in by its id, so one copied before a cut-off
    // is passed over, and leaves the player's file only once it is in.
    for (;;) {
        QVector<Antwoordrecord> rijen;
        qint64 laatste = 0;
        {
            QSqlQuery lees(db);
            lees.setForwardOnly(true);
            if (!lees.prepare(QStringLiteral("SELECT nr, %1 FROM antwoord WHERE verzonden = ? ORDER BY nr LIMIT 500")
                                  .arg(Antwoordkolommen::Lijst()))) {
                mislukt(lees.lastError().text());
                return;
            }
            lees.addBindValue(Voortgangsbestand::Geparkeerd);
            if (!lees.exec()) {
                mislukt(lees.lastError().text());
                return;
            }
            while (lees.next()) {
                laatste = lees.value(0).toLongLong();
                rijen << Antwoordkolommen::Lees(lees, 1);
            }
        }
        if (rijen.isEmpty()) return;
        QSqlDatabase hier = bestand.database();
        bool gelukt = hier.transaction();
        for (const Antwoordrecord& a : std::as_const(rijen)) {
            if (!gelukt) break;
            QVariantList waarden = Antwoordkolommen::Waarden(a);
            waarden << verzonden;
            for (int i = 0; i < waarden.size(); ++i) invoegen->bindValue(i, waarden.at(i));
            gelukt = invoegen->exec();
        }
        if (gelukt) gelukt = hier.commit();
        if (!gelukt) {
            const QSqlError fout = invoegen->lastError().isValid() ? invoegen->lastError() : hier.lastError();
            invoegen->finish();
            hier.rollback();
            mislukt(fout.text());
            return;
        }
        QSqlQuery wis(db);
        wis.prepare(QStringLiteral("DELETE FROM antwoord WHERE verzonden = ? AND nr <= ?"));
        wis.addBindValue(Voortgangsbestand::Geparkeerd);
        wis.addBindValue(laatste);
        if (!wis.exec()) {
            // In both now: taken again next time, and passed over by its id.
            mislukt(wis.lastError().text());
            return;
        }
    }
}

void Voortgangsrecorder::Meld(const QString& reden)
{
    if (gemeld) return;
    gemeld = true;
    qWarning("Zolvander: de voortgang kan niet bewaard worden in %s: %s",
             qUtf8Printable(QDir::toNativeSeparators(bestand.pad())), qUtf8Printable(reden));
}

QString Voortgangsrecorder::Melding()
{
    if (getoond || bestand.toestand() != Voortgangsbestand::Toestand::Alleenlezen) return {};
    getoond = true;
    return QStringLiteral("De antwoorden kunnen niet bewaard worden in het voortgangsbestand\r\n%1\r\n(%2).\r\n\r\n"
                          "Ze blijven bewaard tot het einde van het spel; wat dan nog niet bewaard kan "
                          "worden, gaat naar de eigen map van de speler. Zo'n bestand van een klas is voor alle "
                          "spelers schrijfbaar wanneer het in een map van een gedeelde groep met het "
                          "set-group-ID-bit staat en elke speler umask 002 heeft.")
        .arg(QDir::toNativeSeparators(bestand.pad()), bestand.fout());
}

bool Voortgangsrecorder::Bewaar(const Antwoordrecord& antwoord)
{
    try {
        Antwoordrecord r = antwoord;
        if (r.id.isEmpty()) r.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        if (r.account.isEmpty()) r.account = account;
        if (!r.tijdstip.isValid()) r.tijdstip = QDateTime::currentDateTime();
        wachtend.push_back(r);
        if (wachtend.size() > MaxWachtend) wachtend.removeFirst();
    } catch (...) {
        Meld(QStringLiteral("onverwachte fout"));
        return false;
    }
    return BewaarWachtend();
}

bool Voortgangsrecorder::BewaarIn(const QString& pad)
{
    if (wachtend.isEmpty()) return true;
    Voortgangsrecorder ander(pad, account);
    ander.gemeld = true;   // this recorder tells
    ander.verzonden = Voortgangsbestand::Geparkeerd;   // to come back to this file later
    ander.wachtend = wachtend;
    if (!ander.BewaarWachtend()) return false;
    wachtend.clear();
    return true;
}

bool Voortgangsrecorder::BewaarWachtend()
{
    if (wachtend.isEmpty()) return true;
    try {
        std::optional<QMutexLocker<QMutex>> schrijven;
        if (zender) schrijven.emplace(&zender->Schrijfslot());
        if (!Open()) {
            Meld(bestand.fout());
            return false;
        }
        qsizetype klaar = 0;
        for (; klaar < wachtend.size(); ++klaar) {
            const Antwoordrecord& a = wachtend.at(klaar);
            QVariantList waarden = Antwoordkolommen::Waarden(a);
            // Waits for the server, kept here only, or parked for another file.
            waarden << verzonden;
            for (int i = 0; i < waarden.size(); ++i) invoegen->bindValue(i, waarden.at(i));
            // One statement outside a transaction is a transaction of its own.
            if (!invoegen->exec()) {
                bestand.mislukt(invoegen->lastError());
                break;
            }
        }
        wachtend.remove(0, klaar);
        schrijven.reset();
        if (zender && klaar > 0) zender->Verzend();
        if (wachtend.isEmpty()) return true;
        const QString reden = bestand.fout();
        // Opened again at the next answer: the cause may be gone by then.
        invoegen.reset();
        bestand.sluit();
        Meld(reden);
        return false;
    } catch (...) {
        Meld(QStringLiteral("onverwachte fout"));
        return false;
    }
}
