#pragma once
// Decodes the thumbnails of one grid in parallel on a pool of worker threads, the cells in view first,
// and hands each one back on the window's thread as soon as it is ready. A new run cancels the one
// before it; a loader that goes waits for nothing: its decodes still running end on their own and
// their results are dropped. Decoded thumbnails are kept by path, file size, modification time and cell size, so a
// rebuild of the same folder, or going back to a folder, takes them from memory.
#include "imagebrowser/background_reads.h"

#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

struct ThumbnailJob {
    QString path;
    qint64 size = 0;
    QDateTime modified;
};

class ThumbnailLoader : public QObject {
    Q_OBJECT
public:
    // How one picture becomes its thumbnail (path, cell width and height in twips); null when unreadable.
    using Decode = std::function<QImage(const QString& path, int cellWidth, int cellHeight)>;

    explicit ThumbnailLoader(QObject* parent = nullptr, Decode decode = {});
    ~ThumbnailLoader() override;

    // Starts a run over the jobs for cells of cellWidth x cellHeight twips; returns its number. Results
    // of the cache arrive at once, before this returns (through ready); the rest arrive later.
    quint64 Start(std::vector<ThumbnailJob> jobs, int cellWidth, int cellHeight);
    // The cells (indexes from 0) now in view: they are decoded next.
    void SetVisible(int first, int last);
    void Cancel();
    quint64 CurrentRun() const { return run_; }

    // The shared memory of decoded thumbnails.
    static void ClearCache();

signals:
    // image is null for a picture that could not be read.
    void ready(quint64 run, int index, const QImage& image);
    void finished(quint64 run);

private:
    struct Run;
    void deliver(quint64 run, int index, const QImage& image, bool fromWorker);
    Decode decode_;
    BackgroundReads reads_{this};
    std::shared_ptr<Run> current_;
    quint64 run_ = 0;
    int outstanding_ = 0;
};
