// What the folder-choosing trees list as the folders of a folder: directories only.
#include "platform/folder_tree.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

class tst_folder_tree : public QObject {
    Q_OBJECT

private slots:
    // FIFOs, broken links and device files are not folders, however the listing is asked for.
    void onlyDirectoriesAreFolders() {
        QTemporaryDir dir;
        const QString root = dir.path() + u'/';
        QVERIFY(QDir().mkpath(root + "plain"));
        QVERIFY(QDir().mkpath(root + ".hidden"));
        QVERIFY(QFile::link(root + "plain", root + "link to plain"));
        QVERIFY(QFile::link(root + "nowhere", root + "broken link"));
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), root + "device"));
        QCOMPARE(::mkfifo(QFile::encodeName(root + "pipe").constData(), 0600), 0);
        QFile file(root + "file.txt");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        QStringList names = folder_tree::SubfolderNames(root);
        names.sort();
        QCOMPARE(names.join(u'|'), QStringLiteral(".hidden|link to plain|plain"));
        QVERIFY(folder_tree::SubfolderNames(root + "missing/").isEmpty());
    }

    // /dev holds devices and links of every kind; only its folders are listed.
    void devicesOfTheSystem() {
        const QStringList names = folder_tree::SubfolderNames(QStringLiteral("/dev/"));
        QVERIFY(!names.contains(QStringLiteral("null")));
        QVERIFY(!names.contains(QStringLiteral("tty")));
        for (const QString& name : names)
            QVERIFY2(QFileInfo(QStringLiteral("/dev/") + name).isDir(), qPrintable(names.join(u'|')));
    }
};

QTEST_MAIN(tst_folder_tree)
#include "tst_folder_tree.moc"
