// Work shared out over a few threads.
#include "text/parallel.h"
#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace kanokpad {

// More threads than four gained nothing on the passes measured: they wait on memory.
void inparallel(std::size_t count, const std::function<void(std::size_t)>& f) {
    const std::size_t threads =
        std::min<std::size_t>({count, 4, std::max(1u, std::thread::hardware_concurrency())});
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex guard;
    auto work = [&] {
        try {
            for (std::size_t k; (k = next++) < count;) f(k);
        } catch (...) {
            next = count; // the others stop at their next piece
            const std::lock_guard<std::mutex> lock(guard);
            if (!failure) failure = std::current_exception();
        }
    };
    std::vector<std::thread> helpers;
    try {
        for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
    } catch (const std::system_error&) {
        // Fewer threads, then: the work is shared out all the same.
    }
    work();
    for (auto& h : helpers) h.join();
    if (failure) std::rethrow_exception(failure);
}

} // namespace kanokpad
