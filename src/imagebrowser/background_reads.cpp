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

QThreadPool& BackgroundReads::Pool() {
    // A pool of its own: Qt's shared pool also serves the painting of large areas, which would wait
    // behind the decodes. It is never destroyed, so that neither a window nor the end of the program
    // waits for a read still running.
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 2, 8));
        return p;
    }();
    return *pool;
}

void BackgroundReads::WaitForAll() {
    Pool().waitForDone();
}
