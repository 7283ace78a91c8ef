// Collects the answers of dispatched calls, from whatever thread they arrive on.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/command_call.h"

namespace morvel::testing {

struct RecordedReply {
  std::string tag;  // which call answered
  CommandReply reply;
  std::thread::id thread;
};

class CommandRecorder {
 public:
  // A call whose answer is recorded under `tag` (default: the command name).
  CommandCall call(std::string name, nlohmann::json args = nlohmann::json::object(),
                   std::string tag = {}) {
    if (tag.empty()) tag = name;
    CommandCall made;
    made.name = std::move(name);
    made.args = std::move(args);
    made.reply = [this, tag](CommandReply reply) {
      {
        std::lock_guard lock(mutex_);
        replies_.push_back({tag, std::move(reply), std::this_thread::get_id()});
      }
      arrived_.notify_all();
    };
    return made;
  }

  // Waits (bounded, so that a lost answer fails the test instead of hanging it) until
  // `count` answers have arrived; returns them in arrival order.
  std::vector<RecordedReply> wait_for(std::size_t count) {
    std::unique_lock lock(mutex_);
    arrived_.wait_for(lock, std::chrono::seconds(10), [&] { return replies_.size() >= count; });
    return replies_;
  }

  std::vector<RecordedReply> so_far() {
    std::lock_guard lock(mutex_);
    return replies_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<RecordedReply> replies_;
};

}  // namespace morvel::testing
