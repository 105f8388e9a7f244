#pragma once
// Holds the score file for one read, place and write, so that two copies of
// the game sharing a folder never overwrite each other's entries.
#include <QLockFile>
#include <QString>

class Scoreslot {
public:
    // Waits at most `wachttijd` ms. A lock that cannot be taken in that time,
    // or whose file is something else than a lock (a folder, a link, an
    // unreadable file), leaves the update to run without it, as it would
    // in a folder where no lock can be made.
    explicit Scoreslot(const QString& scorepad, int wachttijd = 1000);
    ~Scoreslot();

    bool vast() const { return genomen; }

private:
    QLockFile slot;
    bool genomen = false;
};
