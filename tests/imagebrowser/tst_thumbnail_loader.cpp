// The thumbnail loader's threads: a loader, or the window that owns it, goes at once while decodes are
// still running; their late results go nowhere; and the reads the user asks for never wait for the grid.
// Thumbnails kept in memory belong to their own picture.
#include "imagebrowser/background_reads.h"
#include "imagebrowser/thumbnail_loader.h"
#include "picture_fixtures.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <map>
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

    // A grid of many pictures whose decodes keep every grid thread busy: a read the user asks for (the
    // preview, "Show Image") still runs at once instead of waiting for the whole folder.
    void askedReadsDoNotWaitForTheGrid() {
        auto started = std::make_shared<QSemaphore>();
        auto release = std::make_shared<QSemaphore>();
        ThumbnailLoader loader(nullptr, [=](const QString&, int, int) {
            started->release();
            release->tryAcquire(1, 20000);
            return QImage(4, 4, QImage::Format_RGB32);
        });
        const auto done = qScopeGuard([&] {
            release->release(1000);
            loader.Cancel();
            BackgroundReads::WaitForAll();
        });
        std::vector<ThumbnailJob> jobs;
        for (int i = 0; i < 200; ++i)
            jobs.push_back({QStringLiteral("grid%1.jpg").arg(i), 1, {}});
        loader.Start(std::move(jobs), 750, 750);
        QVERIFY(started->tryAcquire(BackgroundReads::GridPool().maxThreadCount(), 10000));

        QObject owner;
        BackgroundReads reads(&owner);
        int got = 0;
        reads.Start([] { return 7; }, [&got](int v) { got = v; });
        QTRY_COMPARE_WITH_TIMEOUT(got, 7, 5000);
    }

    // Two pictures of the same size and time whose names differ only where one holds "%2" and the other
    // that size: each shows its own thumbnail, read from the folder and again from memory.
    void picturesWithPlaceMarkersInTheirNamesKeepTheirOwnThumbnails() {
        ThumbnailLoader::ClearCache();
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QDateTime modified = QDateTime::fromSecsSinceEpoch(1700000000);
        const std::pair<QString, QColor> pictures[] = {{QStringLiteral("a%2.png"), Qt::red},
                                                       {QStringLiteral("a100.png"), Qt::blue}};
        std::vector<ThumbnailJob> jobs;
        for (const auto& [name, colour] : pictures) {
            QByteArray png = picture_fixtures::SolidPng(4, 4, colour);
            QVERIFY(png.size() <= 100);
            png.append(100 - png.size(), '\0'); // after the end chunk: not read
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(png), png.size());
            file.close();
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
            const QFileInfo f(file.fileName());
            jobs.push_back({f.filePath(), f.size(), f.lastModified()});
        }
        QCOMPARE(jobs[0].size, jobs[1].size);
        QCOMPARE(jobs[0].modified, jobs[1].modified);

        std::map<int, QImage> shown;
        ThumbnailLoader loader;
        connect(&loader, &ThumbnailLoader::ready, &loader,
                [&shown](quint64, int index, const QImage& image) { shown[index] = image; });
        for (const char* from : {"the folder", "memory"}) {
            shown.clear();
            QSignalSpy finished(&loader, &ThumbnailLoader::finished);
            loader.Start(jobs, 750, 750);
            QVERIFY(!finished.isEmpty() || finished.wait(10000));
            QCOMPARE(shown.size(), std::size(pictures));
            for (int i = 0; i < 2; ++i) {
                const QImage& image = shown[i];
                QVERIFY2(!image.isNull(), from);
                QVERIFY2(image.pixelColor(image.width() / 2, image.height() / 2) == pictures[i].second,
                         qPrintable(QStringLiteral("%1 from %2").arg(pictures[i].first, QLatin1String(from))));
            }
        }
    }
};

QTEST_MAIN(tst_thumbnail_loader)
#include "tst_thumbnail_loader.moc"
