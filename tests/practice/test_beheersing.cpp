// The "op maat" model: the score of an answer and the update it makes, the
// expected score and the chance of a right answer against the model's own
// density, a simulated child's rating converging, the chooser, and replay.
#include "platform/scripted.h"
#include "platform/seeded.h"
#include "practice/Beheersing.h"
#include "practice/Opmaatkiezer.h"

#include <QtTest>

#include <cmath>
#include <random>
#include <vector>

namespace {

// An answer drawn from the model itself: right with chance 1/(1 + e^-delta),
// then s = 1 - t/d from the density e^{lambda s} on [0, 1] given the answer
// (lambda = delta when right, -delta when wrong), by inverting its CDF.
Beoordeling trek(const Opgave& o, double delta, std::int64_t tijdstip, std::mt19937& motor)
{
    Beoordeling a{o.soort, o.niveau, false, 0, tijdstip};
    a.goed = std::uniform_real_distribution<double>(0, 1)(motor) < 1 / (1 + std::exp(-delta));
    const double lambda = a.goed ? delta : -delta;
    const double r = std::uniform_real_distribution<double>(0, 1)(motor);
    const double s = std::abs(lambda) < 1e-9 ? r : std::log1p(r * std::expm1(lambda)) / lambda;
    a.seconden = Opmaat::tijdslimiet(o) * (1 - s);
    return a;
}

// Numerical integral over u in [0, 1] (Simpson, 2000 panels) of
// g(u) exp(delta S(x, u)), with S = (2x - 1)(1 - u).
template <typename G>
double integraal(double delta, bool goed, G g)
{
    const int n = 2000;
    double som = 0;
    for (int i = 0; i <= n; ++i) {
        const double u = double(i) / n;
        const double gewicht = (i == 0 || i == n) ? 1 : (i % 2 ? 4 : 2);
        som += gewicht * g(u) * std::exp(delta * (goed ? 1 : -1) * (1 - u));
    }
    return som / (3.0 * n);
}

std::vector<Beoordeling> geschiedenis(int aantal, std::uint32_t zaad)
{
    std::mt19937 motor(zaad);
    std::vector<Beoordeling> antwoorden;
    std::int64_t tijdstip = 1'760'000'000;
    for (int n = 0; n < aantal; ++n) {
        const Opgave o{std::uniform_int_distribution<int>(1, 12)(motor), std::uniform_int_distribution<int>(1, 2)(motor)};
        tijdstip += n % 20 == 0 ? 3 * 86400 : 40;
        antwoorden.push_back(trek(o, 0.8 - Opmaat::startMoeilijkheid(o), tijdstip, motor));
    }
    return antwoorden;
}

} // namespace

class TestBeheersing : public QObject {
    Q_OBJECT

private slots:
    void bijwerking_data();
    void bijwerking();
    void snelGokkenLoontNiet();
    void stapKrimptEnGroeitNaPauze();
    void verwachteScore();
    void kansUitDeDichtheid();
    void kindConvergeert();
    void eersteKeuzeVolgtHetDoel_data();
    void eersteKeuzeVolgtHetDoel();
    void nooitEenVanDeLaatste();
    void fouteSoortKomtTerug();
    void naspelenIsVast();
    void schoolmoeilijkhedenGeschat();
    void startwaardenVanDeSchool();
};

