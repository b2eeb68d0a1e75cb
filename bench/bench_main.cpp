// Measures the hot paths on generated data: each case runs several times and reports the median of its
// figures against its limit, the range they spread over and how far the limit stands above the median. A
// time is a ratio to a baseline timed in the same run, each side's work repeated until it takes 10 ms at
// least (bench::SteadyMs).
// Usage: gw_bench [--repeat N] [name-filter]
// The exit code is 1 when a case is over its limit, and 2 when no case ran (a filter that matches no name,
// --help, a wrong argument), so that a mistyped filter does not pass. With --repeat N the selected cases run
// N times over and a closing table gives each case's median of its N medians with the limit's ratio to it:
// the figures the limits are set from. A case marked freshProcess has each run made by a fresh process of this
// program, started with the case's name in its environment.
#include "bench.h"
#include "bench_startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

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

double SteadyMs(const std::function<double()>& oneRunMs) {
    double total = 0;
    int runs = 0;
    do {
        const double ms = oneRunMs();
        if (ms >= 1e9) return ms;
        total += ms;
        ++runs;
    } while (total < kSteadyMs && runs < 100000);
    return total / runs;
}

std::vector<std::function<void()>>& BeforeExit() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
} // namespace bench

namespace {

// A case runs its minimum, then on while it stays within the budget, up to its most runs.
constexpr qint64 kBudgetMs = 3000;
constexpr int kExitSlow = 1;
constexpr int kExitNothingRan = 2;
// Names the case that a fresh process of this program runs once, writing its figure on the standard output.
constexpr char kCaseChild[] = "GW_BENCH_CASE_CHILD";

// A case's figure with the decimals needed to read it against the case's limit: one more than the limit's
// shortest form shows, at least 2 (0.0043 against 0.013, 0.83 against 1.2).
QString Figure(double value, double limit) {
    const QString shortest = QString::number(limit, 'f', QLocale::FloatingPointShortest);
    const qsizetype point = shortest.indexOf(u'.');
    const int limitDecimals = point < 0 ? 0 : int(shortest.size() - point - 1);
    return QString::number(value, 'f', std::max(2, limitDecimals + 1));
}

// How many times the limit is the figure; what a case has to spare.
QString Headroom(double limit, double figure) {
    return figure > 0 ? QString::number(limit / figure, 'f', 1) : QStringLiteral("inf");
}

struct Options {
    int repeat = 1;
    QString filter;
    bool help = false;
    QString error;
};

Options ParseArguments(const QStringList& args) {
    Options o;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            o.help = true;
        } else if (a == QLatin1String("--repeat")) {
            bool ok = false;
            o.repeat = i + 1 < args.size() ? args[++i].toInt(&ok) : 0;
            if (!ok || o.repeat < 1) o.error = QStringLiteral("--repeat needs a number of at least 1");
        } else if (a.startsWith(u'-')) {
            o.error = QStringLiteral("unknown option %1").arg(a);
        } else if (o.filter.isEmpty()) {
            o.filter = a;
        } else {
            o.error = QStringLiteral("one name filter only");
        }
    }
    return o;
}

void PrintUsage(QTextStream& out) {
    out << "Usage: gw_bench [--repeat N] [name-filter]\n"
           "Runs the cases whose name contains the filter (every case without one); with --repeat, N times\n"
           "over, closing with each case's median of its N medians and the limit's ratio to it.\n"
           "Exit code: 0 every case within its limit, 1 a case over its limit, 2 no case ran.\n";
}

void PrintNames(QTextStream& out) {
    out << "The cases:\n";
    for (const bench::Case& c : bench::Registry())
        out << "  " << c.name << '\n';
}

// One run of the case in a fresh process; 1e9 when it gives no figure.
double RunInFreshProcess(const bench::Case& c) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kCaseChild), c.name);
    child.setProcessEnvironment(env);
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start();
    if (!child.waitForFinished(600000)) {
        child.kill();
        child.waitForFinished();
        qWarning("the run of \"%s\" in a fresh process did not finish", qPrintable(c.name));
        return 1e9;
    }
    bool ok = false;
    const double figure = child.readAllStandardOutput().trimmed().toDouble(&ok);
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || !ok) {
        qWarning("the run of \"%s\" in a fresh process failed", qPrintable(c.name));
        return 1e9;
    }
    return figure;
}

