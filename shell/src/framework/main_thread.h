// Hands work from any thread to the thread that runs the event loop.
#pragma once

#include <functional>

namespace morvel::framework {

// On the loop's thread while it runs: calls `work` at once. From any other thread: queues it
// on the default main context and returns. Work queued after the loop has ended never runs
// (the process is ending); it is never run on the calling worker thread.
void run_on_main_thread(std::function<void()> work);

}  // namespace morvel::framework
