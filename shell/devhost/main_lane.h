// The dev host's stand-in for the window's main thread: one thread that runs the dispatcher
// for one call at a time, in the order the calls arrive, whatever connection they came on.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace morvel::devhost {

class MainLane {
 public:
  MainLane();
  MainLane(const MainLane&) = delete;
  MainLane& operator=(const MainLane&) = delete;
  ~MainLane();  // stop()

  // Queues `job`; false, without running it, once the lane has stopped.
  bool post(std::function<void()> job);
  // Runs what is queued, then ends the thread. Safe to call more than once.
  void stop();

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace morvel::devhost
