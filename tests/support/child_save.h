#pragma once
// Saves made by another process of the test binary: as another user (started through setpriv), or cut
// off half-way through the write as when the program is stopped. A test binary that starts them has
// GW_TEST_MAIN_WITH_CHILD in place of QTEST_MAIN, so that a start with the child's arguments saves and
// ends instead of running the tests.
#include <QApplication>
#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QtTest>

namespace test_support {

// Exit codes of the child.
constexpr int kChildSaved = 0;
constexpr int kChildRefused = 1; // the save failed; its reason is the child's error output
constexpr int kChildCutOff = 3;  // ended in the middle of the write

struct ChildSave {
    QString path;        // the document, saved with atomic_file::ReplaceDocument
    QByteArray text;     // its new contents
    bool cutOff = false; // end the process once half of the text is written
    bool fails = false;  // the write gives up once half of the text is written, as a refused one does
    QString program;     // the test binary to start; empty: this one
    QStringList prefix;  // a command that starts it (setpriv and its options), or none
    QString stateHome;   // XDG_STATE_HOME of the child; empty: as inherited
    QString output;      // out: the child's error output
};

// Runs the child and gives its exit code; -1 when it could not be started or did not end by itself.
int RunChildSave(ChildSave& save);

// The child's side: when argv asks for a child save, does it and gives its exit code; -1 otherwise.
int RunChildMode(int argc, char** argv);

} // namespace test_support

#define GW_TEST_MAIN_WITH_CHILD(TestObject)                                                                            \
    int main(int argc, char** argv) {                                                                                  \
        if (const int rc = test_support::RunChildMode(argc, argv); rc >= 0) return rc;                                 \
        QApplication app(argc, argv);                                                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }
