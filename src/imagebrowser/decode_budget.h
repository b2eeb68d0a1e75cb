#pragma once
// The memory that the picture reads running at once may take together, in megabytes. A read takes its
// part before it decodes and gives it back when it is done, waiting while the rest is taken. Reads the
// user asked for (the preview, "Show Image") go first: while one of them waits, no grid read takes any
// memory, so the user's read waits at most for the reads already running, never for the grid's queue.
#include <QMutex>
#include <QWaitCondition>

class DecodeBudget {
public:
    enum class Priority { Grid, Asked };

    explicit DecodeBudget(int totalMB);
    DecodeBudget(const DecodeBudget&) = delete;
    DecodeBudget& operator=(const DecodeBudget&) = delete;

    int Total() const { return total_; }
    // Takes mb (at most the whole budget), waiting until they are free.
    void Acquire(int mb, Priority priority);
    void Release(int mb);
    // Reads now waiting for memory, by priority.
    int Waiting(Priority priority) const;
    // The most megabytes taken at once since the budget was made or this was last reset.
    int MostTaken() const;
    void ResetMostTaken();

    // The budget every picture read of the program shares.
    static DecodeBudget& Shared();

    // Holds its part for as long as it lives.
    class Lease {
    public:
        Lease(DecodeBudget& budget, int mb, Priority priority);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

    private:
        DecodeBudget& budget_;
        int mb_;
    };

private:
    const int total_;
    mutable QMutex mutex_;
    QWaitCondition changed_;
    int free_;
    int mostTaken_ = 0;
    int waiting_[2] = {0, 0};
};
