#pragma once
// The progress database: where it lies, opening it with the settings that the
// recorder and the window both rely on, and bringing its tables up to date.
// Either a SQLite file or a school's PostgreSQL server (a postgresql://
// address); the server's tables are only made by richtIn(), which the game's
// and the window's roles may not do. Each object has a connection of its own,
// so a recorder and a window (or two recorders in one test) never share one;
// a connection is used only on the thread that opened it.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class QSqlError;

#include "platform/endsignals.h"

#include <memory>

class Voortgangsbestand {
public:
    // Vreemd: the file or a side file is no regular file (a pipe, a device);
    // Onvertrouwd: the file holds triggers, views or tables the game did not make.
    enum class Toestand { Open, Ontbreekt, Map, Link, Alleenlezen, Bezet, Beschadigd, Vol,
                          Onbereikbaar, Geweigerd, NietIngericht, Anders, Vreemd, Onvertrouwd };
    enum class Wijze { Aanmaken, Bestaand };   // the game makes it; the window only opens it

    explicit Voortgangsbestand(const QString& pad, Wijze wijze = Wijze::Bestaand);
    ~Voortgangsbestand();
    Voortgangsbestand(const Voortgangsbestand&) = delete;
    Voortgangsbestand& operator=(const Voortgangsbestand&) = delete;

    // True when open and up to date; otherwise toestand() says why.
    bool open();
    void sluit();
    bool isOpen() const { return toestand_ == Toestand::Open; }
    // A file: it or its folder cannot be written. A server: this role may not wipe.
    bool alleenLezen() const { return alleenLezen_; }
    bool isServer() const { return server; }
    // Whether the open table records the practice mode: not in a file from
    // before it that may only be read, nor on a server not yet brought up to
    // date (--voortgang-inrichten). Answers go there without it.
    bool heeftModus() const { return heeftModus_; }
    // Whether the game's role adds answers through the server's function
    // (FunctieAntwoord: a bound per name and minute), which a server set up
    // by this version has; an older server takes a plain INSERT.
    bool viaFunctie() const { return viaFunctie_; }

    // zolvander --voortgang-inrichten: makes the server's tables or brings
    // them up to date, and grants the game's and the window's roles their
    // rights when those roles exist (named in `rollen`). Safe to run again.
    // Connects as the account running it (or PGUSER), never as the address's
    // user, which is the game's role.
    bool richtIn(QStringList* rollen = nullptr);

    Toestand toestand() const { return toestand_; }
    QString fout() const { return fout_; }            // technical, for standard error
    QString melding() const;                          // Dutch, for the adult at the window
    QSqlDatabase database() const;
    QString pad() const { return pad_; }
    QString plaats() const;                           // the file, or the server without password

    // Marks a failed statement: the state it puts the file in, and its text.
    void mislukt(const QSqlError& fout);
    static Toestand soort(const QSqlError& fout);         // SQLite's error
    static Toestand soortServer(const QSqlError& fout);   // PostgreSQL's error

    // A local file: false (and toestand() Onvertrouwd) when it holds a
    // trigger, a view or a table the game did not make, which could change or
    // remove answers as they are written. Checked at open; the writer checks
    // again before each write.
    bool inhoudVertrouwd();
    // The side files SQLite keeps beside a database.
    static constexpr const char* Bijbestanden[] = {"-wal", "-shm", "-journal"};

    // The database beside the score file the game uses.
    static QString padBij(const QString& scorebestand);
    // The file the settings name (opslag/voortgang), or else the one beside
    // the score file; a server address is not a file.
    // With a server this is the file where answers wait to be sent.
    static QString padVoor(const QString& scorebestand, const QString& ingesteld);
    // What the window and the CSV export read: the server when one is set.
    static QString bronVoor(const QString& scorebestand, const QString& ingesteld);
    static constexpr int Schemaversie = 3;
    static constexpr int Serverschemaversie = 3;
    static constexpr const char* RolSpel = "zolvander_spel";
    static constexpr const char* RolVoortgang = "zolvander_voortgang";

    // The local column verzonden: where an answer stands. NULL: kept here only.
    static constexpr int Wacht = 0;        // waits to be sent
    static constexpr int Verzonden = 1;    // the server has it
    static constexpr int Opzij = 2;        // the server refused its content: kept here, set aside
    static constexpr int Geparkeerd = -1;  // belongs in another file that could not take it (the player's own folder)

    // The server's function through which the game's role adds an answer,
    // the columns of Antwoordkolommen::Lijst() in their order; it refuses
    // more than TempoPerMinuut new answers per name (case aside) in a minute
    // with SQLSTATE SqlstateTeVeel. The role may only execute it.
    static constexpr const char* FunctieAntwoord = "zolvander_antwoord";
    static constexpr int TempoPerMinuut = 60;
    static constexpr const char* SqlstateTeVeel = "ZV429";
    // "zolvander_antwoord(text,bigint,...)", as to_regprocedure() takes it.
    static QString functieHandtekening();

    // Bounds one read of the window or the export (a statement and the
    // fetching of its rows) on this side too: a server that stops answering
    // after connecting (its process stopped, its machine hung) cannot be
    // helped by its own statement_timeout. After Leesgrenstijd ms a watcher
    // thread shuts the connection's socket, the read fails at once and the
    // connection is dropped (toestand() Onbereikbaar: "niet bereikbaar").
    // Meanwhile a stop signal ends the window at once (EndSignals::Blocking).
    // Does nothing but the latter for a file or the game's own sending.
    class Leesgrens {
    public:
        explicit Leesgrens(const Voortgangsbestand& bestand, int ms = Leesgrenstijd);
        ~Leesgrens();
        Leesgrens(const Leesgrens&) = delete;
        Leesgrens& operator=(const Leesgrens&) = delete;
        struct Wacht;

    private:
        EndSignals::Blocking blokkerend;
        std::shared_ptr<Wacht> wacht;
    };
    // The window's statement_timeout (2.5 s) and a margin.
    static constexpr int Leesgrenstijd = 4000;

private:
    // One statement; false with its error in `fout`.
    static bool voerUit(QSqlDatabase& db, const QString& sql, QSqlError* fout);

    // The SQLite file (Voortgangslokaal.cpp).
    bool openBestand();
    bool plaatsVeilig();
    bool migreer();
    bool maakAan();
    QString meldingBestand() const;

    // The PostgreSQL server (Voortgangsserver.cpp).
    bool openServer(bool alsBeheerder);
    QString meldingServer() const;

    QString pad_;
    Wijze wijze;
    QString verbinding;
    bool server = false;
    bool inrichter = false;   // richtIn() signs in as the account, not the address's user
    bool alleenLezen_ = false;
    bool heeftModus_ = true;
    bool viaFunctie_ = false;
    bool richtTempoIn(QSqlDatabase& db, QSqlError* fout, QStringList* rollen);
    bool kijkModusNa();
    Toestand toestand_ = Toestand::Anders;
    QString fout_;
};
