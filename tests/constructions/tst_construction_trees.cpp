// Filling the two construction trees of the main window behind the loading window.
#include "constructions/construction_record.h"
#include "constructions/construction_trees.h"
#include "constructions/frmDatabaseIsLoading.h"
#include "main_window_fixture.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/record_file.h"
#include "platform/tree_view.h"
#include "platform/vb_timer.h"
#include "shell/main_window.h"
#include "shell/preferences.h"
#include "test_support.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QtTest>
#include <functional>
#include <memory>
#include <sys/stat.h>

namespace {

// Builds one encoded record whose Caption repeats the header and whose Description is derived from
// it, so each test only picks the header, the Source and the two keys that place its node.
QByteArray record(const QString& header, const QString& source, const QString& parent, const QString& key) {
    ConstructionRecord r;
    r.Header = header;
    r.Source = source;
    r.Caption = header;
    r.Description = QStringLiteral("about ") + header;
    r.ParentKey = parent;
    r.NodeKey = key;
    return r.encode();
}

// What a node of a filled tree shows.
struct NodeView {
    // parentKey is the Key of the node's parent; for the root the tests expect it to be empty.
    QString key, text, tag, parentKey;
    int image;
};

// Walks the nodes by the one-based positions NodeAt takes, 1 through NodeCount, so the list
// follows the tree's own order and can be compared entry by entry with an expected list.
QList<NodeView> nodesOf(const TreeView* tree) {
    QList<NodeView> out;
    for (int i = 1; i <= tree->NodeCount(); ++i) {
        const TreeNode* n = tree->NodeAt(i);
        out.append(
            {TreeView::Key(n), n->text(0), TreeView::NodeTag(n), TreeView::Key(n->parent()), TreeView::NodeImage(n)});
    }
    return out;
}

// Runs a piece of code every time pending events are processed, until stopped.
class EventProbe : public QObject {
public:
    // Posting from the constructor queues the first run, so the callback first fires when the code
    // under test next lets pending events run, not when the probe is made.
    explicit EventProbe(std::function<void()> onRun) : onRun_(std::move(onRun)) { post(); }
    // Only clears the flag; the call already queued still arrives, returns at once and posts
    // nothing more, so the probe ends after one more delivery at most.
    void stop() { active_ = false; }
    int runs = 0;

private:
    // Each run queues the next one instead of calling itself, so there is one run per delivery and
    // the call stack does not grow while the probe stays active.
    void post() {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!active_) return;
                ++runs;
                onRun_();
                post();
            },
            Qt::QueuedConnection);
    }
    std::function<void()> onRun_;
    // Checked at the start of every queued run; once false, the chain of posted calls ends.
    bool active_ = true;
};

} // namespace

// All tests share one main window, made once in initTestCase, while init makes a fresh program
// folder and resets preferences before each test function and each data row.
class tst_construction_trees : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> prog;
    // Not owned here; UnloadMainWindow releases it in cleanupTestCase.
    mdiMain* m = nullptr;

    // The standard tree is filled from htCon0001.htf, as the tests below show; the self-built tree
    // is filled from htCon0002.htf.
    void writeStandard(const QByteArray& bytes) { QVERIFY(prog->writeFile(QStringLiteral("htCon0001.htf"), bytes)); }
    void writeSelfBuilt(const QByteArray& bytes) { QVERIFY(prog->writeFile(QStringLiteral("htCon0002.htf"), bytes)); }

    // Starts from the installed defaults, applies the change and writes preferences.dat into the
    // current program folder, so it must run after init has made that folder and before load reads
    // it.
    void setPreferences(const std::function<void(PreferencesRecord&)>& change) {
        PreferencesRecord r = preferences::InstalledDefaults();
        change(r);
        QVERIFY(prog->writeFile(QStringLiteral("preferences.dat"), r.encode()));
    }

    // Each flag picks one tree to rebuild; a false flag leaves that tree exactly as it is, as
    // onlyTheChosenTreeIsRebuilt checks.
    void load(bool standard, bool selfBuilt) { LoadConstructionDatabases(standard, selfBuilt); }

    // Five records in a chain of sections and entries, each adding one node.
    static QByteArray fiveRecords() {
        // Under root aa: A is section aaaa with entry B at aaaaaa, C is section aabb with entry D
        // at aabbaa, and E is entry aacc, giving five nodes plus the root, six in all.
        return record("A", "", "aa", "aaaa") + record("B", "<b>", "aaaa", "aaaaaa") + record("C", "", "aa", "aabb") +
               record("D", "<i>", "aabb", "aabbaa") + record("E", "<u>", "aa", "aacc");
    }

