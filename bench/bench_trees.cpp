// Filling a construction tree from a large construction file.
// Limits: at most 3 x the median of two full runs (--repeat 3 each) on a quiet 8-core machine.
#include "bench.h"
#include "constructions/construction_record.h"
#include "constructions/construction_trees.h"
#include "platform/tree_view.h"

#include <QElapsedTimer>
#include <QFile>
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
    TreeFixture() {
        path = dir.filePath(QStringLiteral("htCon0001.htf"));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write(tenThousandRecords());
        for (int i = 0; i < 4; ++i)
            images.add(QIcon());
        tree = std::make_unique<TreeView>();
        tree->resize(280, 400);
        tree->show();
        bench::BeforeExit().push_back([this] { tree.reset(); });
    }
};

TreeFixture& fixture() {
    static TreeFixture f;
    return f;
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
    return ms;
}

} // namespace

GW_BENCH("construction tree: fill 10,000 records", 170, fillTenThousand);
