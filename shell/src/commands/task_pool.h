// The worker threads on which the network commands run, so that a printer that is slow to
// answer never holds up the page's other calls.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace morvel {

class TaskPool {
 public:
  explicit TaskPool(std::size_t threads);
  TaskPool(const TaskPool&) = delete;
  TaskPool& operator=(const TaskPool&) = delete;
  // Runs what is queued, then joins (shutdown()).
  ~TaskPool();

  // Queues `task` for a worker. Returns false, without running it, once the pool has shut
  // down. A task that throws is stopped there; the worker goes on.
  bool submit(std::function<void()> task);

  // Stops taking tasks, lets the workers finish every task already queued, and joins them.
  // Safe to call more than once; must not be called from one of the pool's own tasks.
  void shutdown();

  std::size_t thread_count() const { return workers_.size(); }

 private:
  void work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

// The pool shared by the shell's task commands: at least four workers, more on larger
// machines. Created on first use.
TaskPool& command_task_pool();

}  // namespace morvel
