#include "platform/qt/paintthreads.h"
#include <QThreadPool>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace kanokpad {

namespace {
// More threads than this buy nothing for the fills of a text window.
constexpr int kPaintThreads = 4;

// Each task holds its thread until all have started, so that each starts a thread of its own.
struct startgate {
    std::mutex lock;
    std::condition_variable changed;
    int started = 0;
    bool open = false;
};
} // namespace

void keeppaintthreads() {
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setExpiryTimeout(-1);
    pool->setMaxThreadCount(std::clamp(pool->maxThreadCount(), 1, kPaintThreads));
    const int count = pool->maxThreadCount();
    auto gate = std::make_shared<startgate>();
    for (int i = 0; i < count; ++i)
        pool->start([gate] {
            std::unique_lock<std::mutex> hold(gate->lock);
            ++gate->started;
            gate->changed.notify_all();
            gate->changed.wait(hold, [&] { return gate->open; });
        });
    std::unique_lock<std::mutex> hold(gate->lock);
    gate->changed.wait_for(hold, std::chrono::seconds(1), [&] { return gate->started == count; });
    gate->open = true;
    gate->changed.notify_all();
}

} // namespace kanokpad
