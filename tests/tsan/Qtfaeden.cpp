// ThreadSanitizer sees the uninstrumented Qt only through its interceptors,
// and Qt's thread pool hands work over through futex-based mutexes and
// semaphores that it cannot see: each image operation that Qt splits over
// its pool would be reported as a race on Qt's own memory. So the pool's
// threads are made once, before the tests, and ignored for their whole
// life. The GUI thread and the program's own threads (std::jthread, never
// the pool) stay fully checked, also where they call Qt on our memory.
// Linked into the window's tests in the TSan build only.

#include <QCoreApplication>
#include <QRunnable>
#include <QThreadPool>

#include <cstddef>
#include <latch>
#include <list>

extern "C" void __tsan_ignore_thread_begin();
extern "C" void __tsan_ignore_thread_end();

namespace {

// One task of AufJedemFaden. Not deleted by the pool: a thread that is no
// longer ignored must not free what the main thread made, as the hand-over
// between the two is hidden from the sanitizer.
class Schritt final : public QRunnable {
public:
    Schritt(void (*schritt)(), std::latch& treffen, std::latch& fertig)
        : schritt_(schritt)
        , treffen_(treffen)
        , fertig_(fertig)
    {
        setAutoDelete(false);
    }

    void run() override
    {
        // Read before schritt, while the thread is still ignored at the end.
        std::latch& treffen = treffen_;
        std::latch& fertig = fertig_;
        schritt_();
        treffen.arrive_and_wait();
        fertig.count_down();
    }

private:
    void (*schritt_)();
    std::latch& treffen_;
    std::latch& fertig_;
};

// Runs schritt once on each of the pool's threads: every task waits until
// all have started, so no thread takes two. The tasks and latches live to
// the end of the program, as the pool may look at a task after its run.
void AufJedemFaden(void (*schritt)())
{
    QThreadPool& pool = *QThreadPool::globalInstance();
    const auto anzahl = static_cast<std::ptrdiff_t>(pool.maxThreadCount());
    static std::list<std::latch> latches;
    static std::list<Schritt> schritte;
    std::latch& treffen = latches.emplace_back(anzahl);
    std::latch& fertig = latches.emplace_back(anzahl);
    for (std::ptrdiff_t i = 0; i < anzahl; ++i)
        pool.start(&schritte.emplace_back(schritt, treffen, fertig));
    fertig.wait();
}

// Before the application waits for its pool's threads to end, which they
// must not do while ignored.
void Beende() { AufJedemFaden(__tsan_ignore_thread_end); }

struct Poolfaeden {
    Poolfaeden()
    {
        // Threads that expired would come back unignored.
        QThreadPool::globalInstance()->setExpiryTimeout(-1);
        AufJedemFaden(__tsan_ignore_thread_begin);
        qAddPostRoutine(Beende);
    }
};

const Poolfaeden poolfaeden;

} // namespace
