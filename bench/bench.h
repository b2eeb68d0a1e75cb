#pragma once
// The benchmark program's registry: each bench_<area>.cpp registers its cases with GW_BENCH.
#include <QString>
#include <functional>
#include <vector>

namespace bench {

struct Case {
    QString name;
    double limitMs; // the figure the case must stay under
    // Runs the measured work once and returns the milliseconds it took (set-up not counted).
    std::function<double()> run;
};

std::vector<Case>& Registry();

struct Registrar {
    Registrar(const QString& name, double limitMs, std::function<double()> run) {
        Registry().push_back({name, limitMs, std::move(run)});
    }
};

} // namespace bench

#define GW_BENCH_CAT2(a, b) a##b
#define GW_BENCH_CAT(a, b) GW_BENCH_CAT2(a, b)
#define GW_BENCH(name, limitMs, fn) static bench::Registrar GW_BENCH_CAT(gw_bench_, __LINE__)(name, limitMs, fn)
