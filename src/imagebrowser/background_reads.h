#pragma once
// Reads of pictures that run on the browser's own threads and hand their result back on the thread of the
// window that asked for them, so that no read, however slow, freezes a window. The window never waits for
// them: when it goes, a read still running ends on its own and its result is dropped. The grid's decodes
// have a pool of their own; the reads the user asks for (the preview, "Show Image") run on other threads,
// so that they start at once while the grid is still being filled.
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QThreadPool>
#include <memory>
#include <utility>

class BackgroundReads {
public:
    // Who the results go to; shared with the reads still running, which find it empty once the window
    // has gone.
    struct Receiver {
        QMutex mutex;
        QObject* object = nullptr;
    };

    explicit BackgroundReads(QObject* owner);
    // Forgets the owner at once; nothing waits for the reads.
    ~BackgroundReads();
    BackgroundReads(const BackgroundReads&) = delete;
    BackgroundReads& operator=(const BackgroundReads&) = delete;

    // Runs work() on a thread kept for the reads the user asks for; done(result) runs on the owner's
    // thread while the owner lives.
    template <class Work, class Done> void Start(Work work, Done done) {
        AskedPool().start([receiver = receiver_, work = std::move(work), done = std::move(done)]() mutable {
            auto result = work();
            Post(receiver, [done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); });
        });
    }

    // Hands fn to the receiver's thread, unless the receiver has gone. The lock keeps the window from
    // going while the call is posted; a call posted to it before it goes is dropped with it.
    template <class Fn> static void Post(const std::shared_ptr<Receiver>& receiver, Fn fn) {
        QMutexLocker lock(&receiver->mutex);
        if (receiver->object) QMetaObject::invokeMethod(receiver->object, std::move(fn), Qt::QueuedConnection);
    }

    const std::shared_ptr<Receiver>& receiver() const { return receiver_; }

    // The pool of the grid's decodes, and the one of the reads the user asks for; both outlive every
    // window.
    static QThreadPool& GridPool();
    static QThreadPool& AskedPool();
    // Waits until no read runs, left behind ones included (tests, and the end of the program).
    static void WaitForAll();

private:
    std::shared_ptr<Receiver> receiver_;
};
