// The source root the compiler is given: the package a source declares, read past blanks and comments,
// and the folder its package path starts from, with the source's own folder whenever the two disagree.
#include "test_support.h"
#include "tools/java_source_root.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using java_source_root::DeclaredPackage;
using java_source_root::SourceRoot;

// Table-driven checks of the two pure functions, DeclaredPackage and SourceRoot, plus one run of
// SourceRootOfFile against real files, since it reads the source from disk.
class tst_java_source_root : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a source text and the package expected from it; an empty expected package
    // means no valid declaration was found.
    void declaredPackage_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("package");
        QTest::newRow("plain") << "package com.example;\nclass A {}"
                               << "com.example";
        QTest::newRow("one name, no blank before the semicolon") << "package app;"
                                                                 << "app";
        // The words "package" inside block and line comments are skipped, and CRLF line ends count
        // as blanks, so only the real declaration after them is read.
        QTest::newRow("after a header comment and line comments")
            << "/*\n * Licence: package licence;\n */\r\n// package wrong;\r\npackage right.one;"
            << "right.one";
        // Blanks, tabs, newlines and comments may sit between the names and dots; the result joins
        // the names with single dots and drops them all.
        QTest::newRow("blanks and comments between the names") << "package\tcom /* c */ .\n example // x\n ;"
                                                               << "com.example";
        QTest::newRow("byte-order mark") << QString(QChar(0xFEFF)) + "package app;"
                                         << "app";
        QTest::newRow("letters, digits, $ and _ in names") << "package caf\u00e9.v2_$x;"
                                                           << "caf\u00e9.v2_$x";
        QTest::newRow("unnamed package") << "import java.util.List;\nclass A {}"
                                         << "";
        QTest::newRow("only in a comment") << "// package fake;\nclass A {}"
                                           << "";
        QTest::newRow("\"/*/\" does not end its comment") << "/*/ package a; */ class A {}"
                                                          << "";
        QTest::newRow("unended comment") << "/* package a;"
                                         << "";
        // A declaration with no semicolon is rejected as a whole rather than cut at the line end.
        QTest::newRow("no semicolon") << "package a.b\nclass A {}"
                                      << "";
        QTest::newRow("name ending in a dot") << "package a.;"
                                              << "";
        QTest::newRow("longer keyword") << "packaged a;"
                                        << "";
        // An annotation before the keyword yields no package.
        QTest::newRow("annotated declaration") << "@Deprecated package a;"
                                               << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    // QFETCH reads the current row by column name, so these names must match the addColumn calls
    // above.
    void declaredPackage() {
        QFETCH(QString, source);
        QFETCH(QString, package);
        QCOMPARE(DeclaredPackage(source), package);
    }

    // The root is the folder with one trailing folder removed per package name, only when every
    // name matches its folder exactly; otherwise the folder itself is the root.
    void sourceRoot_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("package");
        QTest::addColumn<QString>("root");
        QTest::newRow("unnamed package") << "/home/u/prog"
                                         << ""
                                         << "/home/u/prog";
        QTest::newRow("one level") << "/home/u/src/app"
                                   << "app"
                                   << "/home/u/src";
        // Three names, com, example and app, match the last three folders, so three are removed:
        // "/home/u/src/com/example/app" becomes "/home/u/src".
        QTest::newRow("three levels") << "/home/u/src/com/example/app"
                                      << "com.example.app"
                                      << "/home/u/src";
        QTest::newRow("folder with a trailing slash") << "/home/u/src/app/"
                                                      << "app"
                                                      << "/home/u/src";
        // Removing the only folder leaves the filesystem root "/", not an empty string.
        QTest::newRow("up to the root folder") << "/app"
                                               << "app"
                                               << "/";
        QTest::newRow("folders do not match") << "/home/u/prog"
                                              << "com.example"
                                              << "/home/u/prog";
        // The last name matches but "com" does not match "other", so the whole package fails and
        // the folder is kept.
        QTest::newRow("only the last folder matches") << "/home/u/other/example"
                                                      << "com.example"
                                                      << "/home/u/other/example";
        // The comparison is case-sensitive: "App" does not match "app".
        QTest::newRow("letter case differs") << "/home/u/src/App"
                                             << "app"
                                             << "/home/u/src/App";
        // Matching is by whole folder names, not by the end of the string.
        QTest::newRow("folder name only ends like the package") << "/home/u/myapp"
                                                                << "app"
                                                                << "/home/u/myapp";
        // A package with more names than the folder has folders falls back to the folder.
        QTest::newRow("package deeper than the folder") << "/app"
                                                        << "x.app"
                                                        << "/app";
    }
    void sourceRoot() {
        QFETCH(QString, folder);
        QFETCH(QString, package);
        QFETCH(QString, root);
        QCOMPARE(SourceRoot(folder, package), root);
    }

    // The file on disk decides; a file that cannot be read counts as one in the unnamed package.
    void sourceRootOfFile() {
        // The temporary folder is removed when it goes out of scope at the end of the test.
        QTemporaryDir dir;
        const QString folder = QDir(dir.path()).filePath(QStringLiteral("src/com/example"));
        QVERIFY(QDir().mkpath(folder));
        const QString source = folder + QStringLiteral("/A.java");
        QVERIFY(test_support::WriteFile(source, "// header\npackage com.example;\nclass A {}\n"));
        // The header line comment is skipped; com.example matches src/com/example, so two folders
        // are removed and src is the root.
        QCOMPARE(java_source_root::SourceRootOfFile(source), QDir(dir.path()).filePath(QStringLiteral("src")));
        // The file does not exist, so it counts as the unnamed package and its own folder is the
        // root.
        QCOMPARE(java_source_root::SourceRootOfFile(folder + QStringLiteral("/Gone.java")), folder);
    }
};

QTEST_MAIN(tst_java_source_root)
#include "tst_java_source_root.moc"
