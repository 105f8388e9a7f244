#pragma once
// The items' difficulties from every child's answers on a school's server:
// the table opgave_moeilijkheid (kind, level, answers, difficulty), which the
// game's role may only read. It is filled by the set-up command, as the
// database's owner, from the answers counted per child and item on the server
// and estimated here (Opmaat::schatMoeilijkheden), in one transaction, so
// that a child reading it meanwhile sees the last one whole and never waits.
#include "practice/Beheersing.h"

#include <QSqlDatabase>
#include <QString>
#include <QVector>

#include <optional>

namespace Schoolmoeilijkheden {

// As the owner: makes the table when missing, lets the game's role read it,
// and fills it afresh. `opgaven`: the items with at least the threshold of answers.
bool Ververs(QSqlDatabase db, int* opgaven, long long* antwoorden, QString* fout);
// As the game's role: every item's row; nothing on a failure.
std::optional<QVector<Opmaat::Schoolopgave>> Lees(QSqlDatabase db, QString* fout);

} // namespace Schoolmoeilijkheden
