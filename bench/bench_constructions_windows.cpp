// The constructions windows on files of 10,000 records: the description shown on a click in the
// self-built tree, from the click to the end of the description's paint in the shown main window, and one
// step of the constructions browser's search; each against the plainest way Qt offers for the same job,
// timed in the same run: the clicked record found in the file read plainly and its description set into a bare
// QLabel of the same size and painted, each record's texts read through a QFile and searched for the phrase.
// Limits: about 1.5 to 2 x the median of full runs (--repeat 3) on a quiet machine.
#include "bench.h"
#include "bench_fixtures.h"
#include "bench_keys.h"

#include "constructions/construction_record.h"
#include "constructions/construction_trees.h"
#include "constructions/constructions_windows.h"
#include "constructions/frmConstructionsSearch.h"
#include "platform/folders.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/record_file.h"
#include "platform/tree_view.h"
#include "platform/vb_label.h"
#include "platform/vb_timer.h"
#include "shell/main_window.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace {

constexpr int kRecords = 10000;

// 26 sections under the root, 26 under each of those, the rest entries one level further down, breadth
// first; each record's Description names its number, so that a phrase can be found in the last one only.
struct Fixture {
    QTemporaryDir dir;
    QString lastKey;

    Fixture() {
        if (!dir.isValid()) qFatal("no temporary folder");
        bench_fixtures::UseProgramFolder(dir.path());
        QList<QByteArray> records;
        for (const bench_fixtures::TreePlace& place : bench_fixtures::BreadthFirstTree(kRecords)) {
            ConstructionRecord r;
            r.ParentKey = place.ParentKey;
            r.NodeKey = place.NodeKey;
            r.Header = QStringLiteral("Construction ") + r.NodeKey;
            r.Source = QStringLiteral("<p class=\"%1\">Some Text</p>").arg(r.NodeKey);
            r.Caption = r.Header;
            r.Description = QStringLiteral("What record %1 is for.").arg(records.size() + 1);
            records.append(r.encode());
            lastKey = r.NodeKey;
        }
        for (const char* name : {"htCon0001.htf", "htCon0002.htf"})
            if (!RecordFile::writeAllAtomic(folders::Join(dir.path(), QString::fromLatin1(name)), records,
                                            ConstructionRecord::kLength))
                qFatal("cannot write the construction files");
        msgbox_seam::BeginScript();

        mdiMain& m = MainWindow();
        m.timloadConstructions->setEnabled(false);
        bool standard = false, selfBuilt = true;
        LoadConstructionDatabases(standard, selfBuilt);
    }
};

// The fixture's folder is the program folder again each run: other cases point the program elsewhere.
Fixture& fixture() {
    static Fixture f;
    bench_fixtures::UseProgramFolder(f.dir.path());
    return f;
}

// The plainest way to the same description: the construction file read through a QFile, a buffer of
// records at a time, the records' keys compared in turn until the clicked one, and its description set into a bare
// QLabel as large as the program's, in the same font, shown; to its paint. The click's own work is mostly that search,
// so that the ratio stays alike whether the window system paints fast or slowly. One stall of a busy machine would
// decide a single timing: the median of several.
double plainDescriptionMs(const QLabel* like, const QString& path, const QString& key) {
    static std::unique_ptr<QLabel> label;
    if (!label) {
        label = std::make_unique<QLabel>();
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setFont(like->font());
        label->resize(like->size());
        label->show();
        bench::BeforeExit().push_back([] { label.reset(); });
    }
    using namespace construction_fields;
    const QByteArray wanted = key.toLatin1();
    const auto field = [](const char* r, Field f) { return QByteArrayView(r + f.offset, f.width).trimmed(); };
    std::vector<double> times;
    for (int i = 0; i < 7; ++i) {
        label->clear();
        QCoreApplication::processEvents(); // the empty label painted
        const double ms = bench_keys::MsToPaint(label.get(), [&] {
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) qFatal("cannot read %s", qPrintable(path));
            QByteArray block(32 * ConstructionRecord::kLength, Qt::Uninitialized);
            for (qint64 got; (got = f.read(block.data(), block.size())) >= ConstructionRecord::kLength;)
                for (qint64 at = 0; at + ConstructionRecord::kLength <= got; at += ConstructionRecord::kLength)
                    if (field(block.constData() + at, kNodeKey) == wanted) {
                        label->setText(QString::fromLatin1(field(block.constData() + at, kDescription)));
                        return;
                    }
        });
        if (label->text() != like->text()) qFatal("the plain search found another description");
        if (ms >= 1e9) qFatal("the bare label was not painted");
        times.push_back(ms);
    }
    return bench::Median(times);
}

