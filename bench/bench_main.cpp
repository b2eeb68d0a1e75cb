// Measures the hot paths on generated data: each case runs several times and reports its best time
// against its limit. Usage: gw_bench [name-filter]
#include "bench.h"

#include <QApplication>
#include <QTextStream>
#include <algorithm>

namespace bench {
std::vector<Case>& Registry() {
    static std::vector<Case> cases;
    return cases;
}
std::vector<std::function<void()>>& BeforeExit() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
} // namespace bench

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString filter = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QTextStream out(stdout);
    int failed = 0;
    for (const bench::Case& c : bench::Registry()) {
        if (!filter.isEmpty() && !c.name.contains(filter)) continue;
        double best = 1e18;
        for (int i = 0; i < 5; ++i) best = std::min(best, c.run());
        const bool ok = best <= c.limit;
        if (!ok) ++failed;
        out << (ok ? "ok    " : "SLOW  ") << qSetFieldWidth(60) << Qt::left << c.name << qSetFieldWidth(0)
            << QStringLiteral("%1 %3 (limit %2 %3)").arg(best, 0, 'f', 2).arg(c.limit).arg(c.unit) << Qt::endl;
    }
    for (const auto& hook : bench::BeforeExit())
        hook();
    return failed == 0 ? 0 : 1;
}
