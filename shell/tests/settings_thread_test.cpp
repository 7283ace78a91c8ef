/*
 * Checks that build_settings_on_thread runs the settings callback on a separate thread named
 * generated-ctx, whose stack is at least kSettingsThreadStack. It hands back what the callback
 * returns in SettingsBuild. A failed thread start, or any value the callback throws, becomes
 * failure text with no settings. A second argument sets the stack size in place of the default.
 */
#include "app/settings_thread.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <stdexcept>
#include <string>

namespace morvel {
namespace {

TEST(SettingsThread, BuildsOnAnEightMebibyteThreadOfItsOwn) {
  const pthread_t caller = pthread_self();
  std::size_t stack = 0;
  std::string name;
  bool other_thread = false;
  SettingsBuild built = build_settings_on_thread([&] {
    other_thread = !pthread_equal(pthread_self(), caller);
    pthread_attr_t attributes;
    // pthread_getattr_np reports the running thread's actual stack size. If it fails, stack stays
    // 0 and the lower-bound check fails.
    if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
      pthread_attr_getstacksize(&attributes, &stack);
      pthread_attr_destroy(&attributes);
    }
    char buffer[32] = {};
    pthread_getname_np(pthread_self(), buffer, sizeof buffer);
    name = buffer;
    ShellSettings settings;
    settings.product_name = "built";
    return settings;
  });
  ASSERT_TRUE(built.settings.has_value()) << built.failure;
  EXPECT_EQ(built.settings->product_name, "built");
  EXPECT_TRUE(built.failure.empty());
  EXPECT_TRUE(other_thread);
  EXPECT_GE(stack, kSettingsThreadStack);
  // Below twice the size, so the requested stack was used and not some much larger one.
  EXPECT_LT(stack, 2 * kSettingsThreadStack);
  // Linux thread names keep at most 15 characters; generated-ctx has 13, so it comes back whole.
  EXPECT_EQ(name, "generated-ctx");
}

TEST(SettingsThread, DeepRecursionFitsTheStack) {
  // About 6 MiB of frames: more than a default 1 MiB-reserve thread could take, within 8 MiB.
  std::function<std::size_t(std::size_t)> descend = [&](std::size_t depth) -> std::size_t {
    // volatile keeps the 4 KiB array in every frame, so 1500 levels take about 1500 * 4096 =
    // 6,144,000 bytes.
    volatile char frame[4096];
    frame[0] = static_cast<char>(depth);
    // The base case returns 0 and each level adds 1, so the result equals the depth reached, 1500.
    return depth == 0 ? static_cast<std::size_t>(frame[0]) : descend(depth - 1) + 1;
  };
  std::size_t reached = 0;
  SettingsBuild built = build_settings_on_thread([&] {
    reached = descend(1500);
    return ShellSettings{};
  });
  ASSERT_TRUE(built.settings.has_value());
  EXPECT_EQ(reached, 1500u);
}

TEST(SettingsThread, FailuresEndStartUpWithTheirTexts) {
  struct Case {
    const char* what;
    std::function<ShellSettings()> build;
    std::size_t stack;
    std::string prefix;
  };
  // A 1 PiB stack makes thread creation fail. A thrown exception's what() follows the
  // creation-failure prefix, while a thrown int leaves only that prefix. Only prefixes are
  // compared, so system error text may follow.
  const Case cases[] = {
      {"thread cannot be created", [] { return ShellSettings{}; },
       std::size_t{1} << 50,  // no system maps a 1 PiB stack
       "unable to create thread with 8MiB stack: "},
      {"build throws", []() -> ShellSettings { throw std::runtime_error("no window table"); },
       kSettingsThreadStack, "generated context failed during creation: no window table"},
      {"build throws a non-exception", []() -> ShellSettings { throw 7; }, kSettingsThreadStack,
       "generated context failed during creation"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SettingsBuild built = build_settings_on_thread(c.build, c.stack);
    EXPECT_FALSE(built.settings.has_value());
    EXPECT_EQ(built.failure.rfind(c.prefix, 0), 0u) << built.failure;
  }
  EXPECT_EQ(kStartupFailureExitCode, 101);
}

}  // namespace
}  // namespace morvel
