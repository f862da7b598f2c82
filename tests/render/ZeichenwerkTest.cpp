/*
 * Checks the thread pool Zeichenwerk and the buffer pool Vorrat through their public calls.
 * Verteile hands out indices 0..n-1 to worker threads and, when given a second callable, collects
 * each index on the calling thread in rising order, and only once that index and all before it are
 * done. The tests expect each index to run exactly once, a task's or collector's exception to come
 * out of Verteile with the pool still usable, a stop token to end a distribution with
 * Zeichenabbruch, and the caller's rounding mode and x87 precision control to hold in the workers.
 * An injected thread start shows the pool keeps working when some or all worker starts fail.
 * Geliehen borrows a vector from a Vorrat and hands it back when it goes out of scope, including
 * on an exception.
 */
#include "fraktal/Zeichenwerk.h"
#include "fraktal/Vorrat.h"
#include "fraktal/schnell/X87Steuerwort.h"
#include "pruef/Tabellen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cfenv>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <set>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace fraktal {
namespace {

// The parameter is the number of workers asked for; each test below runs with 1, 2 and 5.
class ZeichenwerkMitArbeitern : public testing::TestWithParam<unsigned> { };

TEST_P(ZeichenwerkMitArbeitern, CallsEveryIndexExactlyOnceAndCanBeReused)
{
    Zeichenwerk werk(GetParam());
    EXPECT_EQ(werk.Arbeiter(), GetParam());
    // The same pool serves four distributions in a row; 0 checks that an empty distribution
    // returns without calling the task.
    for (const int anzahl : {1, 7, 601, 0}) {
        std::vector<std::atomic<int>> aufrufe(static_cast<std::size_t>(anzahl));
        // Atomic counters, because several workers may increment different slots at once.
        werk.Verteile(anzahl, [&aufrufe](int k) { ++aufrufe[static_cast<std::size_t>(k)]; });
        for (int k = 0; k < anzahl; ++k)
            EXPECT_EQ(aufrufe[static_cast<std::size_t>(k)].load(), 1) << "k = " << k;
    }
}

TEST_P(ZeichenwerkMitArbeitern, RethrowsTheTaskExceptionAndStaysUsable)
{
    Zeichenwerk werk(GetParam());
    EXPECT_THROW(werk.Verteile(50,
                               [](int k) {
                                   if (k == 17)
                                       throw std::runtime_error("k17");
                               }),
                 std::runtime_error);
    std::atomic<int> summe = 0;
    // 0 + 1 + ... + 9 = 45, so every task of a later distribution still runs after the failed one.
    werk.Verteile(10, [&summe](int k) { summe += k; });
    EXPECT_EQ(summe.load(), 45);
}

TEST_P(ZeichenwerkMitArbeitern, RunsTheTasksOffTheCallingThread)
{
    Zeichenwerk werk(GetParam());
    std::mutex m;
    std::set<std::thread::id> ids;
    werk.Verteile(200, [&](int) {
        const std::lock_guard lock(m);
        ids.insert(std::this_thread::get_id());
    });
    // With workers present the caller never runs a task, and at most one distinct thread id per
    // worker can appear.
    EXPECT_EQ(ids.count(std::this_thread::get_id()), 0u);
    EXPECT_LE(ids.size(), GetParam());
}

TEST_P(ZeichenwerkMitArbeitern, CollectsInOrderOnlyWhatIsDone)
{
    Zeichenwerk werk(GetParam());
    constexpr int Anzahl = 300;
    // Atomic flags, because a worker writes each one and the collector on the caller's thread
    // reads it.
    std::vector<std::atomic<bool>> fertig(Anzahl);
    std::vector<int> geholt;
    bool vorzeitig = false;
    const std::thread::id aufrufer = std::this_thread::get_id();
    bool fremderThread = false;
    werk.Verteile(
        Anzahl,
        [&fertig](int k) {
            // The volatile sum keeps the busy loop from being dropped, and its length varies with
            // k % 7 (k = 6 loops 6000 times, k = 7 none), so tasks finish out of index order.
            volatile int last = 0;
            for (int i = 0; i < (k % 7) * 1000; ++i)
                last = last + i;
            fertig[static_cast<std::size_t>(k)] = true;
        },
        [&](int k) {
            // Every index up to k must already be done when k is collected, not just k itself.
            for (int j = 0; j <= k; ++j)
                vorzeitig = vorzeitig || !fertig[static_cast<std::size_t>(j)];
            fremderThread = fremderThread || std::this_thread::get_id() != aufrufer;
            geholt.push_back(k);
        });
    ASSERT_EQ(geholt.size(), static_cast<std::size_t>(Anzahl));
    for (int k = 0; k < Anzahl; ++k)
        EXPECT_EQ(geholt[static_cast<std::size_t>(k)], k);
    EXPECT_FALSE(vorzeitig);
    EXPECT_FALSE(fremderThread);
}

// Each task after the first waits until the one before it has been
// collected: a finished row is collected without waiting for later ones,
// however long they take (the caller is woken for several rows at a time
// only while they come quickly).
TEST_P(ZeichenwerkMitArbeitern, CollectsARowWithoutWaitingForTheNext)
{
    Zeichenwerk werk(GetParam());
    constexpr int Anzahl = 4;
    std::atomic<int> geholt{0};
    std::atomic<bool> verpasst{false};
    werk.Verteile(
        Anzahl,
        [&](int k) {
            const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            // Task k spins until k rows have been collected. If Verteile waited for later tasks
            // before collecting a finished row, this would deadlock: with one worker, task 1 waits
            // for row 0 while no other task runs. The 5-second deadline turns such a hang into a
            // failure.
            while (geholt.load() < k && !verpasst.load()) {
                if (std::chrono::steady_clock::now() > frist)
                    verpasst = true;
                std::this_thread::yield();
            }
        },
        [&geholt](int) { ++geholt; });
    EXPECT_FALSE(verpasst.load());
    EXPECT_EQ(geholt.load(), Anzahl);
}

TEST_P(ZeichenwerkMitArbeitern, StopsCollectingAfterAnException)
{
    Zeichenwerk werk(GetParam());
    std::vector<int> geholt;
    EXPECT_THROW(werk.Verteile(
                     100,
                     [](int k) {
                         if (k == 40)
                             throw std::runtime_error("k40");
                     },
                     [&geholt](int k) { geholt.push_back(k); }),
                 std::runtime_error);
    // Rows from the failing index on may be skipped, but none of them may be handed over.
    for (const int k : geholt)
        EXPECT_LT(k, 40);

    // An exception thrown by the collector itself, here at k = 3, also propagates out of Verteile.
    EXPECT_THROW(werk.Verteile(
                     100, [](int) {},
                     [](int k) {
                         if (k == 3)
                             throw std::logic_error("abholen");
                     }),
                 std::logic_error);
    std::atomic<int> summe = 0;
    werk.Verteile(10, [&summe](int k) { summe += k; });
    EXPECT_EQ(summe.load(), 45);
}

// Tasks that would never end on their own, and a caller waiting for the
// first row: a stop requested from another thread ends both; a stopped
// source has no effect on a distribution that was not given its token; the
// pool stays usable.
TEST_P(ZeichenwerkMitArbeitern, StopsAtTheCallersStopRequest)
{
    Zeichenwerk werk(GetParam());
    std::stop_source quelle;
    std::atomic<int> laufend{0};
    // The stop is only requested once a task has started, so it always meets a running
    // distribution.
    std::thread ausloeser([&] {
        while (laufend.load() == 0)
            std::this_thread::yield();
        quelle.request_stop();
    });
    std::vector<int> geholt;
    EXPECT_THROW(werk.Verteile(
                     1000,
                     [&laufend](int) {
                         ++laufend;
                         // The loop can end only by PruefeAbbruch throwing, which is how the stop
                         // reaches the task.
                         for (;;)
                             Zeichenwerk::PruefeAbbruch();
                     },
                     [&geholt](int k) { geholt.push_back(k); }, quelle.get_token()),
                 Zeichenabbruch);
    ausloeser.join();
    // No task ever returns, so no row can be collected.
    EXPECT_TRUE(geholt.empty());
    // Each worker starts one task and never gets back from it, so at most one task per worker can
    // have begun.
    EXPECT_LE(laufend.load(), static_cast<int>(GetParam()));

    // Still stopped, but not this distribution's token.
    std::atomic<int> summe = 0;
    // This distribution has no token, so PruefeAbbruch must not throw even though quelle is still
    // stopped.
    werk.Verteile(10, [&summe](int k) {
        Zeichenwerk::PruefeAbbruch();
        summe += k;
    });
    EXPECT_EQ(summe.load(), 45);
}

INSTANTIATE_TEST_SUITE_P(Arbeiter, ZeichenwerkMitArbeitern, testing::Values(1u, 2u, 5u),
                         [](const testing::TestParamInfo<unsigned>& info) {
                             return "Arbeiter" + std::to_string(info.param);
                         });

TEST(Zeichenwerk, DefaultHasAtLeastOneWorker) { EXPECT_GE(Zeichenwerk().Arbeiter(), 1u); }

// A kept buffer comes back with its memory, is held by one drawing at a
// time, and the larger of two given back is kept.
TEST(Vorrat, KeepsTheBufferForTheNextDrawing)
{
    Vorrat<std::int32_t> vorrat;
    const std::int32_t* speicher = nullptr;
    {
        Geliehen<std::int32_t> erster(vorrat);
        erster.Werte().assign(1000, 7);
        speicher = erster.Werte().data();
        // While the first borrower holds the kept buffer, a second one gets a fresh, empty vector.
        Geliehen<std::int32_t> zweiter(vorrat);
        EXPECT_EQ(zweiter.Werte().capacity(), 0u);
        zweiter.Werte().assign(10, 1);
    }
    // Of the 1000-element and 10-element buffers handed back, the larger is kept: same storage,
    // same capacity.
    Geliehen<std::int32_t> wieder(vorrat);
    EXPECT_EQ(wieder.Werte().data(), speicher);
    EXPECT_GE(wieder.Werte().capacity(), 1000u);
}

// A drawing that throws gives the buffer back as well.
TEST(Vorrat, GetsTheBufferBackAfterAnException)
{
    Vorrat<std::int32_t> vorrat;
    const std::int32_t* speicher = nullptr;
    try {
        Geliehen<std::int32_t> puffer(vorrat);
        puffer.Werte().assign(1000, 7);
        speicher = puffer.Werte().data();
        throw Zeichenabbruch{};
    } catch (const Zeichenabbruch&) {
    }
    // The temporary borrow sees the storage that the buffer had before the throw.
    EXPECT_EQ(Geliehen<std::int32_t>(vorrat).Werte().data(), speicher);
}

// 1/3 is not representable: its rounding shows the mode in effect.
long double EinDrittel()
{
    // Volatile operands force the division to happen at run time, under the rounding mode in
    // effect then.
    volatile long double eins = 1;
    volatile long double drei = 3;
    return eins / drei;
}

TEST(Zeichenwerk, WorkersRoundLikeTheCaller)
{
    Zeichenwerk werk(2);
    const long double naechste = EinDrittel();
    // Rounding downward gives a 1/3 one unit in the last place below the nearest one.
    ASSERT_EQ(std::fesetround(FE_DOWNWARD), 0);
    const long double abwaerts = EinDrittel();
    std::vector<long double> ergebnis(20);
    werk.Verteile(20, [&ergebnis](int k) { ergebnis[static_cast<std::size_t>(k)] = EinDrittel(); });
    // The mode is restored before any ASSERT can return early, so later tests keep rounding to
    // nearest.
    std::fesetround(FE_TONEAREST);
    ASSERT_NE(abwaerts, naechste);
    for (const long double e : ergebnis)
        EXPECT_EQ(e, abwaerts);
    // And back to nearest for the next distribution.
    werk.Verteile(20, [&ergebnis](int k) { ergebnis[static_cast<std::size_t>(k)] = EinDrittel(); });
    // The workers must pick up the caller's current mode for each distribution, not keep the one
    // from before.
    for (const long double e : ergebnis)
        EXPECT_EQ(e, naechste);
}

TEST(Zeichenwerk, WorkersUseTheCallersPrecisionControl)
{
    Zeichenwerk werk(2);
    const std::uint16_t vorher = x87::LiesSteuerwort();
    // Bits 8 and 9 of the x87 control word are precision control; 11b means 64-bit significands.
    ASSERT_EQ(vorher & 0x0300, 0x0300) << "64-bit precision expected by default";
    // Precision control 10b: 53-bit significands.
    const std::uint16_t doppelt = static_cast<std::uint16_t>((vorher & ~0x0300) | 0x0200);
    x87::LadeSteuerwort(doppelt);
    const long double erwartet = EinDrittel();
    std::vector<std::uint16_t> worte(8);
    std::vector<long double> ergebnis(8);
    werk.Verteile(8, [&](int k) {
        worte[static_cast<std::size_t>(k)] = x87::LiesSteuerwort();
        ergebnis[static_cast<std::size_t>(k)] = EinDrittel();
    });
    x87::LadeSteuerwort(vorher);
    // After the restore, the 64-bit quotient must differ from the 53-bit one, or the comparison
    // below would prove nothing.
    EXPECT_NE(erwartet, EinDrittel());
    // With 53-bit precision, 1/3 rounds as it does in double, so it equals the double 1/3 widened.
    EXPECT_EQ(erwartet, static_cast<long double>(1.0 / 3.0));
    for (std::size_t k = 0; k < worte.size(); ++k) {
        EXPECT_EQ(worte[k], doppelt);
        EXPECT_EQ(ergebnis[k], erwartet);
    }
}

// What the injected thread start does at its i-th call.
enum class Start { Gelingt, Scheitert, Leer };

// One way to start threads, and how many workers the pool must report afterwards.
struct Startfall {
    const char* name;
    std::vector<Start> starts; // one per requested worker
    unsigned arbeiter;         // workers expected to remain
};

// Injects a thread start that follows the parameter's list, one entry per call.
class ZeichenwerkMitStartfehlern : public testing::TestWithParam<Startfall> {
protected:
    // Fails as pthread_create does under a process limit.
    Zeichenwerk::Threadstart Starter()
    {
        // The entries are used in order; at() throws if the pool calls the start more often than
        // the list allows.
        return [this](std::function<void()> arbeit) {
            const Start s = GetParam().starts.at(aufrufe_++);
            if (s == Start::Scheitert)
                throw std::system_error(EAGAIN, std::generic_category(), "pthread_create");
            // A default-constructed std::thread runs nothing and is not joinable; LeererThread
            // expects it not to count as a worker.
            if (s == Start::Leer)
                return std::thread();
            return std::thread(std::move(arbeit));
        };
    }

