// The dispatcher: name lookup, argument rejections with their exact texts, main-thread and
// task commands, and the task pool's shutdown.
#include "commands/dispatcher.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <stdexcept>
#include <thread>

#include "command_recorder.h"
#include "commands/bluetooth_commands.h"
#include "commands/command_table.h"
#include "commands/task_pool.h"
#include "scoped_data_home.h"

namespace morvel {
namespace {

using nlohmann::json;
using testing::CommandRecorder;

// Application handle passed to every dispatch.
const AppHandle kApp{"com.morvel.pos.desktop"};

// One main-thread case. bytes_payload marks a call whose body is raw bytes rather than JSON
// arguments. ok and text give the exact reply expected.
struct MainCase {
  const char* label;
  const char* name;
  json args;
  bool bytes_payload;
  bool ok;
  std::string text;
};

// Builds the exact rejection text. For example, invalid("port", "print_network", "x") gives
// "invalid args `port` for command `print_network`: x".
std::string invalid(const std::string& key, const std::string& name, const std::string& cause) {
  return "invalid args `" + key + "` for command `" + name + "`: " + cause;
}

// Cause text for an absent required key, wrapped by invalid.
std::string missing(const std::string& key, const std::string& name) {
  return invalid(key, name, "command " + name + " missing required key " + key);
}

// Cause text for a keyed read when the call carried a bytes payload instead of JSON arguments.
std::string bytes(const std::string& key, const std::string& name) {
  return invalid(key, name, "command " + name + " expected a value for key " + key +
                                " but the IPC call used a bytes payload");
}

TEST(Dispatcher, MainThreadCommandsAnswerBeforeReturningWithExactTexts) {
  // The expected answer comes from calling the command directly, so the cases do not depend on
  // what it returns.
  const std::string state = bluetooth_get_state();
  // Rejections name the JSON type found; for example, the integer 5 gives "invalid type: integer
  // 5, expected a string". For an optional key, null counts as absent, while any other wrong type
  // is still refused. Commands that read no key accept arguments of any shape.
  const MainCase cases[] = {
      {"no arguments", "bluetooth_get_state", json::object(), false, true, state},
      {"extra keys ignored", "bluetooth_get_state", {{"extra", 1}, {"identifier", {1, 2}}}, false,
       true, state},
      {"bytes payload, no page argument", "bluetooth_get_state", json::object(), true, true, state},
      {"required text present", "bluetooth_connect", {{"identifier", "AA:BB"}, {"x", nullptr}},
       false, true, bluetooth_connect("AA:BB")},
      {"same key twice: the last wins", "bluetooth_connect",
       json::parse(R"({"identifier":"first","identifier":"second"})"), false, true,
       bluetooth_connect("second")},
      {"required text missing", "bluetooth_connect", json::object(), false, false,
       missing("identifier", "bluetooth_connect")},
      {"required text null", "bluetooth_connect", {{"identifier", nullptr}}, false, false,
       invalid("identifier", "bluetooth_connect", "invalid type: null, expected a string")},
      {"required text integer", "bluetooth_connect", {{"identifier", 5}}, false, false,
       invalid("identifier", "bluetooth_connect", "invalid type: integer 5, expected a string")},
      {"required text array", "bluetooth_connect", {{"identifier", {"a"}}}, false, false,
       invalid("identifier", "bluetooth_connect", "invalid type: an array, expected a string")},
      {"required text bytes", "bluetooth_connect", json::object(), true, false,
       bytes("identifier", "bluetooth_connect")},
      {"optional text absent", "bluetooth_disconnect", json::object(), false, true,
       R"({"success":true})"},
      {"optional text null", "bluetooth_disconnect", {{"identifier", nullptr}}, false, true,
       R"({"success":true})"},
      {"optional text boolean", "bluetooth_disconnect", {{"identifier", true}}, false, false,
       invalid("identifier", "bluetooth_disconnect",
               "invalid type: boolean true, expected a string")},
      {"optional text bytes", "bluetooth_disconnect", json::object(), true, false,
       bytes("identifier", "bluetooth_disconnect")},
      // Arguments that are not an object cannot be read by key: refused as raw bytes are.
      {"arguments an array", "bluetooth_connect", json::array({"AA:BB"}), false, false,
       bytes("identifier", "bluetooth_connect")},
      {"arguments a text", "bluetooth_disconnect", "AA:BB", false, false,
       bytes("identifier", "bluetooth_disconnect")},
      {"arguments null", "native_print", nullptr, false, false, bytes("payloadJson", "native_print")},
      {"arguments an array, no page argument", "bluetooth_get_state", json::array({1}), false,
       true, state},
      {"native_print without payload", "native_print", {{"payload", "{}"}}, false, false,
       missing("payloadJson", "native_print")},
      {"native_print payload object", "native_print", {{"payloadJson", json::object()}}, false,
       false, invalid("payloadJson", "native_print", "invalid type: an object, expected a string")},
  };
  for (const MainCase& c : cases) {
    SCOPED_TRACE(c.label);
    CommandRecorder recorder;
    CommandCall call = recorder.call(c.name, c.args);
    call.bytes_payload = c.bytes_payload;
    // A bytes call carries no keys, so its arguments are cleared to an empty object.
    if (c.bytes_payload) call.args = json::object();
    // invoke_handler returns true for any known name, whether the command answers or refuses.
    ASSERT_TRUE(invoke_handler(kApp, std::move(call)));
    const auto replies = recorder.so_far();  // no waiting: answered inside the dispatcher
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].reply.ok, c.ok);
    EXPECT_EQ(replies[0].reply.text, c.text);
    // Main-thread commands reply on the thread that called the dispatcher.
    EXPECT_EQ(replies[0].thread, std::this_thread::get_id());
  }
}

