#pragma once
// A named pipe made for a test, with a watchdog. Code that opens the pipe for reading waits in open()
// until a writer comes; should the code under test do so, the watchdog opens the write end after three
// seconds, so the test fails on the time it took instead of hanging.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

class FifoWatchdog {
public:
    static constexpr int kReleaseAfterMs = 3000;

    explicit FifoWatchdog(const QString& path) : path_(QFile::encodeName(path)) {
        made_ = ::mkfifo(path_.constData(), 0600) == 0;
        watchdog_ = std::thread([this] {
            using namespace std::chrono_literals;
            for (int waited = 0; waited < kReleaseAfterMs && !stop_; waited += 20)
                std::this_thread::sleep_for(20ms);
            while (!stop_) {
                // Succeeds only while a reader has the pipe open, and so releases it.
                const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) ::close(fd);
                std::this_thread::sleep_for(20ms);
            }
        });
    }
    ~FifoWatchdog() {
        stop_ = true;
        watchdog_.join();
        ::unlink(path_.constData());
    }
    FifoWatchdog(const FifoWatchdog&) = delete;
    FifoWatchdog& operator=(const FifoWatchdog&) = delete;

    bool made() const { return made_; }

private:
    QByteArray path_;
    bool made_ = false;
    std::atomic<bool> stop_{false};
    std::thread watchdog_;
};