    unsigned Angefordert() const { return static_cast<unsigned>(GetParam().starts.size()); }

    // Calls made so far through Starter; checked against the list length so a failed start does
    // not end the trying.
    std::size_t aufrufe_ = 0;
};

TEST_P(ZeichenwerkMitStartfehlern, KeepsTheStartedThreadsAndDoesAllTheWork)
{
    Zeichenwerk werk(Angefordert(), Starter());
    // Every start is tried, including those after a failure, as ZweiterScheitert shows.
    EXPECT_EQ(aufrufe_, GetParam().starts.size()) << "every start is tried";
    EXPECT_EQ(werk.Arbeiter(), GetParam().arbeiter);
    constexpr int Anzahl = 257;
    std::vector<std::atomic<int>> aufgerufen(Anzahl);
    std::vector<int> geholt;
    werk.Verteile(
        Anzahl, [&](int k) { ++aufgerufen[static_cast<std::size_t>(k)]; },
        [&](int k) {
            // The collector must see its index's task already run, and run only once.
            EXPECT_EQ(aufgerufen[static_cast<std::size_t>(k)].load(), 1);
            geholt.push_back(k);
        });
    for (int k = 0; k < Anzahl; ++k) {
        EXPECT_EQ(aufgerufen[static_cast<std::size_t>(k)].load(), 1) << "k = " << k;
        EXPECT_EQ(geholt.at(static_cast<std::size_t>(k)), k);
    }
}

TEST_P(ZeichenwerkMitStartfehlern, StopsAtTheFirstExceptionAndStaysUsable)
{
    Zeichenwerk werk(Angefordert(), Starter());
    std::vector<int> geholt;
    EXPECT_THROW(werk.Verteile(
                     60,
                     [](int k) {
                         if (k == 25)
                             throw std::runtime_error("k25");
                     },
                     [&geholt](int k) { geholt.push_back(k); }),
                 std::runtime_error);
    for (const int k : geholt)
        EXPECT_LT(k, 25);
    std::atomic<int> summe = 0;
    werk.Verteile(10, [&summe](int k) { summe += k; });
    EXPECT_EQ(summe.load(), 45);
}

TEST_P(ZeichenwerkMitStartfehlern, WithoutWorkersTheCallerRunsTheTasks)
{
    Zeichenwerk werk(Angefordert(), Starter());
    std::mutex m;
    std::set<std::thread::id> ids;
    werk.Verteile(100, [&](int) {
        const std::lock_guard lock(m);
        ids.insert(std::this_thread::get_id());
    });
    // The calling thread shows up among the task threads exactly when no worker could be started.
    EXPECT_EQ(ids.count(std::this_thread::get_id()) == 1, GetParam().arbeiter == 0);
}

// A stop requested by the task of k = 10 (the caller's thread, when no worker
// could be started): every worker runs at most one task after it, no row
// from 10 on is handed over, and Zeichenabbruch ends the distribution.
TEST_P(ZeichenwerkMitStartfehlern, StopsAtAStopRequestedDuringTheDistribution)
{
    Zeichenwerk werk(Angefordert(), Starter());
    std::stop_source quelle;
    std::atomic<int> nachDemHalt{0};
    std::vector<int> geholt;
    EXPECT_THROW(werk.Verteile(
                     500,
                     [&](int k) {
                         if (k == 10)
                             quelle.request_stop();
                         if (quelle.stop_requested())
                             ++nachDemHalt;
                         Zeichenwerk::PruefeAbbruch();
                     },
                     [&geholt](int k) { geholt.push_back(k); }, quelle.get_token()),
                 Zeichenabbruch);
    EXPECT_GE(nachDemHalt.load(), 1);
    // After the stop, each worker runs at most one more task; with no workers the caller counts as
    // one.
    EXPECT_LE(nachDemHalt.load(), static_cast<int>(std::max(GetParam().arbeiter, 1u)));
    for (const int k : geholt)
        EXPECT_LT(k, 10);
}

// Each case lists the start outcomes in call order and the workers that must remain, from all
// three kept down to none.
INSTANTIATE_TEST_SUITE_P(
    Starts, ZeichenwerkMitStartfehlern,
    testing::Values(
        Startfall{"AlleGelingen", {Start::Gelingt, Start::Gelingt, Start::Gelingt}, 3},
        Startfall{"DritterScheitert", {Start::Gelingt, Start::Gelingt, Start::Scheitert}, 2},
        Startfall{"ZweiterScheitert", {Start::Gelingt, Start::Scheitert, Start::Gelingt}, 2},
        Startfall{"NurDerErste", {Start::Gelingt, Start::Scheitert, Start::Scheitert}, 1},
        Startfall{"LeererThread", {Start::Leer, Start::Gelingt}, 1},
        Startfall{"Keiner", {Start::Scheitert, Start::Scheitert, Start::Scheitert}, 0}),
    pruef::Zeilenname<Startfall>);

} // namespace
} // namespace fraktal