private slots:
    // A program folder exists before the main window is built; init replaces it before every test.
    void initTestCase() {
        prog = std::make_unique<TempProgramFolder>();
        m = &main_window_fixture::WithoutDatabaseLoad();
        m->show();
    }

    // The report reset lets the "said once" checks start from zero messages, and disabling the
    // startup timer keeps it from refilling the trees between a test's steps.
    void init() {
        prog = std::make_unique<TempProgramFolder>();
        preferences::ResetForTests();
        constructions::ResetUnusableConstructionFileReports();
        m->timloadConstructions->setEnabled(false);
    }

    void cleanupTestCase() { UnloadMainWindow(); }

    void standardTreeFromFile() {
        writeStandard(record("Text", "", "aa", "aaaa")                       // section
                      + record("Bold", "<b></b>", "aaaa", "aaaaaa")          // entry under it
                      + record("Gone", "<s>", "aa", "")                      // deleted
                      + record("Early", "<p>", "aabb", "aabbaa")             // its parent comes later: no node
                      + record("Lists", "", "aa", "aabb")                    // section
                      + record("Item", "<li>", "aabb", "aabbaa")             // the key is free again: a node
                      + record("Twice", "<hr>", "aa", "aaaa")                // key already in the tree: no node
                      + record("  Padded  ", " <br> ", "  aa ", " aacc  ")); // fields trimmed
        // Trace: "Gone" has no key and is skipped; "Early" names parent aabb before that section
        // exists, so it adds no node and leaves aabbaa free for "Item"; "Twice" reuses aaaa and is
        // skipped.
        load(true, false);

        // The root and sections, whose Source is empty, expect image 4; entries with a Source
        // expect image 2.
        const QList<NodeView> expected = {
            {"aa", "Standard Constructions - html 4.01", "aa", "", 4},
            {"aaaa", "Text", "aaaa", "aa", 4},
            {"aaaaaa", "Bold", "aaaaaa", "aaaa", 2},
            {"aabb", "Lists", "aabb", "aa", 4},
            {"aabbaa", "Item", "aabbaa", "aabb", 2},
            {"aacc", "Padded", "aacc", "aa", 2},
        };
        const QList<NodeView> got = nodesOf(m->trwConstructions);
        QCOMPARE(got.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(got[i].key, expected[i].key);
            QCOMPARE(got[i].text, expected[i].text);
            QCOMPARE(got[i].tag, expected[i].tag);
            QCOMPARE(got[i].parentKey, expected[i].parentKey);
            QCOMPARE(got[i].image, expected[i].image);
        }
        // Children keep file order and nothing is expanded.
        QVERIFY(!m->trwConstructions->Node("aa")->isExpanded());
        // Updates are on again once the fill is done.
        QVERIFY(m->trwConstructions->updatesEnabled());
        // ConRec is the shared record buffer; the last record read is "Padded", whose key is
        // stored with its blanks, hence the trim.
        QCOMPARE(TrimBlanks(ConRec.NodeKey), QStringLiteral("aacc")); // the buffer holds the last record read
    }

    // With UseOtherDataPath set, the self-built file comes from OtherDataPath, so the program
    // folder's copy and its record must not show up.
    void selfBuiltTreeFromDataFolder() {
        QTemporaryDir other;
        QVERIFY(other.isValid());
        setPreferences([&](PreferencesRecord& r) {
            r.UseOtherDataPath = vbTrue;
            r.OtherDataPath = other.path();
        });
        writeSelfBuilt(record("In the program folder", "x", "aa", "aaaa"));
        QVERIFY(test_support::WriteFile(other.path() + QStringLiteral("/htCon0002.htf"),
                                        record("One", "1", "aa", "aaaa") + record("", "", "", "") +
                                            record("Three", "", "aa", "aabb")));
        load(false, true);

        const QList<NodeView> got = nodesOf(m->trwSelfBuildedConstructions);
        QCOMPARE(got.size(), 3); // the root and two nodes; the blanked record is skipped
        QCOMPARE(got[0].text, QStringLiteral("Self Builded Constructions"));
        QCOMPARE(got[0].tag, QStringLiteral("aa"));
        QCOMPARE(got[0].image, 4);
        QCOMPARE(got[1].text, QStringLiteral("One"));
        QCOMPARE(got[1].image, 2);
        QCOMPARE(got[2].text, QStringLiteral("Three"));
        // "Three" has an empty Source, so it gets the section image 4 like the root.
        QCOMPARE(got[2].image, 4);
    }

    // The selection and the node count of the standard tree are taken before the second load: both
    // unchanged afterwards mean that tree was not rebuilt, even though its file now holds a second
    // record.
    void onlyTheChosenTreeIsRebuilt() {
        writeStandard(record("S1", "s", "aa", "aaaa"));
        writeSelfBuilt(record("O1", "o", "aa", "aaaa"));
        load(true, true);
        TreeNode* selected = m->trwConstructions->Node("aaaa");
        m->trwConstructions->SelectNode(selected);

        writeStandard(record("S1", "s", "aa", "aaaa") + record("S2", "s", "aa", "aabb"));
        writeSelfBuilt(record("O1", "o", "aa", "aaaa") + record("O2", "o", "aa", "aabb"));
        load(false, true);
        QCOMPARE(m->trwSelfBuildedConstructions->NodeCount(), 3);
        QCOMPARE(m->trwConstructions->NodeCount(), 2);
        QCOMPARE(m->trwConstructions->SelectedItem(), selected);

        // Both flags false must rebuild neither tree, whatever the files now hold.
        load(false, false);
        QCOMPARE(m->trwSelfBuildedConstructions->NodeCount(), 3);
        QCOMPARE(m->trwConstructions->NodeCount(), 2);
    }

    // A file that gives no node leaves the root alone; one whose records give none at all is damaged and
    // said once per file, a missing, empty or cut-short one is not. The message names the file exactly,
    // also where the program folder's name holds "%1".
    void unreadableFileLeavesTheRootAlone_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("present");
        QTest::addColumn<int>("nodes");
        QTest::addColumn<bool>("said");
        QTest::addColumn<QString>("programFolder"); // the folder's name template; empty: the usual one
        QTest::newRow("missing") << QByteArray() << false << 1 << false << QString();
        QTest::newRow("empty") << QByteArray() << true << 1 << false << QString();
        // Counts as less than half a record and gives no message, unlike the noise rows below.
        QTest::newRow("less than half a record") << QByteArray(1000, 'x') << true << 1 << false << QString();
        // 1.3 records of noise count as one record whose parent names no node.
        QTest::newRow("noise") << QByteArray(3445, '\xA7') << true << 1 << true << QString();
        QTest::newRow("noise, in a folder x%1y")
            << QByteArray(3445, '\xA7') << true << 1 << true << QStringLiteral("x%1y%2-XXXXXX");
        // 1.6 records: the second, cut short inside its Source by a crash, reads as absent.
        QTest::newRow("cut short") << record("Kept", "k", "aa", "aaaa") + record("Cut", "c", "aa", "aabb").left(1600)
                                   << true << 2 << false << QString();
    }

    // Each data row runs after init, so its program folder starts empty.
    void unreadableFileLeavesTheRootAlone() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, present);
        QFETCH(int, nodes);
        QFETCH(bool, said);
        QFETCH(QString, programFolder);
        // A folder name holding "%1" and "%2" would be altered if its path passed through
        // placeholder substitution, so the contains checks below would then fail.
        if (!programFolder.isEmpty()) {
            prog = std::make_unique<TempProgramFolder>(programFolder);
            QVERIFY(prog->isValid());
        }
        msgbox_seam::Clear();
        // Removing both files makes the "missing" row truly missing; the other rows write them
        // again below.
        QFile::remove(prog->filePath(QStringLiteral("htCon0001.htf")));
        QFile::remove(prog->filePath(QStringLiteral("htCon0002.htf")));
        if (present) {
            writeStandard(bytes);
            writeSelfBuilt(bytes);
        }
        // The second load must add no message: a damaged file is reported at the first load only.
        for (int i = 0; i < 2; ++i) {
            load(true, true);
            QCOMPARE(m->trwConstructions->NodeCount(), nodes);
            QCOMPARE(m->trwSelfBuildedConstructions->NodeCount(), nodes);
            QCOMPARE(m->trwConstructions->NodeAt(1)->text(0), QStringLiteral("Standard Constructions - html 4.01"));
            // One message for each of the two files, at the first load only.
            QCOMPARE(msgbox_seam::History().size(), said ? 2 : 0);
        }
        // The standard file is reported first, then the self-built one, matching the order of the
        // two trees in load.
        if (said) {
            QVERIFY(msgbox_seam::History().at(0).prompt.contains(prog->filePath(QStringLiteral("htCon0001.htf"))));
            QVERIFY(msgbox_seam::History().at(1).prompt.contains(prog->filePath(QStringLiteral("htCon0002.htf"))));
            QVERIFY(msgbox_seam::History().at(1).prompt.contains(QStringLiteral("damaged")));
            QVERIFY2(msgbox_seam::History().at(1).prompt.contains(QStringLiteral("none of its 1 constructions")),
                     qPrintable(msgbox_seam::History().at(1).prompt));
        }
    }

    // A construction file that is no regular file or far longer than its format can need is not read: the
    // tree keeps its root alone at once, and the file is said once.
    void unusableFileIsRefusedAndSaidOnce_data() {
        QTest::addColumn<int>("kind"); // 0 far too long, 1 a FIFO
        QTest::addColumn<QString>("reason");
        QTest::newRow("far too long") << 0 << "too large";
        QTest::newRow("a FIFO") << 1 << "not a regular file";
    }
    // The time check below shows the file was refused before reading: opening a FIFO for reading
    // blocks while no writer has it open, and reading a file that large would take a while.
    void unusableFileIsRefusedAndSaidOnce() {
        QFETCH(int, kind);
        QFETCH(QString, reason);
        msgbox_seam::Clear();
        const QString file = prog->filePath(QStringLiteral("htCon0002.htf"));
        QFile::remove(file);
        if (kind == 0) {
            writeSelfBuilt(fiveRecords());
            QFile f(file);
            // Grows the file to one record past MaxFileBytes, the least size that counts as far
            // too long here.
            QVERIFY(f.resize(constructions::MaxFileBytes(ConstructionRecord::kLength) + ConstructionRecord::kLength));
        } else {
            QVERIFY(::mkfifo(QFile::encodeName(file).constData(), 0600) == 0);
        }
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < 2; ++i) {
            load(false, true);
            QCOMPARE(m->trwSelfBuildedConstructions->NodeCount(), 1);
            // Still one message after the second load: the refusal is reported once per file.
            QCOMPARE(msgbox_seam::History().size(), 1);
        }
        QVERIFY2(t.elapsed() < 2000, "the file was read");
        const msgbox_seam::Shown shown = msgbox_seam::History().first();
        QVERIFY2(shown.prompt.contains(file) && shown.prompt.contains(reason, Qt::CaseInsensitive),
                 qPrintable(shown.prompt));
        QCOMPARE(shown.icon(), int(vb::vbExclamation));
        QCOMPARE(shown.title, QStringLiteral("Construction Database Message"));
    }

    void loadingWindowDuringTheCall_data() {
        QTest::addColumn<bool>("standard");
        QTest::addColumn<bool>("selfBuilt");
        QTest::newRow("both") << true << true;
        QTest::newRow("neither") << false << false;
    }

    // The probe runs inside load, each time pending events are processed, so it sees the loading
    // window only while the call is under way; after the call the form must be unloaded again.
    void loadingWindowDuringTheCall() {
        QFETCH(bool, standard);
        QFETCH(bool, selfBuilt);
        bool seen = false, visible = false, topmost = false, owned = false;
        QString text;
        EventProbe probe([&] {
            // Only the first sighting of the window is recorded; later runs return at once.
            if (seen) return;
            FormHolder<frmDatabaseIsLoading>& h = Forms<frmDatabaseIsLoading>::holder();
            seen = h.isLoaded();
            if (!seen) return;
            frmDatabaseIsLoading* w = h.ifLoaded();
            visible = w->isVisible();
            topmost = w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            // The window must be owned by the main window, not stand on its own.
            owned = w->parentWidget() == m;
            text = w->lblMain->text();
        });
        load(standard, selfBuilt);
        probe.stop();
        QVERIFY(seen);
        QVERIFY(visible);
        QVERIFY(topmost);
        QVERIFY(owned);
        QCOMPARE(text, QStringLiteral("database is loading ..."));
        QVERIFY(!Forms<frmDatabaseIsLoading>::holder().isLoaded());
    }

    // Drawing is the window's 318 by 64 pixel picture: two white rows at the top and one white
    // column at the left, two dark rows at the bottom and two dark columns at the right, with the
    // inside in neither colour.
    void loadingWindowEdge() {
        frmDatabaseIsLoading* w = Forms<frmDatabaseIsLoading>::holder().get();
        const QImage& d = w->Drawing();
        QCOMPARE(d.size(), QSize(318, 64));
        const QColor white(255, 255, 255), dark(100, 100, 100);
        QCOMPARE(d.pixelColor(100, 0), white); // top
        QCOMPARE(d.pixelColor(100, 1), white);
        QCOMPARE(d.pixelColor(0, 30), white);  // left
        QCOMPARE(d.pixelColor(100, 63), dark); // bottom
        QCOMPARE(d.pixelColor(100, 62), dark);
        QCOMPARE(d.pixelColor(317, 30), dark); // right
        QCOMPARE(d.pixelColor(316, 30), dark);
        QCOMPARE(d.pixelColor(317, 0), dark); // the right edge is drawn over the top one
        QVERIFY(d.pixelColor(100, 30) != white && d.pixelColor(100, 30) != dark);
        // Unloads the form so later tests start with no loading window loaded.
        Forms<frmDatabaseIsLoading>::holder().Unload();
    }

    // The standard fill lets pending events run after every record unless LockTreeRedraw is set; the
    // self-built fill never does.
    void eventsDuringTheFill_data() {
        QTest::addColumn<bool>("standard");
        QTest::addColumn<int>("lock");
        QTest::addColumn<bool>("eventsRun");
        QTest::newRow("standard, not locked") << true << 0 << true;
        QTest::newRow("standard, locked") << true << -1 << false;
        QTest::newRow("standard, locked by 1") << true << 1 << false;
        QTest::newRow("self-built, not locked") << false << 0 << false;
    }

    // LockTreeRedraw values -1 and 1 both lock, so any nonzero value counts as locked here.
    void eventsDuringTheFill() {
        QFETCH(bool, standard);
        QFETCH(int, lock);
        QFETCH(bool, eventsRun);
        setPreferences([&](PreferencesRecord& r) { r.LockTreeRedraw = static_cast<int16_t>(lock); });
        writeStandard(fiveRecords());
        writeSelfBuilt(fiveRecords());
        TreeView* tree = standard ? m->trwConstructions : m->trwSelfBuildedConstructions;
        // Emptying the tree first makes the probe's counts start at 0 and grow by one per node
        // added.
        tree->ClearNodes();

        QList<int> seenCounts;
        bool repaintedDuringFill = false;
        EventProbe probe([&] {
            seenCounts << tree->NodeCount();
            // While the fill runs and nodes exist, updates must stay off; seeing them on would
            // mean the tree could repaint mid-fill.
            if (tree->NodeCount() > 0 && tree->updatesEnabled()) repaintedDuringFill = true;
        });
        load(standard, !standard);
        probe.stop();

        // Six nodes: the root plus the five records of fiveRecords.
        QCOMPARE(tree->NodeCount(), 6);
        QVERIFY(!repaintedDuringFill);
        QCOMPARE(seenCounts.first(), 0); // the one round of events before the pause
        if (eventsRun) {
            // After each record read, before its node is added: the root and the nodes so far.
            for (int n = 1; n <= 5; ++n)
                QVERIFY2(seenCounts.contains(n), qPrintable(QString::number(n)));
        } else {
            // Exactly one round of events: the one before the pause, with no rounds during the
            // fill.
            QCOMPARE(seenCounts, QList<int>{0});
        }
    }

    // The test ticks the timer by hand instead of waiting its 4000 ms, so the check of the
    // interval stands in for the real delay.
    void startupTimerLoadsOnce() {
        writeStandard(record("S1", "s", "aa", "aaaa"));
        writeSelfBuilt(record("O1", "o", "aa", "aaaa"));
        m->trwConstructions->ClearNodes();
        m->trwSelfBuildedConstructions->ClearNodes();
        VbTimer* t = m->timloadConstructions;
        t->setEnabled(true);
        QCOMPARE(t->Interval(), 4000);
        const auto fireIfRunning = [t] {
            if (t->Enabled()) t->tick();
        };

        // One tick fills both trees, the root plus one record each, and turns the timer off.
        fireIfRunning();
        QVERIFY(!t->Enabled());
        QCOMPARE(m->trwConstructions->NodeCount(), 2);
        QCOMPARE(m->trwSelfBuildedConstructions->NodeCount(), 2);

        writeStandard(record("S1", "s", "aa", "aaaa") + record("S2", "s", "aa", "aabb"));
        // The timer is off, so this does nothing: the standard tree keeps two nodes although its
        // file now has three records.
        fireIfRunning();
        QCOMPARE(m->trwConstructions->NodeCount(), 2);
        QVERIFY(!Forms<frmDatabaseIsLoading>::holder().isLoaded());
    }
};

// QTEST_MAIN makes a full widget application, which the main window and its trees need.
QTEST_MAIN(tst_construction_trees)
#include "tst_construction_trees.moc"
