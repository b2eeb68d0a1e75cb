// The builder of self-built constructions on a file of 10,000 records: Generate as the user waits for it,
// from the button to the tree painted with the new node (the record written and synced, the tree updated,
// the window's pending events run), the window shown. The figure is the median of many Generates, so that
// a busy moment of the machine does not decide it.
// Limits: at most 3 x the median of two full runs (--repeat 3 each) on a quiet 8-core machine.
#include "bench.h"
#include "bench_fixtures.h"
#include "bench_keys.h"

#include "constructions/construction_record.h"
#include "constructions/frmSelfConstructionBuilder.h"
#include "platform/folders.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/record_file.h"
#include "shell/main_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <vector>

namespace {

constexpr int kRecords = 10000;
// Generates measured per run; each adds a child under the same construction (at most 26 fit).
constexpr int kRepetitions = 21;

// 26 children of the root, 26 under each of those, the rest one level further down, parents first.
struct BuilderFixture {
    QTemporaryDir dir;
    QList<QByteArray> records;
    QString leaf; // a key with free child keys

    BuilderFixture() {
        if (!dir.isValid()) qFatal("no temporary folder");
        for (const bench_fixtures::TreePlace& place : bench_fixtures::BreadthFirstTree(kRecords)) {
            ConstructionRecord r = bench_fixtures::SampleConstruction(place);
            records.append(r.encode());
            leaf = r.NodeKey;
        }
    }
    QString path(const char* name) const { return folders::Join(dir.path(), QString::fromLatin1(name)); }
};

double generate() {
    static BuilderFixture fixture;
    msgbox_seam::BeginScript();
    MainWindow(); // the image list and the loading window's owner, from the build's program folder
    const QString saved = folders::ProgramFolder();
    bench_fixtures::UseProgramFolder(fixture.dir.path());
    if (!RecordFile::writeAllAtomic(fixture.path("htCon0002.htf"), fixture.records, ConstructionRecord::kLength))
        qFatal("cannot write htCon0002.htf");

    frmSelfConstructionBuilder* b = Forms<frmSelfConstructionBuilder>::holder().get();
    b->show();
    TreeView* tree = b->trwConstructions;
    bench_keys::MsToPaint(tree->viewport(), [] {});

    std::vector<double> times;
    for (int i = 0; i < kRepetitions; ++i) {
        // Looked up again each time: a Generate may have rebuilt the nodes.
        TreeNode* parent = tree->Node(fixture.leaf);
        if (!parent) qFatal("the fixture's node is not in the tree");
        // The user sees the construction that they click.
        for (TreeNode* p = parent->parent(); p; p = p->parent())
            p->setExpanded(true);
        tree->scrollToItem(parent);
        tree->SelectNode(parent);
        b->trwConstructions_Click();
        b->txtHeader->setText(QStringLiteral("Generated %1").arg(i));
        QApplication::processEvents();
        const double ms = bench_keys::MsToPaint(
            tree->viewport(), [b] { b->cmdSave_Click(); }, 10000);
        if (ms >= 1e9) qFatal("the tree was not painted after Generate");
        times.push_back(ms);

        if (!msgbox_seam::History().isEmpty())
            qFatal("Generate said: %s", qPrintable(msgbox_seam::History().first().prompt));
        const QString key = fixture.leaf + QString(2, QChar(u'a' + i));
        if (!tree->Node(key)) qFatal("the new node %s is not in the tree", qPrintable(key));
    }

    Forms<frmSelfConstructionBuilder>::holder().Unload();
    folders::SetProgramFolder(saved);
    msgbox_seam::EndScript();
    return bench::Median(times);
}

} // namespace

GW_BENCH(QStringLiteral("builder: Generate among 10,000 records, to the tree painted (median)"), 13, generate);
