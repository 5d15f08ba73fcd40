// Work shared out over a few threads, for the passes over large texts and long lists that a
// user waits on.
#pragma once
#include <cstddef>
#include <functional>

namespace kanokpad {

// f(k) for every k below count, on up to four threads (fewer where the system has fewer or
// will not start them), the calling thread among them; returns when all are done. f must be
// safe to call from several threads at once.
void inparallel(std::size_t count, const std::function<void(std::size_t)>& f);

} // namespace kanokpad
