#include "imagebrowser/background_reads.h"

#include <QThread>
#include <algorithm>

BackgroundReads::BackgroundReads(QObject* owner) : receiver_(std::make_shared<Receiver>()) {
    receiver_->object = owner;
}

BackgroundReads::~BackgroundReads() {
    QMutexLocker lock(&receiver_->mutex);
    receiver_->object = nullptr;
}

namespace {

// Pools of their own: Qt's shared pool also serves the painting of large areas, which would wait behind
// the decodes. They are never destroyed, so that neither a window nor the end of the program waits for a
// read still running.
QThreadPool* NewPool(int threads) {
    auto* p = new QThreadPool;
    p->setMaxThreadCount(threads);
    return p;
}

} // namespace

QThreadPool& BackgroundReads::GridPool() {
    static QThreadPool* pool = NewPool(std::clamp(QThread::idealThreadCount(), 2, 8));
    return *pool;
}

QThreadPool& BackgroundReads::AskedPool() {
    // The grid's workers each go on from picture to picture until the grid is full, so a read queued
    // behind them would wait for the whole folder. A few threads here, so that a preview need not wait
    // for a large "Show Image" either.
    static QThreadPool* pool = NewPool(4);
    return *pool;
}

void BackgroundReads::WaitForAll() {
    GridPool().waitForDone();
    AskedPool().waitForDone();
}