TEST(Dispatcher, UnknownNamesAreNotHandledAndNotAnswered) {
  // Lookup is exact. Different case, surrounding spaces, prefixes, the empty name and unlisted
  // names all miss.
  const char* names[] = {"Bluetooth_get_state", "GET_DEVICE_ID", "get_device_id ", " get_device_id",
                         "get_device", "", "print_networks", "plugin:event|listen"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    CommandRecorder recorder;
    EXPECT_FALSE(invoke_handler(kApp, recorder.call(name)));
    // An unknown name gets no reply at all, so the false return is its only signal.
    EXPECT_TRUE(recorder.so_far().empty());
  }
}

TEST(Dispatcher, AllSixteenNamesAreKnown) {
  // std::array takes its size, sixteen, from this list, so the size check below fails if the table
  // gains or loses a command.
  const std::array names = {"get_device_id", "get_device_info", "list_printers", "native_print",
                            "print_network", "test_network_printer", "bluetooth_get_state",
                            "bluetooth_start_scan", "bluetooth_stop_scan",
                            "bluetooth_get_scan_results", "bluetooth_connect",
                            "bluetooth_disconnect", "bluetooth_get_connection", "sqlite_exec",
                            "sqlite_query", "sqlite_batch_exec"};
  for (const char* name : names) {
    EXPECT_NE(find_command(shell_commands(), name), nullptr) << name;
  }
  EXPECT_EQ(shell_commands().size(), names.size());
}

TEST(Dispatcher, DeviceIdentityCommandsGetTheApplicationNotAPageArgument) {
  testing::ScopedDataHome home;
  CommandRecorder recorder;
  // An "app" key from the page is ignored: the application comes from the dispatcher.
  ASSERT_TRUE(invoke_handler(kApp, recorder.call("get_device_id", {{"app", "evil"}})));
  ASSERT_TRUE(invoke_handler(kApp, recorder.call("get_device_id", json::object())));
  const auto replies = recorder.so_far();
  ASSERT_EQ(replies.size(), 2u);
  EXPECT_TRUE(replies[0].reply.ok);
  // The reply is an id starting with "WIN-". Both calls give the same id, so it was stored and
  // read back for kApp.
  EXPECT_EQ(replies[0].reply.text.rfind("WIN-", 0), 0u);
  EXPECT_EQ(replies[0].reply.text, replies[1].reply.text);
  // The file lies under kApp's folder, which shows the page's "app" value played no part.
  EXPECT_TRUE(std::filesystem::exists(home.app_folder(kApp.identifier) / "device_id.txt"));
}

