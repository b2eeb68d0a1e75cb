// The thumbnail loader's threads: a loader, or the window that owns it, goes at once while decodes are
// still running; their late results go nowhere.
#include "imagebrowser/background_reads.h"
#include "imagebrowser/thumbnail_loader.h"

#include <QElapsedTimer>
#include <QSemaphore>
#include <QtTest>
#include <atomic>
#include <memory>

class tst_thumbnail_loader : public QObject {
    Q_OBJECT

private slots:
    void goesWithoutWaitingForItsDecodes() {
        auto started = std::make_shared<QSemaphore>();
        auto release = std::make_shared<QSemaphore>();
        auto finished = std::make_shared<std::atomic<int>>(0);
        auto* loader = new ThumbnailLoader(nullptr, [=](const QString&, int, int) {
            started->release();
            release->tryAcquire(1, 10000); // a decode that takes its time
            ++*finished;
            return QImage(4, 4, QImage::Format_RGB32);
        });
        int delivered = 0;
        connect(loader, &ThumbnailLoader::ready, loader, [&delivered] { ++delivered; });
        loader->Start({{QStringLiteral("a.jpg"), 1, {}}, {QStringLiteral("b.jpg"), 1, {}}}, 750, 750);
        QVERIFY(started->tryAcquire(1, 10000));

        QElapsedTimer clock;
        clock.start();
        delete loader;
        QVERIFY2(clock.elapsed() < 500, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(*finished, 0); // the decode was still running

        release->release(2);
        BackgroundReads::WaitForAll();
        QCoreApplication::processEvents();
        QVERIFY(*finished >= 1);
        QCOMPARE(delivered, 0);
    }

    // A single read's result reaches its owner while it lives, and is dropped once it has gone.
    void singleReadsFollowTheirOwner() {
        int got = 0;
        {
            QObject owner;
            BackgroundReads reads(&owner);
            reads.Start([] { return 7; }, [&got](int v) { got = v; });
            QTRY_COMPARE(got, 7);
        }
        auto release = std::make_shared<QSemaphore>();
        {
            QObject owner;
            BackgroundReads reads(&owner);
            reads.Start(
                [release] {
                    release->tryAcquire(1, 10000);
                    return 8;
                },
                [&got](int v) { got = v; });
        }
        release->release();
        BackgroundReads::WaitForAll();
        QCoreApplication::processEvents();
        QCOMPARE(got, 7);
    }
};

QTEST_MAIN(tst_thumbnail_loader)
#include "tst_thumbnail_loader.moc"
