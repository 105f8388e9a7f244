// The progress records of a class: 30 children over a school year, about
// 200,000 answers made by the game's own generator, in a real SQLite file
// laid out by the game's own schema. Measures what an adult waits for:
// one child's figures for the school year, the progress window opening
// (children, one child, the class table), another child chosen, the period or
// level changed (both tabs follow), the class table alone under each filter,
// and the CSV export of everything. The child's figures include the model's
// estimates and each week's ability (all answers replayed), the class table
// each child's ability and its growth over four weeks.
#include "platform/qtplatform.h"
#include "platform/scripted.h"
#include "practice/Oefening.h"
#include "progress/VoortgangCsv.h"
#include "progress/Voortgangsbestand.h"
#include "progress/Voortgangscijfers.h"
#include "progress/Voortgangsopslag.h"
#include "progress/frmVoortgang.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTabWidget>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

const QDateTime Nu(QDate(2026, 6, 30), QTime(16, 0));
// ZOLVANDER_BENCH_ANTWOORDEN and ZOLVANDER_BENCH_KINDEREN give other sizes.
int Kinderen = 30;
int Antwoorden = 200000;

QTemporaryDir* map = nullptr;

QString databank()
{
    return map->filePath(QStringLiteral("voortgang.sqlite"));
}

// Every child practises series of 10, 20 or 30 on school days from
// 1 September, about 9 seconds an answer, right three times in four.
bool maakKlas()
{
    Voortgangsbestand bestand(databank(), Voortgangsbestand::Wijze::Aanmaken);
    if (!bestand.open()) return false;
    QSqlDatabase db = bestand.database();
    QSqlQuery q(db);
    if (!db.transaction()) return false;
    q.prepare(QStringLiteral(
        "INSERT INTO antwoord (id, utc_ms, tijdstip, naam, account, niveau, reeks, oefening, soort, vraag,"
        " uitkomst, antwoord, goed, seconden, punten, uitwerking) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    std::mt19937 kans(19);
    StdRandom random;
    const QDate begin(2025, 9, 1);
    const int dagen = int(begin.daysTo(Nu.date()));
    const int perKind = Antwoorden / Kinderen;
    for (int k = 0; k < Kinderen; ++k) {
        const QString naam = QStringLiteral("Kind %1").arg(k + 1, 2, 10, QLatin1Char('0'));
        int gemaakt = 0, punten = 0;
        for (int dag = 0; gemaakt < perKind; dag = (dag + 1 + int(kans() % 2)) % dagen) {
            QDateTime t(begin.addDays(dag), QTime(9 + int(kans() % 7), int(kans() % 60)));
            const int reeks = 10 * (1 + int(kans() % 3));
            const int niveau = 1 + int(kans() % 2);
            for (int n = 1; n <= reeks && gemaakt < perKind; ++n, ++gemaakt) {
                Oefening o;
                MaakOefening(o, niveau, niveau == 2 ? 1000 : 100, random);
                const bool goed = kans() % 4 != 0;
                punten += goed ? niveau * 2 - 1 : 0;
                const double seconden = 2 + double(kans() % 1400) / 100.0;
                t = t.addMSecs(qint64(seconden * 1000) + 2500);
                const QString uitkomst = QString::number(o.Uitkomst);
                const QDateTime lokaal = t.toOffsetFromUtc(t.offsetFromUtc());
                const QVariantList waarden{QUuid::createUuid().toString(QUuid::WithoutBraces), t.toMSecsSinceEpoch(),
                                           lokaal.toString(Qt::ISODateWithMs), naam, QStringLiteral("klas5"), niveau,
                                           reeks, n, o.Soort, Vraagtekst(o), uitkomst,
                                           goed ? uitkomst : QString::number(o.Uitkomst + 1), goed ? 1 : 0, seconden,
                                           punten, Uitwerking(o)};
                for (int i = 0; i < waarden.size(); ++i) q.bindValue(i, waarden.at(i));
                if (!q.exec()) return false;
            }
        }
    }
    return db.commit();
}

} // namespace

static void BM_EenKindSchooljaar(benchmark::State& state)
{
    Voortgangsopslag opslag(databank());
    int n = 0;
    for (auto _ : state) {
        const QVector<Antwoordrecord> a =
            opslag.Antwoorden(QStringLiteral("Kind %1").arg(1 + n++ % Kinderen, 2, 10, QLatin1Char('0')),
                              Periodebegin(Periode::DitSchooljaar, Nu));
        const Kindcijfers c = Bereken(a);
        if (c.alles.aantal < Antwoorden / Kinderen / 2) state.SkipWithError("too few answers read");
        benchmark::DoNotOptimize(c.mediaanSeconden);
    }
}
BENCHMARK(BM_EenKindSchooljaar)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_VensterOpenen(benchmark::State& state)
{
    ScriptedDialogs dialogs;
    for (auto _ : state) {
        frmVoortgang venster(databank(), dialogs, [](const QString&, const QString&, const QString&) { return QString(); },
                             Nu);
        if (venster.Cijfers().alles.aantal == 0) state.SkipWithError("the window shows no answers");
        venster.KiesKind(QStringLiteral("Kind 17"));
        benchmark::DoNotOptimize(venster.Cijfers().alles.aantal);
    }
}
BENCHMARK(BM_VensterOpenen)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_AnderKind(benchmark::State& state)
{
    ScriptedDialogs dialogs;
    frmVoortgang venster(databank(), dialogs, [](const QString&, const QString&, const QString&) { return QString(); },
                         Nu);
    int n = 0;
    for (auto _ : state) {
        venster.cboKind->setCurrentIndex(++n % Kinderen);
        if (venster.Cijfers().alles.aantal == 0) state.SkipWithError("the window shows no answers");
        if (venster.Cijfers().weken.isEmpty() || venster.Cijfers().weken.last().vaardigheid[1] < 0)
            state.SkipWithError("no weekly ability");
    }
}
BENCHMARK(BM_AnderKind)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each iteration one change of the period or the level with the class's tab
// in view, as long as the window is held by it: the child's figures follow at
// once, the class is counted behind the window (`Zichtbaar`: the class's rows
// shown before the next change, which is then what is waited for).
static void FilterWisselen(benchmark::State& state, bool zichtbaar)
{
    ScriptedDialogs dialogs;
    frmVoortgang venster(databank(), dialogs, [](const QString&, const QString&, const QString&) { return QString(); },
                         Nu);
    venster.KiesKind(QStringLiteral("Kind 17"));
    venster.tabBladen->setCurrentIndex(1);
    venster.WachtOpKlas();
    int n = 0;
    for (auto _ : state) {
        if (n % 2) venster.cboNiveau->setCurrentIndex(n / 2 % 3);
        else venster.cboPeriode->setCurrentIndex(n / 2 % 2 ? 3 : 2);
        ++n;
        if (zichtbaar && (!venster.WachtOpKlas() || venster.Klas().size() != Kinderen))
            state.SkipWithError("not the whole class");
        QCoreApplication::processEvents();
    }
    if (!venster.WachtOpKlas() || venster.Klas().size() != Kinderen) state.SkipWithError("not the whole class");
}
static void BM_FilterWisselen(benchmark::State& state) { FilterWisselen(state, false); }
static void BM_FilterTotKlasZichtbaar(benchmark::State& state) { FilterWisselen(state, true); }
BENCHMARK(BM_FilterTotKlasZichtbaar)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FilterWisselen)->Unit(benchmark::kMillisecond)->UseRealTime();

