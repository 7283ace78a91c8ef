// This installation's durable device identifier, kept in device_id.txt in the data folder,
// and the two commands that hand it to the page. Nothing is kept in memory: every call reads
// the file again.
#pragma once

#include <optional>
#include <string>

#include "commands/app_handle.h"
#include "framework/command_call.h"

namespace morvel {

// The identifier, or why there is none. On failure `text` starts with one of
//   "Failed to resolve app data dir: ", "Failed to create app data dir: ",
//   "Failed to read device id: ", "Failed to write device id: "
// followed by the cause.
struct DeviceIdResult {
  bool ok = false;
  std::string text;  // the identifier when ok, else the failure text
};

// Reads device_id.txt (trimmed) or makes and writes "WIN-" + an upper-case UUID v4.
// Throws nothing.
DeviceIdResult read_or_make_device_id(const AppHandle& app);

// The same as text: the identifier on success, the failure text otherwise (the start-up
// hook discards it; callers that must tell them apart use read_or_make_device_id).
std::string get_or_create_device_id(const AppHandle& app);

// The deviceName of DeviceInfo from the COMPUTERNAME variable (used unchanged, even empty,
// when it is valid UTF-8), else the host name, else "WINDOWS DEVICE".
std::string device_name_from(const std::optional<std::string>& computer_name_variable,
                             const std::optional<std::string>& host_name);

// Command get_device_id: resolves with the bare identifier, rejects with the failure text.
CommandReply get_device_id(const AppHandle& app);

// Command get_device_info: resolves with the DeviceInfo JSON text, rejects with the failure
// text.
CommandReply get_device_info(const AppHandle& app);

}  // namespace morvel