// A new child (rating 0, K = 0.6 + 0.5 for the first answer) meets items at
// their start difficulty. Expected changes worked out by hand from
// S = (2x - 1)(1 - u), E = coth(delta) - 1/delta, 1.1 (S - E) and -0.05 (S - E).
void TestBeheersing::bijwerking_data()
{
    QTest::addColumn<int>("soort");
    QTest::addColumn<int>("niveau");
    QTest::addColumn<bool>("goed");
    QTest::addColumn<double>("deel");          // t / d
    QTest::addColumn<double>("vaardigheid");   // change of theta
    QTest::addColumn<double>("moeilijkheid");  // change of beta

    // delta = 1.1: the easiest item, expected score 0.340130.
    QTest::newRow("easy, right and quick") << 12 << 1 << true << 0.25 << 0.450857 << -0.020494;
    QTest::newRow("easy, right but slow") << 12 << 1 << true << 0.9 << -0.264143 << 0.012006;
    QTest::newRow("easy, wrong and quick") << 12 << 1 << false << 0.1 << -1.364143 << 0.062006;
    QTest::newRow("easy, wrong and slow") << 12 << 1 << false << 0.9 << -0.484143 << 0.022006;
    // delta = -2.6: the hardest item, expected score -0.626479; even a slow
    // wrong answer does better than expected there.
    QTest::newRow("hard, right and slow") << 8 << 2 << true << 0.8 << 0.909127 << -0.041324;
    QTest::newRow("hard, wrong and quick") << 8 << 2 << false << 0.05 << -0.355873 << 0.016176;
    QTest::newRow("hard, wrong and slow") << 8 << 2 << false << 0.95 << 0.634127 << -0.028824;
    // At or after the limit S = 0, and only E moves the rating.
    QTest::newRow("delta 0.1, right at the limit") << 9 << 1 << true << 1.0 << -0.036642 << 0.001666;
    QTest::newRow("delta -0.1, wrong after it") << 3 << 1 << false << 1.5 << 0.036642 << -0.001666;
    // A time that cannot be counts as the limit, not as a lightning answer.
    QTest::newRow("clock set back") << 12 << 1 << true << -0.5 << -0.374143 << 0.017006;
}

