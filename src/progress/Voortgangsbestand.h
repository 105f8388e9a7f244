#pragma once
// The progress database: where it lies, opening it with the settings that the
// recorder and the window both rely on, and bringing its tables up to date.
// Each object has a connection of its own, so a recorder and a window (or two
// recorders in one test) never share one.
#include <QSqlDatabase>
#include <QString>

class QSqlError;

class Voortgangsbestand {
public:
    enum class Toestand { Open, Ontbreekt, Map, Link, Alleenlezen, Bezet, Beschadigd, Anders };
    enum class Wijze { Aanmaken, Bestaand };   // the game makes it; the window only opens it

    explicit Voortgangsbestand(const QString& pad, Wijze wijze = Wijze::Bestaand);
    ~Voortgangsbestand();
    Voortgangsbestand(const Voortgangsbestand&) = delete;
    Voortgangsbestand& operator=(const Voortgangsbestand&) = delete;

    // True when open and up to date; otherwise toestand() says why.
    bool open();
    void sluit();
    bool isOpen() const { return toestand_ == Toestand::Open; }
    bool alleenLezen() const { return alleenLezen_; }

    Toestand toestand() const { return toestand_; }
    QString fout() const { return fout_; }            // technical, for standard error
    QString melding() const;                          // Dutch, for the adult at the window
    QSqlDatabase database() const;
    QString pad() const { return pad_; }

    // Marks a failed statement: the state it puts the file in, and its text.
    void mislukt(const QSqlError& fout);
    static Toestand soort(const QSqlError& fout);

    // The database beside the score file the game uses.
    static QString padBij(const QString& scorebestand);
    // The file the settings name (opslag/voortgang), or else the one beside
    // the score file; a server address is not a file.
    static QString padVoor(const QString& scorebestand, const QString& ingesteld);
    static constexpr int Schemaversie = 1;

private:
    bool migreer();

    QString pad_;
    Wijze wijze;
    QString verbinding;
    bool alleenLezen_ = false;
    Toestand toestand_ = Toestand::Anders;
    QString fout_;
};
