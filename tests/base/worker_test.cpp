/*
 * Checks that a worker runs its jobs in the order given, hands results and exceptions over through
 * futures, and empties its queue before it is destroyed; also checks that a buffer starts zeroed
 * and is left empty by a move.
 */
#include "base/worker.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/zeroed_buffer.h"

namespace cinder {
namespace {

TEST(Worker, RunsJobsInTurnAndHandsOverWhatTheyGiveOrThrow) {
    Worker worker;
    std::vector<int> order;  // Touched by the worker alone until its results are taken.
    std::vector<std::future<int>> results;
    for (int job = 0; job < 20; ++job) {
        results.push_back(worker.Run([&order, job] {
            order.push_back(job);
            return job * job;
        }));
    }
    auto failed = worker.Run([]() -> std::string { throw std::runtime_error("damaged"); });

    // Taking every result first makes the worker's writes to order visible to this thread, so the
    // loop below can read it without a lock.
    for (int job = 0; job < 20; ++job) EXPECT_EQ(results[job].get(), job * job);
    EXPECT_THROW(failed.get(), std::runtime_error);
    for (int job = 0; job < 20; ++job) EXPECT_EQ(order[job], job);
}

TEST(Worker, FinishesTheJobsLeftBeforeItGoes) {
    int done = 0;
    {
        // The inner scope ends the worker before done is read; a job left running later would
        // write to it unsynchronised.
        Worker worker;
        for (int job = 0; job < 50; ++job) {
            static_cast<void>(worker.Run([&done] { return ++done; }));
        }
    }
    EXPECT_EQ(done, 50);
}

TEST(ZeroedBuffer, StartsZeroAndWritableWhetherSmallOrMapped) {
    // With four bytes an element, the sizes run from 4 bytes to 16 MiB.
    for (const size_t count : {size_t{1}, size_t{1000}, size_t{1} << 22}) {
        ZeroedBuffer<uint32_t> buffer(count);
        ASSERT_EQ(buffer.size(), count);
        EXPECT_EQ(buffer[0], 0u);
        EXPECT_EQ(buffer[count - 1], 0u);
        buffer[count - 1] = 7;
        const ZeroedBuffer<uint32_t> moved = std::move(buffer);
        EXPECT_EQ(moved[count - 1], 7u);
        EXPECT_TRUE(buffer.empty());  // NOLINT(bugprone-use-after-move): a moved buffer is empty.
    }
}

}  // namespace
}  // namespace cinder
