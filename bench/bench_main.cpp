// Measures the hot paths on generated data: each case runs several times and reports the median of its
// figures against its limit, with the range they spread over. Usage: gw_bench [name-filter]
// The exit code is 1 when a case that is meant to hold is slow; cases the README declares slow are
// reported as such but do not count.
#include "bench.h"
#include "bench_startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>

namespace bench {
std::vector<Case>& Registry() {
    static std::vector<Case> cases;
    return cases;
}
double Median(std::vector<double> figures) {
    std::sort(figures.begin(), figures.end());
    const size_t n = figures.size();
    return n % 2 ? figures[n / 2] : (figures[n / 2 - 1] + figures[n / 2]) / 2;
}

std::vector<std::function<void()>>& BeforeExit() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
} // namespace bench

namespace {

// A case runs its minimum, then on while it stays within the budget, up to its most runs.
constexpr qint64 kBudgetMs = 3000;

QString Figure(double value) {
    return QString::number(value, 'f', 2);
}

} // namespace

int main(int argc, char** argv) {
    // The start-up case runs the program's start in a fresh process: this same program, in its child mode.
    if (bench_startup::IsChild()) return bench_startup::RunChild(argc, argv);

    QApplication app(argc, argv);
    const QString filter = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QTextStream out(stdout);
    int measured = 0, slow = 0, declaredSlow = 0;
    for (const bench::Case& c : bench::Registry()) {
        if (!filter.isEmpty() && !c.name.contains(filter)) continue;
        std::vector<double> figures;
        QElapsedTimer spent;
        spent.start();
        while (int(figures.size()) < c.minRuns || (int(figures.size()) < c.mostRuns && spent.elapsed() < kBudgetMs))
            figures.push_back(c.run());
        const double median = bench::Median(figures);
        const auto [least, most] = std::minmax_element(figures.begin(), figures.end());
        const bool ok = median <= c.limit;
        ++measured;
        if (!ok) ++(c.declared ? declaredSlow : slow);
        out << (ok ? "ok    " : "SLOW  ") << qSetFieldWidth(72) << Qt::left << c.name << qSetFieldWidth(0) << ' '
            << QStringLiteral("%1 %2 (limit %3 %2; median of %4 in %5 s, %6 to %7)")
                   .arg(Figure(median), c.unit, QString::number(c.limit))
                   .arg(figures.size())
                   .arg(spent.elapsed() / 1000.0, 0, 'f', 1)
                   .arg(Figure(*least), Figure(*most));
        if (!ok && c.declared) out << " declared in the README: does not fail the run";
        out << Qt::endl;
    }
    out << QStringLiteral("%1 cases: %2 slow that must hold, %3 slow as declared")
               .arg(measured)
               .arg(slow)
               .arg(declaredSlow)
        << Qt::endl;
    for (const auto& hook : bench::BeforeExit())
        hook();
    return slow == 0 ? 0 : 1;
}
