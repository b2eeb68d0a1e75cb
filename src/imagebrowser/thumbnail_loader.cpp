#include "imagebrowser/thumbnail_loader.h"

#include "imagebrowser/thumbnail_decode.h"

#include <QCache>
#include <QMutex>
#include <QMutexLocker>
#include <QRunnable>
#include <algorithm>
#include <atomic>

namespace {

struct CacheEntry {
    QImage image; // null: the picture could not be read
};

// Up to 128 MB of thumbnails, counted in kilobytes.
QCache<QString, CacheEntry>& Cache() {
    static QCache<QString, CacheEntry> cache(128 * 1024);
    return cache;
}

QString CacheKey(const ThumbnailJob& j, int cellWidth, int cellHeight) {
    // Filled in one call: a "%2" in the name stays part of the name, so no two pictures share a key.
    return QStringLiteral("%1\n%2\n%3\n%4x%5")
        .arg(j.path, QString::number(j.size), QString::number(j.modified.toMSecsSinceEpoch()),
             QString::number(cellWidth), QString::number(cellHeight));
}

} // namespace

// The work of one run, shared by its workers: which cells are still to be decoded and which are in view.
struct ThumbnailLoader::Run {
    quint64 number = 0;
    int cellWidth = 0;
    int cellHeight = 0;
    std::vector<ThumbnailJob> jobs;
    std::atomic<bool> cancelled{false};
    QMutex mutex;
    std::vector<char> taken; // guarded by mutex
    size_t cursor = 0;
    int visibleFirst = 0;
    int visibleLast = -1;

    // The next cell to decode: the first one in view that is still open, else the next in order; -1 at
    // the end or after a cancel.
    int Take() {
        if (cancelled) return -1;
        QMutexLocker lock(&mutex);
        const int n = static_cast<int>(taken.size());
        for (int i = std::max(0, visibleFirst); i <= std::min(visibleLast, n - 1); ++i)
            if (!taken[i]) {
                taken[i] = 1;
                return i;
            }
        while (cursor < taken.size() && taken[cursor])
            ++cursor;
        if (cursor >= taken.size()) return -1;
        taken[cursor] = 1;
        return static_cast<int>(cursor++);
    }
};

ThumbnailLoader::ThumbnailLoader(QObject* parent, Decode decode) : QObject(parent), decode_(std::move(decode)) {
    if (!decode_)
        decode_ = [](const QString& path, int cellWidth, int cellHeight) {
            return thumbnail_decode::DecodeForCell(path, cellWidth, cellHeight).image;
        };
}

// Cancelled, and forgotten by the reads (reads_ goes with it): closing the browser never waits.
ThumbnailLoader::~ThumbnailLoader() {
    Cancel();
}

void ThumbnailLoader::ClearCache() {
    Cache().clear();
}

void ThumbnailLoader::Cancel() {
    if (current_) current_->cancelled = true;
    current_.reset();
    outstanding_ = 0;
}

void ThumbnailLoader::SetVisible(int first, int last) {
    if (!current_) return;
    QMutexLocker lock(&current_->mutex);
    current_->visibleFirst = first;
    current_->visibleLast = last;
}

quint64 ThumbnailLoader::Start(std::vector<ThumbnailJob> jobs, int cellWidth, int cellHeight) {
    Cancel();
    auto run = std::make_shared<Run>();
    run->number = ++run_;
    run->cellWidth = cellWidth;
    run->cellHeight = cellHeight;
    run->jobs = std::move(jobs);
    run->taken.assign(run->jobs.size(), 0);
    current_ = run;
    outstanding_ = static_cast<int>(run->jobs.size());

    // What the cache holds is delivered now; only the rest goes to the workers.
    for (size_t i = 0; i < run->jobs.size(); ++i) {
        if (const CacheEntry* e = Cache().object(CacheKey(run->jobs[i], cellWidth, cellHeight))) {
            run->taken[i] = 1;
            deliver(run->number, static_cast<int>(i), e->image, false);
            if (current_ != run) return run->number; // a handler started another run
        }
    }
    if (outstanding_ == 0) {
        emit finished(run->number);
        return run->number;
    }

    const int workers = std::min(std::clamp(BackgroundReads::GridPool().maxThreadCount(), 1, 8), outstanding_);
    for (int w = 0; w < workers; ++w) {
        BackgroundReads::GridPool().start([run, decode = decode_, receiver = reads_.receiver()] {
            for (int i = run->Take(); i >= 0; i = run->Take()) {
                const QImage image = decode(run->jobs[i].path, run->cellWidth, run->cellHeight);
                if (run->cancelled) return;
                BackgroundReads::Post(receiver, [receiver, run, i, image] {
                    // Runs on the loader's thread, and only while the loader is there.
                    if (auto* self = static_cast<ThumbnailLoader*>(receiver->object))
                        self->deliver(run->number, i, image, true);
                });
            }
        });
    }
    return run->number;
}

void ThumbnailLoader::deliver(quint64 run, int index, const QImage& image, bool fromWorker) {
    if (!current_ || current_->number != run) return; // an old run's late result
    if (fromWorker) {
        const ThumbnailJob& j = current_->jobs[index];
        Cache().insert(CacheKey(j, current_->cellWidth, current_->cellHeight), new CacheEntry{image},
                       std::max<qsizetype>(1, image.sizeInBytes() / 1024));
    }
    --outstanding_;
    const bool last = outstanding_ == 0;
    emit ready(run, index, image);
    if (last && current_ && current_->number == run) emit finished(run);
}
