// Filling a construction tree from a large construction file, against the plainest way Qt offers for the
// same job, timed in the same run: the file read whole, and a node made for each record in a bare
// QTreeWidget, the pending events run after every record as the program's fill does.
// Limit: about 1.5 to 2 x the median of full runs (--repeat 3) on a quiet machine.
#include "bench.h"
#include "constructions/construction_record.h"
#include "constructions/construction_trees.h"
#include "platform/tree_view.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <memory>

namespace {

QString pairKey(int i) {
    return QString(2, QChar('a' + i));
}

// 10,000 records: 26 sections under the root, 26 subsections in each, entries under the subsections.
QByteArray tenThousandRecords() {
    QByteArray bytes;
    int n = 0;
    const auto add = [&](const QString& header, const QString& source, const QString& parent, const QString& key) {
        ConstructionRecord r;
        r.Header = header;
        r.Source = source;
        r.Caption = header;
        r.Description = QStringLiteral("Description of ") + header;
        r.ParentKey = parent;
        r.NodeKey = key;
        bytes += r.encode();
        ++n;
    };
    for (int a = 0; a < 26; ++a)
        add(QStringLiteral("Section %1").arg(a), QString(), "aa", "aa" + pairKey(a));
    for (int a = 0; a < 26; ++a)
        for (int b = 0; b < 26; ++b)
            add(QStringLiteral("Subsection %1.%2").arg(a).arg(b), QString(), "aa" + pairKey(a),
                "aa" + pairKey(a) + pairKey(b));
    for (int c = 0; c < 26 && n < 10000; ++c)
        for (int a = 0; a < 26 && n < 10000; ++a)
            for (int b = 0; b < 26 && n < 10000; ++b) {
                const QString parent = "aa" + pairKey(a) + pairKey(b);
                add(QStringLiteral("Entry %1").arg(n), QStringLiteral("<p class=\"x%1\">text</p>").arg(n), parent,
                    parent + pairKey(c));
            }
    return bytes;
}

struct TreeFixture {
    QTemporaryDir dir;
    QString path;
    ImageList images;
    std::unique_ptr<TreeView> tree;
    std::unique_ptr<QTreeWidget> bare;
    TreeFixture() {
        path = dir.filePath(QStringLiteral("htCon0001.htf"));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write(tenThousandRecords());
        for (int i = 0; i < 4; ++i)
            images.add(QIcon());
        tree = std::make_unique<TreeView>();
        tree->resize(280, 400);
        tree->show();
        bare = std::make_unique<QTreeWidget>();
        bare->setHeaderHidden(true);
        bare->resize(280, 400);
        bare->show();
        bench::BeforeExit().push_back([this] {
            tree.reset();
            bare.reset();
        });
    }
};

TreeFixture& fixture() {
    static TreeFixture f;
    return f;
}

// The plain fill of the bare tree, in milliseconds: emptied, then the root and a node under its parent for
// each record, header as text.
double plainFillMs(TreeFixture& f) {
    QElapsedTimer t;
    t.start();
    QTreeWidget* tree = f.bare.get();
    tree->clear();
    QFile file(f.path);
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read the records");
    const QByteArray bytes = file.readAll();
    auto* root = new QTreeWidgetItem(tree, {QStringLiteral("Standard Constructions - html 4.01")});
    QHash<QString, QTreeWidgetItem*> nodes{{QStringLiteral("aa"), root}};
    using namespace construction_fields;
    for (qsizetype at = 0; at + ConstructionRecord::kLength <= bytes.size(); at += ConstructionRecord::kLength) {
        const char* r = bytes.constData() + at;
        const auto field = [r](Field fd) { return QString::fromLatin1(r + fd.offset, fd.width).trimmed(); };
        if (QTreeWidgetItem* parent = nodes.value(field(kParentKey)))
            nodes.insert(field(kNodeKey), new QTreeWidgetItem(parent, {field(kHeader)}));
        QCoreApplication::processEvents();
    }
    root->setExpanded(true);
    const double ms = t.nsecsElapsed() / 1e6;
    if (nodes.size() != 10001) qFatal("the bare tree holds %d nodes", int(nodes.size()));
    return ms;
}

// The standard tree's fill, with pending events running after every record.
double fillTenThousand() {
    TreeFixture& f = fixture();
    QElapsedTimer t;
    t.start();
    constructions::FillConstructionTree(f.tree.get(), &f.images, QStringLiteral("Standard Constructions - html 4.01"),
                                        f.path, true);
    const double ms = t.nsecsElapsed() / 1e6;
    if (f.tree->NodeCount() != 10001) return 1e9; // a fill that lost records is no result
    return ms / plainFillMs(f);
}

} // namespace

GW_BENCH_UNIT("construction tree: fill 10,000 records, ratio to a plain fill of a bare tree", 2.2, "x",
              fillTenThousand);
