#include "imagebrowser/background_reads.h"

BackgroundReads::BackgroundReads(QObject* owner) : receiver_(std::make_shared<Receiver>()) {
    receiver_->object = owner;
}

BackgroundReads::~BackgroundReads() {
    QMutexLocker lock(&receiver_->mutex);
    receiver_->object = nullptr;
}

QThreadPool& BackgroundReads::Pool() {
    return *QThreadPool::globalInstance();
}

void BackgroundReads::WaitForAll() {
    Pool().waitForDone();
}
