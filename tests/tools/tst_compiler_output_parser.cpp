// The compiler output parser on real javac 17 output (golden files made by running javac on the small
// sources beside them) and on hand-made blocks.
#include "tools/compiler_output_parser.h"

#include <QFile>
#include <QtTest>

using compiler_output::CompilerMessageRecord;

namespace {

QString Golden(const QString& name) {
    QFile f(QStringLiteral(GW_SOURCE_DIR "/tests/tools/data/javac/") + name);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<missing golden file %1>").arg(name);
    return QString::fromUtf8(f.readAll());
}

// "line|message|source" per record, for readable tables.
QStringList Rows(const QList<CompilerMessageRecord>& records) {
    QStringList rows;
    for (const CompilerMessageRecord& r : records)
        rows << QStringLiteral("%1|%2|%3").arg(r.LineNumber).arg(r.MessageText, r.SourceLine);
    return rows;
}

} // namespace

class tst_compiler_output_parser : public QObject {
    Q_OBJECT

private slots:
    void realCompilerOutput_data() {
        QTest::addColumn<QString>("golden");
        QTest::addColumn<QString>("path");   // the document's path as javac was given it
        QTest::addColumn<QString>("folder"); // the folder javac ran in, "" when not known
        QTest::addColumn<QStringList>("rows");
        const QStringList errorsAndWarning = {
            "4|warning: [removal] Integer(int) in Integer has been deprecated and marked for removal|"
            "        Integer boxed = new Integer(5);",
            "5|error: incompatible types: int cannot be converted to String|        String name = 42;",
            "6|error: cannot find symbol|        return undefinedCounter + boxed;"};
        QTest::newRow("errors only") << "ErrorsOnly.out"
                                     << "ErrorsOnly.java"
                                     << ""
                                     << QStringList{"4|error: incompatible types: String cannot be converted to int|"
                                                    "        int size = \"text\";",
                                                    "5|error: cannot find symbol|        undefinedMethod(size);"};
        QTest::newRow("errors and a warning") << "ErrorsAndWarning.out"
                                              << "ErrorsAndWarning.java"
                                              << "" << errorsAndWarning;
        QTest::newRow("the same with CR LF") << "ErrorsAndWarning.crlf.out"
                                             << "ErrorsAndWarning.java"
                                             << "" << errorsAndWarning;
        QTest::newRow("warnings and notes only")
            << "WarningsOnly.out"
            << "WarningsOnly.java"
            << ""
            << QStringList{"4|warning: [removal] Integer(int) in Integer has been deprecated and marked for removal|"
                           "        Integer a = new Integer(1);",
                           "5|warning: [removal] Long(long) in Long has been deprecated and marked for removal|"
                           "        Long b = new Long(2L);"};
        QTest::newRow("clean compile") << "Clean.out"
                                       << "Clean.java"
                                       << "" << QStringList{};
        // The source line and the message hold a "^" of their own; only the caret line ends the block.
        QTest::newRow("caret in the source")
            << "CaretInSource.out"
            << "CaretInSource.java"
            << "" << QStringList{"5|error: bad operand types for binary operator '^'|        return flags ^ \"bits\";"};
        // The quoted source line is itself only a "^" (the operator alone on its line); the caret line
        // under it ends the block.
        QTest::newRow("source line of only a caret")
            << "CaretOnlyLine.out"
            << "CaretOnlyLine.java"
            << ""
            << QStringList{"5|error: bad operand types for binary operator '^'|            ^",
                           "9|error: cannot find symbol|        return missing;"};
        // The folder "odd:12:dir" holds a number between colons; the line number follows the path.
        QTest::newRow("path holding :12:")
            << "OddFolder.out"
            << "odd:12:dir/OddFolder.java"
            << ""
            << QStringList{"4|error: incompatible types: String cannot be converted to int|"
                           "        int size = \"text\";"};
        QTest::newRow("tab-indented source") << "Tabs.out"
                                             << "Tabs.java"
                                             << "" << QStringList{"4|error: cannot find symbol|  return missing;"};
        // Main.java compiled, Helper.java beside it found through the source path: a message of the
        // helper names it in front of its text, the document's own message stays as it is. javac prints
        // the helper's path from the source path, absolute or relative to the folder it runs in, and the
        // document's as it was given.
        const QStringList mainAndHelper = {
            "6|error: incompatible types: String cannot be converted to int|        int x = \"not a number\";",
            "4|Helper.java: error: incompatible types: String cannot be converted to int|        int y = \"oops\";"};
        QTest::newRow("another file, absolute source path") << "two-files/absolute.out"
                                                            << "/tmp/gw/two files/Main.java"
                                                            << "/tmp/gw/two files" << mainAndHelper;
        QTest::newRow("another file, source path \".\"") << "two-files/dot.out"
                                                         << "/tmp/gw/odd:dir/Main.java"
                                                         << "/tmp/gw/odd:dir" << mainAndHelper;
        QTest::newRow("another file, the document given by its name") << "two-files/relative.out"
                                                                      << "Main.java"
                                                                      << "/tmp/gw/two files" << mainAndHelper;
    }
    void realCompilerOutput() {
        QFETCH(QString, golden);
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QFETCH(QStringList, rows);
        QCOMPARE(Rows(compiler_output::Parse(Golden(golden), path, folder)), rows);
    }