// The class's rows alone: 0 both levels over the school year, 1 to 100 only,
// 2 everything recorded.
static void BM_Klas(benchmark::State& state)
{
    Voortgangsopslag opslag(databank());
    const Filter filter{state.range(0) == 2 ? QDateTime() : Periodebegin(Periode::DitSchooljaar, Nu),
                        state.range(0) == 1 ? 1 : 0};
    for (auto _ : state) {
        const QVector<Klasrij> klas = opslag.Klas(Nu, filter);
        if (klas.size() != Kinderen || klas.front().oefeningen == 0) state.SkipWithError("not the whole class");
        if (klas.front().groei.niveau == 0) state.SkipWithError("no ability");
        benchmark::DoNotOptimize(klas.front().oefentijd);
    }
}
BENCHMARK(BM_Klas)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_CsvAlles(benchmark::State& state)
{
    const QString uit = map->filePath(QStringLiteral("alles.csv"));
    for (auto _ : state) {
        QString fouten;
        if (VoortgangNaarCsv(databank(), uit, QString(), &fouten) != 0) state.SkipWithError("export failed");
    }
    state.counters["MB"] = double(QFileInfo(uit).size()) / 1e6;
}
BENCHMARK(BM_CsvAlles)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (const int n = qEnvironmentVariableIntValue("ZOLVANDER_BENCH_ANTWOORDEN"); n > 0) Antwoorden = n;
    if (const int n = qEnvironmentVariableIntValue("ZOLVANDER_BENCH_KINDEREN"); n > 0) Kinderen = n;
    // ZOLVANDER_BENCH_MAP keeps the class's records in that folder, to look at
    // in the window afterwards (zolvander --voortgang --scores FOLDER).
    QTemporaryDir tijdelijk(qEnvironmentVariable("ZOLVANDER_BENCH_MAP", QDir::tempPath()) + QStringLiteral("/bench-XXXXXX"));
    if (qEnvironmentVariableIsSet("ZOLVANDER_BENCH_MAP")) tijdelijk.setAutoRemove(false);
    map = &tijdelijk;
    if (!maakKlas()) {
        std::fputs("cannot make the class's database\n", stderr);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
