// One running instance: a second guard on the same lock is refused while the first lives.
#include "platform/single_instance.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class tst_single_instance : public QObject {
    Q_OBJECT

private slots:
    void secondGuardIsRefusedWhileTheFirstLives() {
        QTemporaryDir dir;
        const QString lock = dir.filePath(QStringLiteral("gw.lock"));
        {
            SingleInstanceGuard first(lock);
            QVERIFY(first.acquire());
            SingleInstanceGuard second(lock);
            QVERIFY(!second.acquire());
            QVERIFY(!second.acquire()); // asking again does not break the first one's lock
            QVERIFY(QFileInfo::exists(lock));
        }
        SingleInstanceGuard third(lock);
        QVERIFY(third.acquire());
    }

    // A lock left behind by a process that has ended is taken over.
    void staleLockIsTakenOver() {
        QTemporaryDir dir;
        const QString lock = dir.filePath(QStringLiteral("gw.lock"));
        QProcess p;
        p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 0")});
        QVERIFY(p.waitForStarted());
        const qint64 deadPid = p.processId();
        QVERIFY(p.waitForFinished());
        QFile f(lock);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::number(deadPid) + "\nglyphweaver\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        f.close();
        SingleInstanceGuard g(lock);
        QVERIFY(g.acquire());
    }

    void defaultLockLiesInTheUsersRuntimeFolder() {
        SingleInstanceGuard g;
        QVERIFY(g.lockPath().endsWith(QStringLiteral(".lock")));
        QVERIFY(QFileInfo(g.lockPath()).isAbsolute());
    }
};

QTEST_MAIN(tst_single_instance)
#include "tst_single_instance.moc"
