#pragma once

// Directory entries that are not regular files, made in a test's own
// folder, and a guard for calls that might wait on a FIFO for good.

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace pruef {

inline bool LegeFifoAn(const std::string& pfad) { return ::mkfifo(pfad.c_str(), 0600) == 0; }

// A Unix socket bound at pfad; the entry stays after the socket is closed.
class Socketdatei {
public:
    explicit Socketdatei(const std::string& pfad) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un adresse{};
        adresse.sun_family = AF_UNIX;
        if (fd_ < 0 || pfad.size() >= sizeof(adresse.sun_path))
            return;
        std::memcpy(adresse.sun_path, pfad.c_str(), pfad.size() + 1);
        gebunden_ = ::bind(fd_, reinterpret_cast<const sockaddr*>(&adresse), sizeof(adresse)) == 0;
    }
    Socketdatei(const Socketdatei&) = delete;
    Socketdatei& operator=(const Socketdatei&) = delete;
    ~Socketdatei()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool Gebunden() const { return gebunden_; }

private:
    int fd_;
    bool gebunden_ = false;
};

// The kind of entry at pfad, without following a link (S_IFIFO, S_IFREG ...;
// 0 when there is none).
inline mode_t Art(const std::string& pfad)
{
    struct stat status { };
    return ::lstat(pfad.c_str(), &status) == 0 ? (status.st_mode & S_IFMT) : 0;
}

// Watches a call that must not wait on the FIFO at pfad: should it still
// run after the grace time, the guard opens the FIFO for writing and closes
// it again, so that a reader blocked in open() returns, and remembers that
// it had to. A regression then fails its test instead of hanging it.
class Fifowaechter {
public:
    Fifowaechter(std::string pfad, std::chrono::seconds frist)
        : pfad_(std::move(pfad))
        , faden_([this, frist] { Wache(frist); })
    {
    }
    Fifowaechter(const Fifowaechter&) = delete;
    Fifowaechter& operator=(const Fifowaechter&) = delete;
    ~Fifowaechter() { Ende(); }

    // The call has returned; true when it did so without the guard's help.
    bool Ende()
    {
        {
            const std::lock_guard sperre(mutex_);
            fertig_ = true;
        }
        signal_.notify_all();
        if (faden_.joinable())
            faden_.join();
        return !ausgeloest_;
    }

private:
    void Wache(std::chrono::seconds frist)
    {
        std::unique_lock sperre(mutex_);
        if (signal_.wait_for(sperre, frist, [this] { return fertig_; }))
            return;
        ausgeloest_ = true;
        // Retried until the blocked reader is there or the call has ended.
        while (!fertig_) {
            const int fd = ::open(pfad_.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
            signal_.wait_for(sperre, std::chrono::milliseconds(50), [this] { return fertig_; });
        }
    }

    std::string pfad_;
    std::mutex mutex_;
    std::condition_variable signal_;
    bool fertig_ = false;
    bool ausgeloest_ = false;
    std::thread faden_;
};

} // namespace pruef