TEST(Dispatcher, SqlArgumentsAreReadBeforeTheDatabaseIsOpened) {
  struct SqlCase {
    const char* label;
    const char* name;
    json args;
    bool ok;
    std::string text;  // the rejection; empty for answered calls
  };
  // The first three cases fail while their arguments are read, so no database file may appear for
  // them. A null paramsJson is treated like an absent one.
  const SqlCase cases[] = {
      {"exec without sql", "sqlite_exec", {{"paramsJson", "[]"}}, false, missing("sql", "sqlite_exec")},
      {"query with params as an array", "sqlite_query", {{"sql", "SELECT 1"}, {"paramsJson", {1}}},
       false, invalid("paramsJson", "sqlite_query", "invalid type: an array, expected a string")},
      {"batch without statements", "sqlite_batch_exec", json::object(), false,
       missing("statementsJson", "sqlite_batch_exec")},
      {"query with params null", "sqlite_query", {{"sql", "SELECT 1 AS one"}, {"paramsJson", nullptr}},
       true, ""},
      {"query without params", "sqlite_query", {{"sql", "SELECT 1 AS one"}}, true, ""},
  };
  for (const SqlCase& c : cases) {
    SCOPED_TRACE(c.label);
    // A fresh data home per case, so a database made by an earlier case cannot satisfy the check.
    testing::ScopedDataHome home;
    CommandRecorder recorder;
    ASSERT_TRUE(invoke_handler(kApp, recorder.call(c.name, c.args)));
    const auto replies = recorder.so_far();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].reply.ok, c.ok) << replies[0].reply.text;
    // Whether the database file exists shows whether the command got as far as opening it.
    const bool opened = std::filesystem::exists(home.app_folder(kApp.identifier) / "morvelpos.sqlite3");
    if (c.ok) {
      // Answered (not rejected) with the command's own JSON reply.
      EXPECT_TRUE(json::parse(replies[0].reply.text).is_object());
      EXPECT_TRUE(opened);
    } else {
      EXPECT_EQ(replies[0].reply.text, c.text);
      EXPECT_FALSE(opened);
    }
  }
}

// Like MainCase, but every expected reply is a rejection, so there is no ok flag.
struct TaskCase {
  const char* label;
  const char* name;
  json args;
  bool bytes_payload;
  std::string text;
};

TEST(Dispatcher, TaskCommandsRejectUnreadableArgumentsFromTheTask) {
  const std::string pn = "print_network";
  const std::string tn = "test_network_printer";
  // A port must be a whole JSON integer from 0 to 65535. A string, an out-of-range integer, or a
  // number written with a fraction or exponent is refused; 1e3 is reported as the number 1000.0.
  const std::string port_cause = ", expected a port from 0 to 65535";
  // Keys are read in order and the first failure is the one reported. With nothing given, the
  // missing "address" is named, not "data".
  const TaskCase cases[] = {
      {"nothing given: first key", "print_network", json::object(), false, missing("address", pn)},
      {"address only", "print_network", {{"address", "127.0.0.1"}}, false, missing("data", pn)},
      {"wrong types: first failure wins", "print_network", {{"address", 1}, {"data", 2}}, false,
       invalid("address", pn, "invalid type: integer 1, expected a string")},
      {"port as a string", "print_network", {{"address", "a"}, {"data", "d"}, {"port", "9100"}},
       false, invalid("port", pn, "invalid type: string \"9100\"" + port_cause)},
      {"port 65536", "print_network", json::parse(R"({"address":"a","data":"d","port":65536})"),
       false, invalid("port", pn, "invalid value: integer 65536" + port_cause)},
      {"port -1", "print_network", json::parse(R"({"address":"a","data":"d","port":-1})"), false,
       invalid("port", pn, "invalid value: integer -1" + port_cause)},
      {"port with a fraction", "print_network",
       json::parse(R"({"address":"a","data":"d","port":9100.0})"), false,
       invalid("port", pn, "invalid type: number 9100.0" + port_cause)},
      {"port with an exponent", "test_network_printer",
       json::parse(R"({"address":"a","port":1e3})"), false,
       invalid("port", tn, "invalid type: number 1000.0" + port_cause)},
      {"print type not a text", "print_network",
       {{"address", "a"}, {"data", "d"}, {"printType", 1}}, false,
       invalid("printType", pn, "invalid type: integer 1, expected a string")},
      {"bytes payload", "test_network_printer", json::object(), true, bytes("address", tn)},
  };
  for (const TaskCase& c : cases) {
    SCOPED_TRACE(c.label);
    CommandRecorder recorder;
    CommandCall call = recorder.call(c.name, c.args);
    call.bytes_payload = c.bytes_payload;
    ASSERT_TRUE(invoke_handler(kApp, std::move(call)));
    // Task commands reply from a pool thread, so the test waits for the reply instead of reading
    // it at once.
    const auto replies = recorder.wait_for(1);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_FALSE(replies[0].reply.ok);
    EXPECT_EQ(replies[0].reply.text, c.text);
    EXPECT_NE(replies[0].thread, std::this_thread::get_id());
  }
}

