#pragma once
// The benchmark program's registry: each bench_<area>.cpp registers its cases with GW_BENCH.
#include <QString>
#include <functional>
#include <vector>

namespace bench {

struct Case {
    QString name;
    double limit; // the figure the case must stay under
    // Runs the measured work once and returns its figure: the milliseconds it took (set-up not
    // counted), or another measure named by unit.
    std::function<double()> run;
    QString unit = QStringLiteral("ms");
    // The figure is the median of at least this many runs; a case whose runs are quick runs more often,
    // so that one slow or one lucky run on a busy machine decides nothing.
    int minRuns = 5;
    // Quick runs go on up to this many.
    int mostRuns = 15;
    // Each run in a fresh process of this program that runs the case alone, for a case whose figure would
    // otherwise move with what earlier cases left in the process.
    bool freshProcess = false;
};

std::vector<Case>& Registry();

// The median of the figures.
double Median(std::vector<double> figures);

// Timed work shorter than this is repeated until its runs add up to it: a time of a few milliseconds or
// less follows the machine's caches, its clock's steps and one interruption more than the code measured.
constexpr double kSteadyMs = 10;

// The milliseconds of one run of the work, the mean of as many runs as add up to kSteadyMs at least.
// oneRunMs runs the work once, its set-up not counted, and returns the milliseconds it took; a figure of
// 1e9 or more (no result) ends the repeats and is returned as it is. A case times its own work and its
// baseline each through this, so that both sides of its ratio are steady.
double SteadyMs(const std::function<double()>& oneRunMs);

// Runs before the application object goes: widgets a case keeps in a static fixture are destroyed
// here, never after the application (which crashed the program at its exit).
std::vector<std::function<void()>>& BeforeExit();

struct Registrar {
    Registrar(const QString& name, double limit, std::function<double()> run,
              const QString& unit = QStringLiteral("ms")) {
        Registry().push_back({name, limit, std::move(run), unit});
    }
    explicit Registrar(Case c) { Registry().push_back(std::move(c)); }
};

} // namespace bench

#define GW_BENCH_CAT2(a, b) a##b
#define GW_BENCH_CAT(a, b) GW_BENCH_CAT2(a, b)
#define GW_BENCH(name, limitMs, fn) static bench::Registrar GW_BENCH_CAT(gw_bench_, __LINE__)(name, limitMs, fn)
// A case whose figure is not a time: unit names it ("MB").
#define GW_BENCH_UNIT(name, limit, unit, fn)                                                                           \
    static bench::Registrar GW_BENCH_CAT(gw_bench_, __LINE__)(name, limit, fn, QStringLiteral(unit))
// A case with settings of its own: GW_BENCH_CASE({.name = ..., .limit = ..., .run = ..., .minRuns = 3}).
#define GW_BENCH_CASE(...) static bench::Registrar GW_BENCH_CAT(gw_bench_, __LINE__)(bench::Case __VA_ARGS__)
