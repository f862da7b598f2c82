#pragma once

#include <mutex>
#include <utility>
#include <vector>

namespace fraktal {

// A buffer kept from one drawing to the next: fresh memory costs a page
// fault per page on first use, on a virtual machine a sixth of a quick
// picture's time. Taken out by value and given back; while one drawing
// holds it, another gets an empty one. Of two given back, the larger is
// kept.
template <typename T>
class Vorrat {
public:
    std::vector<T> Nimm()
    {
        const std::lock_guard lock(mutex_);
        return std::exchange(werte_, {});
    }

    void Gib(std::vector<T> werte) noexcept
    {
        const std::lock_guard lock(mutex_);
        if (werte.capacity() > werte_.capacity())
            werte_ = std::move(werte);
    }

private:
    std::mutex mutex_;
    std::vector<T> werte_; // guarded by mutex_
};

// Holds the buffer of a Vorrat for one drawing and gives it back at the
// end, also when the drawing throws.
template <typename T>
class Geliehen {
public:
    explicit Geliehen(Vorrat<T>& vorrat) : vorrat_(vorrat), werte_(vorrat.Nimm()) { }
    ~Geliehen() { vorrat_.Gib(std::move(werte_)); }

    Geliehen(const Geliehen&) = delete;
    Geliehen& operator=(const Geliehen&) = delete;

    std::vector<T>& Werte() { return werte_; }

private:
    Vorrat<T>& vorrat_;
    std::vector<T> werte_;
};

} // namespace fraktal
