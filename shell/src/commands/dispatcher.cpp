#include "commands/dispatcher.h"

#include "commands/device_identity.h"

namespace morvel {

bool invoke_handler(const AppHandle& app, CommandCall call) {
  if (call.name == "get_device_id") {
    call.reply(get_device_id(app));
    return true;
  }
  if (call.name == "get_device_info") {
    call.reply(get_device_info(app));
    return true;
  }
  return false;
}

}  // namespace morvel
