#include "imagebrowser/decode_budget.h"

#include "imagebrowser/thumbnail_decode.h"

#include <QMutexLocker>
#include <algorithm>

DecodeBudget::DecodeBudget(int totalMB) : total_(std::max(1, totalMB)), free_(total_) {}

void DecodeBudget::Acquire(int mb, Priority priority) {
    mb = std::clamp(mb, 0, total_);
    QMutexLocker lock(&mutex_);
    int& waiting = waiting_[static_cast<int>(priority)];
    ++waiting;
    // A grid read also stands back while an asked read waits, though its own part may be free.
    while (free_ < mb || (priority == Priority::Grid && waiting_[static_cast<int>(Priority::Asked)] > 0))
        changed_.wait(&mutex_);
    --waiting;
    free_ -= mb;
    mostTaken_ = std::max(mostTaken_, total_ - free_);
    // The grid reads that stood back for this one may go on now.
    if (priority == Priority::Asked) changed_.wakeAll();
}

void DecodeBudget::Release(int mb) {
    mb = std::clamp(mb, 0, total_);
    QMutexLocker lock(&mutex_);
    free_ = std::min(total_, free_ + mb);
    changed_.wakeAll();
}

int DecodeBudget::Waiting(Priority priority) const {
    QMutexLocker lock(&mutex_);
    return waiting_[static_cast<int>(priority)];
}

int DecodeBudget::MostTaken() const {
    QMutexLocker lock(&mutex_);
    return mostTaken_;
}

void DecodeBudget::ResetMostTaken() {
    QMutexLocker lock(&mutex_);
    mostTaken_ = total_ - free_;
}

DecodeBudget& DecodeBudget::Shared() {
    // Never destroyed, like the reads' thread pools: a read still running at the end of the program gives
    // its part back to a budget that is still there.
    static DecodeBudget* budget = new DecodeBudget(thumbnail_decode::kSharedBudgetMB);
    return *budget;
}

DecodeBudget::Lease::Lease(DecodeBudget& budget, int mb, Priority priority)
    : budget_(budget), mb_(std::clamp(mb, 0, budget.Total())) {
    budget_.Acquire(mb_, priority);
}

DecodeBudget::Lease::~Lease() {
    budget_.Release(mb_);
}
