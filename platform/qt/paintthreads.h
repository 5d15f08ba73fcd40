// The toolkit's painter shares large fills out to the threads of the global pool and waits
// for every share. A pool thread that cannot be started (the address space runs short while a
// huge file loads) takes its share with it, and the window's thread would wait for ever.
#pragma once

namespace kanokpad {

// Starts the pool's few threads now, while there is room for their stacks, and keeps them for
// the program's life, so that painting never has to start one later. Waits at most a second
// for them; a pool that could not start them all is left as it is.
void keeppaintthreads();

} // namespace kanokpad
