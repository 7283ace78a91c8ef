/*
 * Runs a settings builder on a pthread with a chosen stack size and waits for it, turning a thrown
 * exception or a thread-creation error into failure text instead of settings. The job lives on the
 * caller's stack and reaches the thread by pointer, so the join must come before it goes out of
 * scope.
 */
#include "app/settings_thread.h"

#include <pthread.h>

#include <cstring>
#include <exception>
#include <utility>

namespace morvel {
namespace {

struct ThreadJob {
  std::function<ShellSettings()> build;
  SettingsBuild result;
};

void* run_job(void* raw) {
  auto* job = static_cast<ThreadJob*>(raw);
  pthread_setname_np(pthread_self(), kSettingsThreadName);
  try {
    job->result.settings = job->build();
  } catch (const std::exception& error) {
    job->result.failure = std::string("generated context failed during creation: ") + error.what();
  } catch (...) {
    job->result.failure = "generated context failed during creation";
  }
  return nullptr;
}

std::string system_error_text(int code) {
  char buffer[256] = {};
  // GNU strerror_r may return a static text instead of filling the buffer.
  const char* text = strerror_r(code, buffer, sizeof buffer);
  return std::string(text) + " (os error " + std::to_string(code) + ")";
}

}  // namespace

SettingsBuild build_settings_on_thread(std::function<ShellSettings()> build,
                                       std::size_t stack_bytes) {
  ThreadJob job{std::move(build), {}};
  const std::string create_failure = "unable to create thread with 8MiB stack: ";

  pthread_attr_t attributes;
  if (const int code = pthread_attr_init(&attributes); code != 0) {
    return {std::nullopt, create_failure + system_error_text(code)};
  }
  // If the stack size is refused, pthread_create is skipped and that error code is reported.
  int code = pthread_attr_setstacksize(&attributes, stack_bytes);
  pthread_t thread{};
  if (code == 0) code = pthread_create(&thread, &attributes, run_job, &job);
  pthread_attr_destroy(&attributes);
  if (code != 0) return {std::nullopt, create_failure + system_error_text(code)};

  // After the join, the thread's writes to job.result are visible here.
  pthread_join(thread, nullptr);
  return std::move(job.result);
}

}  // namespace morvel