// The fresh process's side: the named case run once.
int RunChildCase() {
    const QString name = qEnvironmentVariable(kCaseChild);
    for (const bench::Case& c : bench::Registry()) {
        if (c.name != name) continue;
        const double figure = c.run();
        std::printf("%.6f\n", figure);
        std::fflush(stdout);
        for (const auto& hook : bench::BeforeExit())
            hook();
        return 0;
    }
    return kExitNothingRan;
}

QString Verdict(bool ok) {
    return ok ? QStringLiteral("ok    ") : QStringLiteral("SLOW  ");
}

// Runs the case and reports it; returns its median.
double Measure(const bench::Case& c, QTextStream& out) {
    std::vector<double> figures;
    QElapsedTimer spent;
    spent.start();
    while (int(figures.size()) < c.minRuns || (int(figures.size()) < c.mostRuns && spent.elapsed() < kBudgetMs))
        figures.push_back(c.freshProcess ? RunInFreshProcess(c) : c.run());
    const double median = bench::Median(figures);
    const auto [least, most] = std::minmax_element(figures.begin(), figures.end());
    out << Verdict(median <= c.limit) << qSetFieldWidth(72) << Qt::left << c.name << qSetFieldWidth(0) << ' '
        << QStringLiteral("%1 %2 (limit %3 %2, %4 x the median; median of %5 in %6 s, %7 to %8)")
               .arg(Figure(median, c.limit), c.unit, QString::number(c.limit), Headroom(c.limit, median))
               .arg(figures.size())
               .arg(spent.elapsed() / 1000.0, 0, 'f', 1)
               .arg(Figure(*least, c.limit), Figure(*most, c.limit))
        << Qt::endl;
    return median;
}

} // namespace

int main(int argc, char** argv) {
    // The limits are set from figures drawn offscreen, as the tests draw: a window system's own drawing
    // and its round trips would move the ratios to bare Qt with the display. Its child processes inherit it.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The start-up case runs the program's start in a fresh process: this same program, in its child mode.
    if (bench_startup::IsChild()) return bench_startup::RunChild(argc, argv);

    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kCaseChild)) return RunChildCase();
    QTextStream out(stdout);
    const Options options = ParseArguments(app.arguments());
    if (options.help || !options.error.isEmpty()) {
        if (!options.error.isEmpty()) out << "gw_bench: " << options.error << '\n';
        PrintUsage(out);
        PrintNames(out);
        return kExitNothingRan;
    }

    std::vector<const bench::Case*> selected;
    for (const bench::Case& c : bench::Registry())
        if (options.filter.isEmpty() || c.name.contains(options.filter)) selected.push_back(&c);
    if (selected.empty()) {
        out << "gw_bench: no case name contains \"" << options.filter << "\"\n";
        PrintNames(out);
        return kExitNothingRan;
    }

    std::vector<std::vector<double>> medians(selected.size());
    for (int pass = 1; pass <= options.repeat; ++pass) {
        if (options.repeat > 1) out << QStringLiteral("-- run %1 of %2").arg(pass).arg(options.repeat) << Qt::endl;
        for (size_t i = 0; i < selected.size(); ++i)
            medians[i].push_back(Measure(*selected[i], out));
    }

    int slow = 0;
    if (options.repeat > 1) out << QStringLiteral("-- medians of %1 runs").arg(options.repeat) << Qt::endl;
    for (size_t i = 0; i < selected.size(); ++i) {
        const bench::Case& c = *selected[i];
        const double median = bench::Median(medians[i]);
        const bool ok = median <= c.limit;
        if (!ok) ++slow;
        if (options.repeat == 1) continue;
        QStringList each;
        for (double m : medians[i])
            each << Figure(m, c.limit);
        out << Verdict(ok) << qSetFieldWidth(72) << Qt::left << c.name << qSetFieldWidth(0) << ' '
            << QStringLiteral("%1 %2 (limit %3 %2, %4 x the median; runs %5)")
                   .arg(Figure(median, c.limit), c.unit, QString::number(c.limit), Headroom(c.limit, median),
                        each.join(u' '))
            << Qt::endl;
    }
    out << QStringLiteral("%1 cases: %2 over their limit").arg(selected.size()).arg(slow) << Qt::endl;
    for (const auto& hook : bench::BeforeExit())
        hook();
    return slow == 0 ? 0 : kExitSlow;
}
