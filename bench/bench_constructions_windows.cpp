// The constructions windows on files of 10,000 records: the description shown on a click in the
// self-built tree, from the click to the end of the description's paint in the shown main window, and one
// step of the constructions browser's search.
// Limits: at most 3 x the median of two full runs (--repeat 3 each) on a quiet 8-core machine.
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
#include <QLineEdit>
#include <QTemporaryDir>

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

double descriptionOnAClick() {
    Fixture& f = fixture();
    mdiMain& m = MainWindow();
    if (!m.isVisible()) m.show();
    m.trwSelfBuildedConstructions->SelectNode(m.trwSelfBuildedConstructions->Node(f.lastKey));
    m.lblTagDescription->clear();
    QCoreApplication::processEvents(); // the empty description painted
    if (!m.lblTagDescription->isVisible()) qFatal("the description is not shown");
    const double ms = bench_keys::MsToPaint(m.lblTagDescription, [&m] { m.trwSelfBuildedConstructions_Click(); });
    if (m.lblTagDescription->text() != QStringLiteral("What record %1 is for.").arg(kRecords))
        qFatal("the description was not shown");
    if (ms >= 1e9) qFatal("the description was not painted");
    return ms;
}

double oneSearchStep() {
    Fixture& f = fixture();
    constructions::ShowConstructionsBrowser();
    frmConstructionsSearch* s = Forms<frmConstructionsSearch>::holder().get();
    s->txtSearchString->setText(QStringLiteral("RECORD %1 IS").arg(kRecords)); // in the last record only
    s->chkMatchCase->setChecked(false);
    s->SearchPosition = 1; // each run searches the whole file
    QElapsedTimer t;
    t.start();
    s->cmdSearch_Click();
    const double ms = t.nsecsElapsed() / 1e6;
    if (s->SearchPosition != kRecords + 1) qFatal("the search did not reach the last record");
    (void)f;
    return ms;
}

} // namespace

GW_BENCH(QStringLiteral("constructions windows: description on a click, 10,000 records, to its paint"), 5.5,
         descriptionOnAClick);
GW_BENCH(QStringLiteral("constructions windows: one search step over 10,000 records"), 17, oneSearchStep);
