/*
 * Runs posted jobs one at a time, in posting order, on one worker thread; stop refuses later
 * posts, lets the worker drain the queue, then joins it.
 */
#include "main_lane.h"

namespace morvel::devhost {

// thread_ is declared last, so the mutex, queue and flag exist before run starts.
MainLane::MainLane() : thread_([this] { run(); }) {}

MainLane::~MainLane() { stop(); }

bool MainLane::post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return false;
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
  return true;
}

void MainLane::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // Skipped when a job itself calls stop, since a thread cannot join itself.
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void MainLane::run() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      // The queue is empty here only once stopping_ is set, so jobs queued before stop still run.
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    try {
      job();
    } catch (...) {
      // A job answers its own request; the lane must outlive a faulty one.
    }
  }
}

}  // namespace morvel::devhost
