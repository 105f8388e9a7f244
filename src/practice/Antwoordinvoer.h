#pragma once
// The answer box of "op maat": what a child types there is a whole number,
// and an Enter counts only when it was meant for the sum on screen. Kept
// apart from the screen so the rules can be tried without a window.
#include <QElapsedTimer>
#include <QString>
#include <QValidator>

#include <functional>
#include <optional>

// The number typed, as plain decimal text: blanks and leading zeros do not
// change it ("084 " is "84", "000" is "0"). None when nothing was typed, or
// when the text holds anything but the digits 0 to 9 and blanks: such a text
// is not judged at all.
std::optional<QString> LeesAntwoord(const QString& getypt);

// Lets only the digits 0 to 9 into the box: a blank typed or pasted falls
// away, a letter typed or any text holding one pasted gives nothing.
class Getalvalidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& invoer, int& positie) const override;
};

// An Enter in the answer box sends the answer only when it is a new press
// (not the repeat of a key held down) and comes at least Bedenktijd after
// the sum appeared: an Enter pressed once too often after "Verder", or typed
// ahead, never judges a sum the child has not seen.
class Enterwacht {
public:
    static constexpr qint64 Bedenktijd = 300;   // ms

    Enterwacht();
    Enterwacht(const Enterwacht&) = delete;
    Enterwacht& operator=(const Enterwacht&) = delete;
    // Milliseconds on a clock that never goes back; a test may set its own.
    std::function<qint64()> klok;

    void SomVerschenen() { verschenen = klok(); }
    bool Telt(bool herhaald) const { return !herhaald && klok() - verschenen >= Bedenktijd; }

private:
    QElapsedTimer sinds;
    qint64 verschenen = 0;
};
