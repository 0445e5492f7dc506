// Named pipes with no writer in place of files, and a bound on how long work may take
// while they are there: a reader that blocks on one fails the test instead of hanging it.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace fixtures {

// Makes a FIFO at path (and its folders); false when it cannot.
bool MakeFifo(const std::string& path);

// Runs work on a thread of its own. When it has not ended after limit, the FIFOs are opened
// from the other end, so that whatever blocks on them is let go and the thread can end, and
// the answer is false.
bool FinishesWithin(std::chrono::milliseconds limit, const std::function<void()>& work,
                    const std::vector<std::string>& fifos);

}  // namespace fixtures