    void caretLines_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("caret");
        QTest::newRow("blanks and a caret") << "        ^" << true;
        QTest::newRow("tabs, blanks and a caret") << "\t\t      \t^" << true;
        QTest::newRow("caret alone") << "^" << true;
        QTest::newRow("caret with CR") << "   ^\r" << true;
        QTest::newRow("XOR in source") << "        int x = a ^ b;" << false;
        QTest::newRow("two carets") << "   ^ ^" << false;
        QTest::newRow("blank line") << "    " << false;
    }
    void caretLines() {
        QFETCH(QString, line);
        QFETCH(bool, caret);
        QCOMPARE(compiler_output::IsCaretLine(line), caret);
    }

    // Four lines with CR LF: the message line of a path with a drive letter, the source, the caret and
    // the summary. The drive's colon opens a pair around the folder path, which is passed over.
    void driveLetterPathWithCrLf() {
        const QString output = QStringLiteral("C:\\work\\src\\Hello.java:12: ';' expected\r\n"
                                              "    int x = 1\r\n"
                                              "             ^\r\n"
                                              "1 error\r\n");
        const QList<CompilerMessageRecord> r = compiler_output::Parse(output);
        QCOMPARE(Rows(r), QStringList{"12|';' expected|    int x = 1"});
    }

    // The second message's block starts at the line after the first caret line, so detail lines of the
    // first message lie before the second message line and are passed over.
    void detailLinesMakeNoRows() {
        const QString output = QStringLiteral("A.java:3: error: cannot find symbol\n"
                                              "    go();\n"
                                              "    ^\n"
                                              "  symbol:   method go()\n"
                                              "  location: class A\n"
                                              "A.java:9: error: missing return statement\n"
                                              "    }\n"
                                              "    ^\n"
                                              "Note: A.java uses unchecked or unsafe operations.\n"
                                              "2 errors\n");
        QCOMPARE(Rows(compiler_output::Parse(output)),
                 (QStringList{"3|error: cannot find symbol|    go();", "9|error: missing return statement|    }"}));
    }

    // The file a message names, printed in front of its line number, is told from the document by its
    // path resolved against the folder the compiler ran in; a message of another file names it, as seen
    // from the document's folder. Without the document's path the first number between colons counts
    // (and the message starts one character behind its closing colon).
    void fileOfTheMessage_data() {
        QTest::addColumn<QString>("printed"); // the path in front of the line number
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("row");
        QTest::newRow("no path known") << "odd:12:dir/F.java"
                                       << ""
                                       << ""
                                       << "12|ir/F.java:4: error: e|src";
        QTest::newRow("the document's path") << "odd:12:dir/F.java"
                                             << "odd:12:dir/F.java"
                                             << ""
                                             << "4|error: e|src";
        QTest::newRow("the document, relative to the folder") << "F.java"
                                                              << "/w/odd:12:dir/F.java"
                                                              << "/w/odd:12:dir"
                                                              << "4|error: e|src";
        QTest::newRow("the document, through \"..\" and \".\"") << "/w/src/../odd:12:dir/./F.java"
                                                                << "/w/odd:12:dir/F.java"
                                                                << "/w/odd:12:dir"
                                                                << "4|error: e|src";
        QTest::newRow("another file, its folder holding :12:") << "odd:12:dir/F.java"
                                                               << "other/F.java"
                                                               << ""
                                                               << "4|../odd:12:dir/F.java: error: e|src";
        QTest::newRow("another file of the package, from the root above") << "../app/G.java"
                                                                          << "/w/odd:src/app/F.java"
                                                                          << "/w/odd:src/app"
                                                                          << "4|G.java: error: e|src";
        QTest::newRow("another package") << "/w/src/util/G.java"
                                         << "/w/src/app/F.java"
                                         << "/w/src/app"
                                         << "4|../util/G.java: error: e|src";
        QTest::newRow("the document's name in a sub-folder") << "/w/src/app/impl/F.java"
                                                             << "/w/src/app/F.java"
                                                             << "/w/src/app"
                                                             << "4|impl/F.java: error: e|src";
    }
    void fileOfTheMessage() {
        QFETCH(QString, printed);
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QFETCH(QString, row);
        const QString output = printed + QStringLiteral(":4: error: e\nsrc\n^\n1 error\n");
        QCOMPARE(Rows(compiler_output::Parse(output, path, folder)), QStringList{row});
    }

    void blockParsers_data() {
        QTest::addColumn<QString>("block");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("source");
        // The message starts one blank behind the closing colon, so a letter right behind it is lost.
        QTest::newRow("zero passed over") << "x:0:y:7:z" << 7 << ""
                                          << "";
        QTest::newRow("no colons") << "no colons here\n  ^" << 0 << ""
                                   << "";
        QTest::newRow("adjacent colons passed over together") << "a::b:5: m\nsrc\n^" << 5 << "m"
                                                              << "src";
        QTest::newRow("adjacent colons hide what follows") << "a::5: m\nsrc\n^" << 0 << ""
                                                           << "";
        QTest::newRow("token not a plain number") << "F.java:12a: m\nsrc\n^" << 0 << "m"
                                                  << "src";
        QTest::newRow("negative is no line") << "F.java:-3: m\n^" << 0 << ""
                                             << "";
    }
    void blockParsers() {
        QFETCH(QString, block);
        QFETCH(int, line);
        QFETCH(QString, message);
        QFETCH(QString, source);
        QCOMPARE(compiler_output::ParseLineNumber(block), line);
        QCOMPARE(compiler_output::ParseMessageText(block), message);
        QCOMPARE(compiler_output::ParseSourceLine(block), source);
    }

    void replaceAll_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("result");
        // The second LF is missed: the trimmed blanks moved it before the search position.
        QTest::newRow("LF to '; '") << "a  \n\nb"
                                    << "\n"
                                    << "; "
                                    << "a; \nb";
        QTest::newRow("the rest removed") << "a; \nb"
                                          << "\n"
                                          << ""
                                          << "a;b";
        QTest::newRow("letter case ignored") << "Error: x"
                                             << "error"
                                             << "fault"
                                             << "fault: x";
        QTest::newRow("blanks before a hit are dropped") << "an error"
                                                         << "error"
                                                         << "fault"
                                                         << "anfault";
        QTest::newRow("blanks before a colon") << "symbol  : x"
                                               << "  :"
                                               << ":"
                                               << "symbol: x";
        QTest::newRow("nothing to replace") << "abc"
                                            << "x"
                                            << "y"
                                            << "abc";
        QTest::newRow("replacement holding the sought text") << "a;b;c"
                                                             << ";"
                                                             << ";;"
                                                             << "a;;b;;c";
    }
    void replaceAll() {
        QFETCH(QString, text);
        QFETCH(QString, find);
        QFETCH(QString, replacement);
        QFETCH(QString, result);
        QCOMPARE(compiler_output::ReplaceAll(text, find, replacement), result);
    }

    void longFieldsAreCut() {
        const QString longMessage(300, u'm');
        const QString longSource(250, u's');
        const QString output =
            QStringLiteral("F.java:1: ") + longMessage + u'\n' + longSource + QStringLiteral("\n^\n");
        const QList<CompilerMessageRecord> r = compiler_output::Parse(output);
        QCOMPARE(r.size(), 1);
        QCOMPARE(r[0].MessageText, QString(compiler_output::kFieldWidth, u'm'));
        QCOMPARE(r[0].SourceLine, QString(compiler_output::kFieldWidth, u's'));
    }
};

QTEST_APPLESS_MAIN(tst_compiler_output_parser)
#include "tst_compiler_output_parser.moc"