// The median of several clicks on the last record, against the median of as many repaints of a bare label.
double descriptionOnAClick() {
    Fixture& f = fixture();
    mdiMain& m = MainWindow();
    if (!m.isVisible()) m.show();
    std::vector<double> times;
    for (int i = 0; i < 7; ++i) {
        m.trwSelfBuildedConstructions->SelectNode(m.trwSelfBuildedConstructions->Node(f.lastKey));
        m.lblTagDescription->clear();
        QCoreApplication::processEvents(); // the empty description painted
        if (!m.lblTagDescription->isVisible()) qFatal("the description is not shown");
        const double ms = bench_keys::MsToPaint(m.lblTagDescription, [&m] { m.trwSelfBuildedConstructions_Click(); });
        if (m.lblTagDescription->text() != QStringLiteral("What record %1 is for.").arg(kRecords))
            qFatal("the description was not shown");
        if (ms >= 1e9) qFatal("the description was not painted");
        times.push_back(ms);
    }
    return bench::Median(times) /
           plainDescriptionMs(m.lblTagDescription, constructions::SelfBuiltFilePath(), f.lastKey);
}

// Each record read in turn through one buffer of a QFile, and its texts searched for the phrase, case
// ignored, where they stand in the bytes, until the record that holds it.
double plainSearchMs(const QString& path, const QString& phrase) {
    QElapsedTimer t;
    t.start();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
    const QByteArray needle = phrase.toLatin1();
    QByteArray r(ConstructionRecord::kLength, Qt::Uninitialized);
    using namespace construction_fields;
    qint64 found = 0;
    for (qint64 n = 1; !found && f.read(r.data(), r.size()) == r.size(); ++n)
        for (const Field field : {kHeader, kSource, kCaption, kDescription})
            if (QLatin1StringView(QByteArrayView(r.constData() + field.offset, field.width).trimmed())
                    .contains(QLatin1StringView(needle), Qt::CaseInsensitive)) {
                found = n;
                break;
            }
    const double ms = t.nsecsElapsed() / 1e6;
    if (found != kRecords) qFatal("the plain search found record %lld", found);
    return ms;
}

double oneSearchStep() {
    Fixture& f = fixture();
    constructions::ShowConstructionsBrowser();
    frmConstructionsSearch* s = Forms<frmConstructionsSearch>::holder().get();
    s->txtSearchString->setText(QStringLiteral("RECORD %1 IS").arg(kRecords)); // in the last record only
    s->chkMatchCase->setChecked(false);
    const double ours = bench::SteadyMs([s] {
        s->SearchPosition = 1; // each run searches the whole file
        QElapsedTimer t;
        t.start();
        s->cmdSearch_Click();
        const double ms = t.nsecsElapsed() / 1e6;
        if (s->SearchPosition != kRecords + 1) qFatal("the search did not reach the last record");
        return ms;
    });
    const QString path = folders::Join(f.dir.path(), QStringLiteral("htCon0001.htf"));
    const QString phrase = s->txtSearchString->text();
    return ours / bench::SteadyMs([&path, &phrase] { return plainSearchMs(path, phrase); });
}

} // namespace

GW_BENCH_CASE({.name = QStringLiteral("constructions windows: description on a click, 10,000 records, to its paint, "
                                      "ratio to a plain read of the file into a bare label"),
               .limit = 1.0,
               .run = descriptionOnAClick,
               .unit = QStringLiteral("x"),
               // The main window that earlier cases leave behind (documents, other windows) repaints more
               // around the description, and the figure would follow the cases run before it.
               .freshProcess = true});
GW_BENCH_UNIT(QStringLiteral("constructions windows: one search step over 10,000 records, ratio to a plain search of "
                             "the file"),
              0.35, "x", oneSearchStep);
