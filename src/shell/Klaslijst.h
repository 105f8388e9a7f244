#pragma once
// Who is who: the school's list of its classes and children, a plain file
// that the school keeps in the class folder or beside the settings, and the
// way to make it from a pupil administration's class export (EDEXML). It holds
// a class and a call name per child, nothing more: enough to offer the names
// at the prompt and to tell two children of the same name in two classes
// apart. The file, UTF-8, one child a line, ';' between the fields:
//     klas;roepnaam
//     5B;Noor
//     6A;Noor
// The first line is this heading; a line starting with '#' is a comment.
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

class QIODevice;

struct Leerling {
    QString klas;
    QString roepnaam;
    // Who the child is in the records: "Noor (5B)". Two children of one call
    // name in two classes never share a history.
    QString Naam() const;
    friend bool operator==(const Leerling&, const Leerling&) = default;
};

class Klaslijst {
public:
    // The file at `pad`; nothing (and `fout` saying why) when it cannot be read
    // or is not a class list. A file larger than MaxGrootte is not read.
    static std::optional<Klaslijst> Lees(const QString& pad, QString* fout = nullptr);
    // From the text of such a file.
    static std::optional<Klaslijst> UitTekst(const QString& tekst, QString* fout = nullptr);
    // From an EDEXML class export: each pupil's call name and class only.
    // Two of one call name in one class get their surname's initial ("Noor V.").
    static std::optional<Klaslijst> UitEdexml(QIODevice& bestand, QString* fout = nullptr);

    QString Tekst() const;            // the file's text
    QStringList Namen() const;        // Naam() of each, in the list's order
    // The child `getypt` names: its Naam() (case aside), or a call name that
    // only one child on the list has. Nothing otherwise.
    std::optional<Leerling> Zoek(const QString& getypt) const;
    bool isLeeg() const { return leerlingen.isEmpty(); }

    QVector<Leerling> leerlingen;

    static constexpr qint64 MaxGrootte = 1024 * 1024;
    static constexpr int MaxVeld = 40;   // characters of a class or a call name
};
