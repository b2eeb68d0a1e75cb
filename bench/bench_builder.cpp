// The builder of self-built constructions on a file of 10,000 records: Generate, which appends the new
// construction and refills the builder's tree.
#include "bench.h"
#include "bench_fixtures.h"

#include "constructions/construction_record.h"
#include "constructions/frmSelfConstructionBuilder.h"
#include "platform/folders.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/record_file.h"
#include "shell/main_window.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

constexpr int kRecords = 10000;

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
    TreeNode* parent = b->trwConstructions->Node(fixture.leaf);
    if (!parent) qFatal("the fixture's node is not in the tree");
    b->trwConstructions->SelectNode(parent);
    b->trwConstructions_Click();
    b->txtHeader->setText(QStringLiteral("Generated"));

    QElapsedTimer t;
    t.start();
    b->cmdSave_Click();
    const double ms = t.nsecsElapsed() / 1e6;

    if (!msgbox_seam::History().isEmpty())
        qFatal("Generate said: %s", qPrintable(msgbox_seam::History().first().prompt));
    if (!b->trwConstructions->Node(fixture.leaf + QStringLiteral("aa"))) qFatal("the new node is not in the tree");
    Forms<frmSelfConstructionBuilder>::holder().Unload();
    folders::SetProgramFolder(saved);
    msgbox_seam::EndScript();
    return ms;
}

} // namespace

GW_BENCH(QStringLiteral("builder: Generate among 10,000 records (append + tree refill)"), 200, generate);
