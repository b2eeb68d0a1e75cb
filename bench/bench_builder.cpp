// The builder of self-built constructions on a file of 10,000 records: Generate as the user waits for it,
// from the button to the tree painted with the new node (the record written and synced, the tree updated,
// the window's pending events run), the window shown. The figure is the median of many Generates, so that
// a busy moment of the machine does not decide it, against the median of as many of the plainest way Qt
// offers for the same job, timed in the same run: the record appended to a file and synced, and the node
// added to a bare QTreeWidget of the same 10,000 nodes, shown, to its paint.
// Limit: about 1.5 to 2 x the median of full runs (--repeat 3) on a quiet machine.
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
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <memory>
#include <unistd.h>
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

// The plain way, in milliseconds per Generate (the median of as many as the program's).
double plainGenerateMs(const BuilderFixture& fixture) {
    static std::unique_ptr<QTreeWidget> tree;
    static QHash<QString, QTreeWidgetItem*> items;
    if (!tree) {
        tree = std::make_unique<QTreeWidget>();
        tree->setHeaderHidden(true);
        tree->resize(300, 400);
        for (const QByteArray& bytes : fixture.records) {
            const ConstructionRecord r = ConstructionRecord::decode(bytes);
            const QString parent = r.ParentKey.trimmed();
            QTreeWidgetItem* under = items.value(parent);
            auto* item = under ? new QTreeWidgetItem(under) : new QTreeWidgetItem(tree.get());
            item->setText(0, r.Header.trimmed());
            items.insert(r.NodeKey.trimmed(), item);
        }
        tree->show();
        bench::BeforeExit().push_back([] {
            items.clear();
            tree.reset();
        });
    }
    QFile file(fixture.path("plain.htf"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(fixture.records.first()) < 0)
        qFatal("cannot write plain.htf");
    file.flush();
    QTreeWidgetItem* parent = items.value(fixture.leaf);
    if (!parent) qFatal("the fixture's node is not in the bare tree");
    for (QTreeWidgetItem* p = parent->parent(); p; p = p->parent())
        p->setExpanded(true);
    tree->scrollToItem(parent);
    tree->setCurrentItem(parent);
    QApplication::processEvents();
    std::vector<double> times;
    for (int i = 0; i < kRepetitions; ++i) {
        ConstructionRecord r = ConstructionRecord::decode(fixture.records.first());
        r.Header = QStringLiteral("Generated %1").arg(i);
        const double ms = bench_keys::MsToPaint(
            tree->viewport(),
            [&] {
                if (file.write(r.encode()) != ConstructionRecord::kLength || !file.flush() ||
                    ::fsync(file.handle()) != 0)
                    qFatal("cannot append to plain.htf");
                auto* item = new QTreeWidgetItem(parent);
                item->setText(0, r.Header);
                parent->setExpanded(true);
                tree->scrollToItem(item);
            },
            10000);
        if (ms >= 1e9) qFatal("the bare tree was not painted");
        times.push_back(ms);
    }
    qDeleteAll(parent->takeChildren());
    return bench::Median(times);
}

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
    return bench::Median(times) / plainGenerateMs(fixture);
}

} // namespace

GW_BENCH_UNIT(QStringLiteral("builder: Generate among 10,000 records, to the tree painted (median), ratio to a record "
                             "appended and synced and a node added to a bare tree"),
              4.0, "x", generate);