// Test-only commands: a task that waits for the test to open a gate, one that answers at
// once, and one that throws.
struct Gate {
  std::mutex mutex;
  std::condition_variable changed;
  bool open = false;
  // Sets the flag under the lock, then wakes waiters after releasing it. A wait that starts later
  // still sees the flag open and returns at once.
  void release() {
    {
      std::lock_guard lock(mutex);
      open = true;
    }
    changed.notify_all();
  }
  void wait() {
    std::unique_lock lock(mutex);
    // Waits at most ten seconds, so a release that never comes ends in a failed check rather than
    // a hung test.
    changed.wait_for(lock, std::chrono::seconds(10), [&] { return open; });
  }
};
// Gate read by slow_task. Each test that dispatches slow_task sets it first, and the gate must
// outlive those tasks.
Gate* g_gate = nullptr;

// Passed to dispatch_call in place of shell_commands, so each test controls both the command set
// and the pool.
constexpr std::array kTestCommands = {
    CommandEntry{"slow_task", CommandThread::task,
                 [](const AppHandle&, ArgumentReader& args) {
                   const std::string label = args.required_text("label");
                   // A bad or missing label is refused before waiting, so that call never blocks
                   // on the gate.
                   if (args.failed()) return args.rejection();
                   g_gate->wait();
                   return CommandReply::resolve("slow " + label);
                 }},
    CommandEntry{"fast_task", CommandThread::task,
                 [](const AppHandle&, ArgumentReader&) { return CommandReply::resolve("fast"); }},
    CommandEntry{"throwing", CommandThread::main,
                 [](const AppHandle&, ArgumentReader&) -> CommandReply {
                   // A main-thread command that throws, used to check how the dispatcher turns an
                   // exception into a reply.
                   throw std::runtime_error("boom");
                 }},
};

TEST(Dispatcher, TaskAnswersArriveInTheOrderTheyFinish) {
  Gate gate;
  g_gate = &gate;
  // Four workers, so the fast task can run while the slow one is held at the gate.
  TaskPool pool(4);
  CommandRecorder recorder;
  ASSERT_TRUE(dispatch_call(kApp, recorder.call("slow_task", {{"label", "first"}}), kTestCommands, pool));
  ASSERT_TRUE(dispatch_call(kApp, recorder.call("fast_task"), kTestCommands, pool));
  // Only the fast reply can arrive while the gate is still closed.
  auto replies = recorder.wait_for(1);
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].reply.text, "fast");
  gate.release();
  replies = recorder.wait_for(2);
  ASSERT_EQ(replies.size(), 2u);
  EXPECT_EQ(replies[1].tag, "slow_task");
  // The slow reply comes second, and its tag here equals the command name.
  EXPECT_EQ(replies[1].reply.text, "slow first");
}

// A printer on loopback that takes its job's bytes only once `drain()` is called, so that
// a large job stays blocked in its write until then.
class HeldPrinter {
 public:
  // The zeroed address leaves port 0, so bind picks a free loopback port, which getsockname then
  // reads back.
  HeldPrinter() : listener_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A small receive window (inherited by the accepted socket) keeps the job's bytes in the
    // sender until the printer reads.
    const int window = 4096;
    ::setsockopt(listener_, SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 4);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // The reader accepts one connection and waits for drain. It then counts bytes until the sender
    // closes or recv fails, and received_ is read only after this thread is joined.
    reader_ = std::thread([this] {
      const int connection = ::accept(listener_, nullptr, nullptr);
      gate_.wait();
      char chunk[65536];
      ssize_t got;
      while ((got = ::recv(connection, chunk, sizeof chunk, 0)) > 0) received_ += static_cast<std::size_t>(got);
      ::close(connection);
    });
  }
  // Opens the gate so a waiting reader can go on, and shuts down the listener so a pending accept
  // returns, before joining.
  ~HeldPrinter() {
    gate_.release();
    ::shutdown(listener_, SHUT_RDWR);
    reader_.join();
    ::close(listener_);
  }
  std::uint16_t port() const { return port_; }
  void drain() { gate_.release(); }
  // Joins the reader, which ends only when the sender closes, then stores an empty thread so the
  // destructor's join still has a joinable thread.
  std::size_t received() {
    reader_.join();
    reader_ = std::thread([] {});
    return received_;
  }

 private:
  // Listening socket. The accepted connection is a local inside the reader thread.
  int listener_;
  std::uint16_t port_ = 0;
  Gate gate_;
  std::size_t received_ = 0;
  std::thread reader_;
};