void TestBeheersing::bijwerking()
{
    QFETCH(int, soort);
    QFETCH(int, niveau);
    QFETCH(bool, goed);
    QFETCH(double, deel);
    QFETCH(double, vaardigheid);
    QFETCH(double, moeilijkheid);

    const Opgave o{soort, niveau};
    Beheersing b;
    const double theta = b.vaardigheid(soort), beta = b.moeilijkheid(o);
    const Bijwerking w = b.verwerk({soort, niveau, goed, deel * Opmaat::tijdslimiet(o), 1'760'000'000});
    QVERIFY(std::abs(w.vaardigheid - vaardigheid) < 1e-5);
    QVERIFY(std::abs(w.moeilijkheid - moeilijkheid) < 1e-5);
    // What it reports is what it did; the kind's other item keeps its difficulty.
    QVERIFY(std::abs(b.vaardigheid(soort) - theta - vaardigheid) < 1e-5);
    QVERIFY(std::abs(b.moeilijkheid(o) - beta - moeilijkheid) < 1e-5);
    const Opgave ander{soort, 3 - niveau};
    QCOMPARE(b.moeilijkheid(ander), Opmaat::startMoeilijkheid(ander));
    QCOMPARE(b.aantalAntwoorden(), 1);
}

// For every item and time, a wrong answer costs more the quicker it came,
// and a quick wrong one always costs more than a right one of any speed.
void TestBeheersing::snelGokkenLoontNiet()
{
    for (int i = 0; i < Opmaat::AantalOpgaven; ++i) {
        const Opgave o = Opmaat::opgave(i);
        const double d = Opmaat::tijdslimiet(o);
        double vorige = -1e9;
        for (double deel = 0.0; deel < 1.2; deel += 0.1) {
            Beheersing fout, goed;
            const double dFout = fout.verwerk({o.soort, o.niveau, false, deel * d, 0}).vaardigheid;
            const double dGoed = goed.verwerk({o.soort, o.niveau, true, deel * d, 0}).vaardigheid;
            QVERIFY2(dFout >= vorige - 1e-12, qPrintable(QStringLiteral("item %1 at %2").arg(i).arg(deel)));
            if (deel < 1) QVERIFY(dFout > vorige);
            QVERIFY(dFout <= dGoed);
            vorige = dFout;
        }
    }
}

// K = 1.1 for a new child; 0.1 + 0.1 once both uncertainties are spent
// (25 answers overall, 10 of the kind); back up by 1/30 of the extra per
// day away, and whole again after a month.
void TestBeheersing::stapKrimptEnGroeitNaPauze()
{
    const std::int64_t begin = 1'760'000'000;
    const auto stap = [&](int antwoorden, std::int64_t pauze) {
        Beheersing b;
        for (int n = 0; n < antwoorden; ++n) b.verwerk({n % 2 ? 12 : 6, 1, n % 2 == 1, 5, begin + 30 * n});
        const Beoordeling laatste{6, 1, false, 10, begin + 30 * antwoorden + pauze};
        const double rest = Opmaat::score(false, 10, Opmaat::tijdslimiet({6, 1})) - Opmaat::verwachteScore(b.verschil({6, 1}));
        return b.verwerk(laatste).vaardigheid / rest;
    };
    QVERIFY(std::abs(stap(0, 0) - 1.1) < 1e-12);
    QVERIFY(std::abs(stap(40, 30) - 0.2) < 1e-4);   // a minute adds a trace
    QVERIFY(std::abs(stap(40, 3 * 86400) - (0.2 + 0.1 * (0.5 + 0.4))) < 1e-4);
    QVERIFY(std::abs(stap(40, 60 * 86400) - 1.1) < 1e-12);
    // A clock set back is no pause, and no negative one.
    QVERIFY(std::abs(stap(40, -86400) - 0.2) < 1e-4);
}

void TestBeheersing::verwachteScore()
{
    QCOMPARE(Opmaat::verwachteScore(0.0), 0.0);
    for (double delta : {1e-9, 1e-4, 0.05, 0.0999999, 0.1, 0.1000001, 0.5, 1.0986, 3.0, 12.0, 50.0, 800.0}) {
        const double e = Opmaat::verwachteScore(delta);
        QCOMPARE(Opmaat::verwachteScore(-delta), -e);
        QVERIFY(e > 0 && e < 1);
        // Against coth - 1/delta in long double, away from the cancellation,
        // and against the series' first term near 0.
        const long double l = delta;
        const double direct = delta > 1e-3 ? double(1.0L / std::tanh(l) - 1.0L / l) : delta / 3;
        QVERIFY2(std::abs(e - direct) < 1e-12, qPrintable(QString::number(delta)));
    }
    // Increasing through 0, with slope 1/3 there.
    double vorige = -1;
    for (double delta = -3; delta <= 3; delta += 0.01) {
        const double e = Opmaat::verwachteScore(delta);
        QVERIFY(e > vorige);
        vorige = e;
    }
    QVERIFY(std::abs(Opmaat::verwachteScore(1e-6) / 1e-6 - 1.0 / 3) < 1e-9);
}

// The chance and the expected score follow from the joint density
// exp(delta S) / Z of x and u, integrated here numerically.
void TestBeheersing::kansUitDeDichtheid()
{
    const auto een = [](double) { return 1.0; };
    const auto rest = [](double u) { return 1 - u; };
    for (double delta : {-4.0, -1.0, -0.2, 0.0, 0.3, 1.0986, 2.5}) {
        const double goed = integraal(delta, true, een), fout = integraal(delta, false, een);
        QVERIFY(std::abs(goed / (goed + fout) - Opmaat::kansGoed(delta)) < 1e-9);
        const double s = (integraal(delta, true, rest) - integraal(delta, false, rest)) / (goed + fout);
        QVERIFY(std::abs(s - Opmaat::verwachteScore(delta)) < 1e-9);
    }
    QVERIFY(std::abs(Opmaat::kansGoed(Opmaat::verschilVoorKans(0.75)) - 0.75) < 1e-12);
}

// A child of fixed true ability, answers drawn from the model, items from
// the chooser: after 300 answers the ratings lie near the truth.
void TestBeheersing::kindConvergeert()
{
    std::mt19937 motor(27);
    SeededRandom zaad(28);
    std::array<double, Opmaat::AantalSoorten> waar;
    for (int k = 0; k < Opmaat::AantalSoorten; ++k) waar[k] = 1.6 + (k % 3 - 1) * 0.4;

    Beheersing b;
    std::int64_t tijdstip = 1'760'000'000;
    for (int reeks = 0; reeks < 15; ++reeks) {
        Opmaatkiezer kiezer(zaad);
        tijdstip += 86400;
        for (int n = 0; n < 20; ++n) {
            const Opgave o = kiezer.kies(b);
            const Beoordeling a = trek(o, waar[o.soort - 1] - Opmaat::startMoeilijkheid(o), tijdstip += 40, motor);
            b.verwerk(a);
            kiezer.beoordeeld(a);
        }
    }
    double fout = 0, gemiddeld = 0;
    for (int k = 1; k <= Opmaat::AantalSoorten; ++k) {
        fout += std::abs(b.vaardigheid(k) - waar[k - 1]);
        gemiddeld += b.vaardigheid(k) - waar[k - 1];
    }
    fout /= Opmaat::AantalSoorten;
    gemiddeld /= Opmaat::AantalSoorten;
    QVERIFY2(std::abs(gemiddeld) < 0.25, qPrintable(QString::number(gemiddeld)));
    QVERIFY2(fout < 0.5, qPrintable(QString::number(fout)));
    // A new child is far off: the test would notice ratings that do not move.
    Beheersing nieuw;
    QVERIFY(std::abs(nieuw.vaardigheid(1) - waar[0]) > 1);
}

void TestBeheersing::eersteKeuzeVolgtHetDoel_data()
{
    QTest::addColumn<float>("trekking");
    QTest::addColumn<double>("doel");
    QTest::addColumn<int>("soort");
    // A new child stands at 0, so delta = -beta: 1.1 for kind 12, 0.9 for
    // kind 7, 0.7 for kind 10 (all level 1).
    QTest::newRow("aim 0.75: delta 1.099") << 0.5f << 0.75 << 12;
    QTest::newRow("aim 0.65: delta 0.619") << 0.0f << 0.65 << 10;
    QTest::newRow("aim 0.70: delta 0.847") << 0.25f << 0.70 << 7;
}

void TestBeheersing::eersteKeuzeVolgtHetDoel()
{
    QFETCH(float, trekking);
    QFETCH(double, doel);
    QFETCH(int, soort);
    ScriptedRandom random;
    random.values.enqueue(trekking);
    Opmaatkiezer kiezer(random);
    Beheersing nieuw;
    QCOMPARE(kiezer.kies(nieuw), (Opgave{soort, 1}));
    QVERIFY(std::abs(kiezer.laatsteDoel() - doel) < 1e-6);
    QCOMPARE(random.draws, 1);
}

// Over many series, with right and wrong answers mixed, no item is asked
// while it is one of the last Recent answered: for a child in the items'
// range, who is kept at three in four on average, and for children beyond
// either end, where the chooser can only go round the few nearest items.
void TestBeheersing::nooitEenVanDeLaatste()
{
    for (const double vermogen : {1.8, -2.0, 4.5}) {
        std::mt19937 motor(5);
        SeededRandom zaad(6);
        Beheersing b;
        std::vector<Opgave> gevraagd;
        double kansen = 0;
        for (int reeks = 0; reeks < 20; ++reeks) {
            Opmaatkiezer kiezer(zaad);
            for (int n = 0; n < 10; ++n) {
                const Opgave o = kiezer.kies(b);
                for (std::size_t terug = 1; terug <= Opmaatkiezer::Recent && terug <= gevraagd.size(); ++terug)
                    QVERIFY2(!(gevraagd[gevraagd.size() - terug] == o),
                             qPrintable(QStringLiteral("ability %1, exercise %2").arg(vermogen).arg(gevraagd.size())));
                kansen += b.kans(o);
                gevraagd.push_back(o);
                const Beoordeling a = trek(o, vermogen - Opmaat::startMoeilijkheid(o), 0, motor);
                b.verwerk(a);
                kiezer.beoordeeld(a);
            }
        }
        if (vermogen == 1.8) QVERIFY(std::abs(kansen / gevraagd.size() - 0.75) < 0.05);
    }
}

// A kind answered wrongly is asked again in the same series, after Tussen
// other exercises; once: a second wrong answer of it is not pressed again.
void TestBeheersing::fouteSoortKomtTerug()
{
    for (int welke = 0; welke < 6; ++welke) {
        SeededRandom zaad(100 + welke);
        Beheersing b;
        // A practised child, so the chooser has every kind to choose from.
        for (const Beoordeling& a : geschiedenis(200, 7 + welke)) b.verwerk(a);
        Opmaatkiezer kiezer(zaad);
        std::vector<Opgave> reeks;
        int fouteSoort = 0, foutOp = -1;
        for (int n = 0; n < 20; ++n) {
            const Opgave o = kiezer.kies(b);
            reeks.push_back(o);
            // The welke-th exercise goes wrong, quickly; the rest right.
            const bool goed = n != welke;
            if (!goed) {
                fouteSoort = o.soort;
                foutOp = n;
            }
            const Beoordeling a{o.soort, o.niveau, goed, goed ? 0.3 * Opmaat::tijdslimiet(o) : 2.0, 0};
            b.verwerk(a);
            kiezer.beoordeeld(a);
        }
        int terug = -1;
        for (int n = foutOp + 1; n < int(reeks.size()) && terug < 0; ++n)
            if (reeks[n].soort == fouteSoort) terug = n;
        QVERIFY2(terug > foutOp && terug <= foutOp + Opmaatkiezer::Tussen + 1,
                 qPrintable(QStringLiteral("series %1: kind %2 wrong at %3, back at %4").arg(welke).arg(fouteSoort).arg(foutOp).arg(terug)));
    }
}

// The ratings are a function of the answers alone: replayed from the same
// answers they are equal to the last bit, fed one by one or at once.
void TestBeheersing::naspelenIsVast()
{
    const std::vector<Beoordeling> antwoorden = geschiedenis(3000, 11);
    const Beheersing een = Beheersing::uitAntwoorden(antwoorden);
    const Beheersing twee = Beheersing::uitAntwoorden(antwoorden);
    Beheersing stukje;
    for (const Beoordeling& a : antwoorden) stukje.verwerk(a);
    for (const Beheersing* b : {&twee, static_cast<const Beheersing*>(&stukje)}) {
        QCOMPARE(b->aantalAntwoorden(), een.aantalAntwoorden());
        for (int i = 0; i < Opmaat::AantalOpgaven; ++i) {
            const Opgave o = Opmaat::opgave(i);
            QCOMPARE(b->vaardigheid(o.soort), een.vaardigheid(o.soort));
            QCOMPARE(b->moeilijkheid(o), een.moeilijkheid(o));
            QCOMPARE(b->laatstBeantwoord(o), een.laatstBeantwoord(o));
        }
    }
    // Answers of a kind or level that does not exist change nothing.
    std::vector<Beoordeling> metRommel = antwoorden;
    metRommel.insert(metRommel.begin() + 1000, {13, 1, true, 3, antwoorden[999].tijdstip});
    metRommel.insert(metRommel.begin() + 2000, {5, 0, false, 3, antwoorden[1998].tijdstip});
    const Beheersing rommel = Beheersing::uitAntwoorden(metRommel);
    QCOMPARE(rommel.aantalAntwoorden(), een.aantalAntwoorden());
    for (int k = 1; k <= Opmaat::AantalSoorten; ++k) QCOMPARE(rommel.vaardigheid(k), een.vaardigheid(k));
    // And the ratings did learn: the simulated child is above a new one.
    QVERIFY(een.vaardigheid(1) > 0.4);
}

// Counts drawn from known difficulties come back as those difficulties, up
// to a shift (the children's mean is the estimate's 0), within what 300
// children's answers allow; an item nobody answered stays 0.
void TestBeheersing::schoolmoeilijkhedenGeschat()
{
    std::mt19937 motor(7);
    std::normal_distribution<double> vermogen(0.8, 1.0);
    std::array<double, Opmaat::AantalOpgaven> waar{};
    for (int i = 0; i < Opmaat::AantalOpgaven - 1; ++i) waar[i] = -2.0 + 0.17 * i;
    std::vector<Opmaat::Telling> tellingen;
    constexpr int Kinderen = 300;
    for (int c = 0; c < Kinderen; ++c) {
        const double theta = vermogen(motor);
        for (int i = 0; i < Opmaat::AantalOpgaven - 1; ++i) {
            const int n = 6;
            int goed = 0;
            for (int k = 0; k < n; ++k) goed += std::bernoulli_distribution(Opmaat::kansGoed(theta - waar[i]))(motor);
            tellingen.push_back({c, i, n, goed});
        }
    }
    // A count that cannot be is passed over.
    tellingen.push_back({Kinderen + 5, 0, 10, 10});
    tellingen.push_back({0, Opmaat::AantalOpgaven, 10, 0});
    const auto geschat = Opmaat::schatMoeilijkheden(tellingen, Kinderen);
    double verschuiving = 0;
    for (int i = 0; i < Opmaat::AantalOpgaven - 1; ++i) verschuiving += waar[i] - geschat[i];
    verschuiving /= Opmaat::AantalOpgaven - 1;
    QVERIFY2(std::abs(verschuiving - 0.8) < 0.2, qPrintable(QString::number(verschuiving)));
    for (int i = 0; i < Opmaat::AantalOpgaven - 1; ++i)
        QVERIFY2(std::abs(geschat[i] + verschuiving - waar[i]) < 0.25,
                 qPrintable(QStringLiteral("%1: %2 vs %3").arg(i).arg(geschat[i] + verschuiving).arg(waar[i])));
    QCOMPARE(geschat[Opmaat::AantalOpgaven - 1], 0.0);
    QCOMPARE(Opmaat::schatMoeilijkheden({}, 0), (std::array<double, Opmaat::AantalOpgaven>{}));
}

// Items with enough answers take the school's distances, kept at the
// catalogue's mean; the others, and nonsense, keep the catalogue's start.
void TestBeheersing::startwaardenVanDeSchool()
{
    const auto catalogus = Opmaat::startwaarden({});
    for (int i = 0; i < Opmaat::AantalOpgaven; ++i) QCOMPARE(catalogus[i], Opmaat::startMoeilijkheid(Opmaat::opgave(i)));
    const Opgave a{1, 1}, b{2, 1}, weinig{3, 1}, vreemd{4, 1};
    const std::vector<Opmaat::Schoolopgave> school{{a, 40, 1.0},
                                                  {b, 1000, 3.0},
                                                  {weinig, 39, -3.0},
                                                  {vreemd, 500, std::nan("")},
                                                  {{13, 1}, 500, 1.0}};
    const auto start = Opmaat::startwaarden(school);
    const int ia = Opmaat::index(a), ib = Opmaat::index(b);
    QCOMPARE(start[ib] - start[ia], 2.0);
    QVERIFY(std::abs(start[ia] + start[ib] - catalogus[ia] - catalogus[ib]) < 1e-12);
    QCOMPARE(start[Opmaat::index(weinig)], catalogus[Opmaat::index(weinig)]);
    QCOMPARE(start[Opmaat::index(vreemd)], catalogus[Opmaat::index(vreemd)]);
    // A new child starts from them, and its ratings replay from them alike.
    const Beheersing nieuw(start);
    QCOMPARE(nieuw.moeilijkheid(b), start[ib]);
    const std::vector<Beoordeling> antwoorden{{2, 1, true, 3, 100}};
    QCOMPARE(Beheersing::uitAntwoorden(antwoorden, start).moeilijkheid(b),
             Beheersing(start).verwerk(antwoorden[0]).moeilijkheid + start[ib]);
}

QTEST_GUILESS_MAIN(TestBeheersing)
#include "test_beheersing.moc"
