#pragma once
// How well one child masters each exercise kind, learnt from the child's own
// judged answers, for the "op maat" mode: a rating per child and kind, a
// difficulty per item (a kind at a level), and the chance of a right answer
// that follows from the two. No widgets and no database: the answers are fed
// in one by one, and replaying the same answers in the same order always
// gives the same ratings, so they can be rebuilt from the records at any time.
//
// The model is the speed-accuracy model of Maris and van der Maas ("Speed-
// accuracy response models: scoring rules based on response time and
// accuracy", Psychometrika 77(4), 615-633, 2012), as used for children's
// arithmetic by Klinkenberg, Straatemeier and van der Maas (Computers &
// Education 57, 1813-1824, 2011). Beheersing.cpp states the formulas.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

// One judged answer, as the model takes it.
struct Beoordeling {
    int soort = 0;               // kind, 1 to 12
    int niveau = 1;              // 1: to 100, 2: to 1000
    bool goed = false;
    double seconden = 0;         // from the question appearing to the judgement
    std::int64_t tijdstip = 0;   // seconds since 1970-01-01 UTC
};

// An item: one kind at one level.
struct Opgave {
    int soort = 1;
    int niveau = 1;
    friend bool operator==(const Opgave&, const Opgave&) = default;
};

namespace Opmaat {

constexpr int AantalSoorten = 12;
constexpr int AantalOpgaven = 2 * AantalSoorten;

// 0 .. AantalOpgaven-1, and back; -1 for a kind or level that does not exist.
int index(const Opgave& opgave);
Opgave opgave(int index);

// Where an item's difficulty starts, on the rating scale.
double startMoeilijkheid(const Opgave& opgave);
// The item's time limit d in seconds (an answer after it scores nothing)
// before the records say anything: its start value, from the kind's steps.
double tijdslimiet(const Opgave& opgave);

// The right answers of one item pooled over every child in the records.
struct Juistetijden {
    int soort = 0;
    int niveau = 0;
    int aantal = 0;       // right answers counted
    double p90 = 0;       // seconds within which nine in ten of them came
};
// Pooled figures count from this many right answers of the item on.
constexpr int MinJuist = 30;
// The item's time limit with these pooled figures (see Beheersing.cpp).
double tijdslimiet(const Opgave& opgave, int juist, double p90);

// A time limit per item, by index().
using Tijdslimieten = std::array<double, AantalOpgaven>;
// The start values, and the limits with the pooled figures given (items
// without figures, or with too few, keep their start value).
Tijdslimieten startTijdslimieten();
Tijdslimieten tijdslimieten(std::span<const Juistetijden> pool);

// The score of one answer: (2x - 1)(1 - t/d) for t < d, else 0.
double score(bool goed, double seconden, double tijdslimiet);
// Its expected value at rating difference delta: coth(delta) - 1/delta.
double verwachteScore(double delta);
// The chance of a right answer at rating difference delta: 1/(1 + e^-delta).
double kansGoed(double delta);
// The rating difference that gives chance p (0 < p < 1).
double verschilVoorKans(double p);

// A school's difficulty for one item, estimated from all its children's
// answers (schatMoeilijkheden), with the number of answers behind it.
struct Schoolopgave {
    Opgave opgave;
    long long antwoorden = 0;
    double moeilijkheid = 0;
};
// One child's answers to one item, counted: what the estimate needs.
struct Telling {
    int kind = 0;          // 0 .. the number of children - 1
    int opgave = 0;        // index()
    int antwoorden = 0;
    int goed = 0;
};

// Below this many answers an item keeps the catalogue's start: about 40
// answers pin a difficulty to +-0.3 logit.
constexpr long long MinSchoolantwoorden = 40;
// Where a new child's items start: the school's difficulty for an item with
// at least MinSchoolantwoorden answers, on the school's scale (its average
// child at 0, where a new child starts), else the catalogue's start moved
// onto that scale; without any such item the catalogue's.
std::array<double, AantalOpgaven> startwaarden(std::span<const Schoolopgave> school);
// Each item's difficulty from every child's right and wrong answers (a
// Rasch model fitted by joint maximum likelihood, the children's mean
// ability 0, so that a new child starts as the school's average one).
// Items without answers get 0.
std::array<double, AantalOpgaven> schatMoeilijkheden(std::span<const Telling> tellingen, int kinderen);

} // namespace Opmaat

// What one answer changed.
struct Bijwerking {
    double score = 0;            // S
    double verwacht = 0;         // E(delta) before the answer
    double vaardigheid = 0;      // change of the child's rating for the kind
    double moeilijkheid = 0;     // change of the item's difficulty
};

class Beheersing {
public:
    // A new child: every kind at the middle of level 1. The time limits
    // are the items' scale of time for every answer fed in; the items'
    // difficulties start at the catalogue's, or at `start` (Opmaat::startwaarden).
    explicit Beheersing(const Opmaat::Tijdslimieten& limieten = Opmaat::startTijdslimieten());
    Beheersing(const Opmaat::Tijdslimieten& limieten, const std::array<double, Opmaat::AantalOpgaven>& start);

    // The ratings after these answers, replayed in the order given.
    static Beheersing uitAntwoorden(std::span<const Beoordeling> antwoorden,
                                    const Opmaat::Tijdslimieten& limieten = Opmaat::startTijdslimieten());
    static Beheersing uitAntwoorden(std::span<const Beoordeling> antwoorden, const Opmaat::Tijdslimieten& limieten,
                                    const std::array<double, Opmaat::AantalOpgaven>& start);

    // Learns from one answer. An answer of a kind or level that does not
    // exist changes nothing (and returns all zeros).
    Bijwerking verwerk(const Beoordeling& antwoord);

    // theta for the kind: the child's overall rating plus the kind's own part.
    double vaardigheid(int soort) const;
    double moeilijkheid(const Opgave& opgave) const;
    // delta = theta - beta, and the chance of a right answer it gives.
    double verschil(const Opgave& opgave) const;
    double kans(const Opgave& opgave) const;
    // The time limit the item's answers are scored with.
    double tijdslimiet(const Opgave& opgave) const;

    int aantalAntwoorden() const { return antwoorden; }
    // The number of answers given before the item's last answer; -1 when
    // it has never been answered.
    int laatstBeantwoord(const Opgave& opgave) const;

private:
    double algemeen = 0;                   // overall rating
    double algemeenOnzeker = 1;            // its uncertainty U, 0..1
    std::array<double, Opmaat::AantalSoorten> eigen{};          // each kind's own part
    std::array<double, Opmaat::AantalSoorten> eigenOnzeker{};
    std::array<double, Opmaat::AantalOpgaven> beta{};
    Opmaat::Tijdslimieten limiet{};
    std::array<int, Opmaat::AantalOpgaven> laatst{};
    int antwoorden = 0;
    std::int64_t vorigTijdstip = 0;
};