TEST(Dispatcher, TwoNetworkPrintsAnswerInTheOrderTheyFinish) {
  HeldPrinter slow;
  HeldPrinter quick;
  // The quick printer is drained at once, so its job never waits.
  quick.drain();
  CommandRecorder recorder;
  // Far more than the socket buffers hold: the first job waits for its printer.
  const std::string big(8 * 1024 * 1024, 'x');
  // The third argument is the tag that tells the two replies apart.
  ASSERT_TRUE(invoke_handler(kApp, recorder.call("print_network",
                                                 {{"address", "127.0.0.1"}, {"data", big}, {"port", slow.port()}},
                                                 "first")));
  ASSERT_TRUE(invoke_handler(kApp, recorder.call("print_network",
                                                 {{"address", "127.0.0.1"}, {"data", "ticket"}, {"port", quick.port()}},
                                                 "second")));
  auto replies = recorder.wait_for(1);
  ASSERT_EQ(replies.size(), 1u);
  // The small second job answers first, although it was sent after the big one.
  EXPECT_EQ(replies[0].tag, "second");
  EXPECT_TRUE(json::parse(replies[0].reply.text).at("success").get<bool>()) << replies[0].reply.text;
  // Once drained, the big job's blocked write completes and its reply follows.
  slow.drain();
  replies = recorder.wait_for(2);
  ASSERT_EQ(replies.size(), 2u);
  EXPECT_EQ(replies[1].tag, "first");
  EXPECT_TRUE(json::parse(replies[1].reply.text).at("success").get<bool>()) << replies[1].reply.text;
  // The byte counts show each job arrived whole at its own printer; "ticket" is 6 bytes.
  EXPECT_EQ(slow.received(), big.size());
  EXPECT_EQ(quick.received(), 6u);
}

TEST(Dispatcher, ShutdownAnswersEveryQueuedTaskThenRejectsNewOnes) {
  Gate gate;
  g_gate = &gate;
  TaskPool pool(1);  // one worker: the later calls wait in the queue
  CommandRecorder recorder;
  for (const char* label : {"a", "b", "c"}) {
    ASSERT_TRUE(dispatch_call(kApp, recorder.call("slow_task", {{"label", label}}), kTestCommands, pool));
  }
  // shutdown runs on its own thread because it returns only after the queued tasks are answered,
  // and they cannot finish until the gate opens below.
  std::thread stopper([&] { pool.shutdown(); });
  gate.release();
  stopper.join();
  // All three replies are present once shutdown has returned, in queue order.
  const auto replies = recorder.so_far();
  ASSERT_EQ(replies.size(), 3u);
  EXPECT_EQ(replies[0].reply.text, "slow a");
  EXPECT_EQ(replies[1].reply.text, "slow b");
  EXPECT_EQ(replies[2].reply.text, "slow c");

  // A dispatch after shutdown still returns true but answers at once with a rejection.
  ASSERT_TRUE(dispatch_call(kApp, recorder.call("fast_task"), kTestCommands, pool));
  const auto after = recorder.so_far();
  ASSERT_EQ(after.size(), 4u);
  EXPECT_FALSE(after[3].reply.ok);
  EXPECT_EQ(after[3].reply.text, "Command fast_task could not run: the shell is shutting down");
}

TEST(Dispatcher, AnExceptionInACommandBecomesARejection) {
  TaskPool pool(1);
  CommandRecorder recorder;
  // The exception's message becomes the rejection "Command throwing failed: boom", recorded before
  // dispatch_call returns.
  ASSERT_TRUE(dispatch_call(kApp, recorder.call("throwing"), kTestCommands, pool));
  const auto replies = recorder.so_far();
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_FALSE(replies[0].reply.ok);
  EXPECT_EQ(replies[0].reply.text, "Command throwing failed: boom");
}

}  // namespace
}  // namespace morvel
