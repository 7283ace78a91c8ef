#include "commands/print_native.h"

#include <algorithm>

#include "commands/escpos_raster.h"
#include "commands/print_data.h"
#include "commands/print_payload.h"
#include "commands/print_spooler.h"
#include "commands/replies.h"
#include "commands/utf8_text.h"

namespace morvel {
namespace {

using nlohmann::json;

// Unicode white space, as for every other trimmed text of the shell (a no-break space
// alone names no printer either).
bool is_blank(const std::string& text) { return trim_unicode_space(text).empty(); }

bool is_png(const std::string& type, const PrintBytes& bytes) {
  static const std::uint8_t kSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
  return type == "base64" && bytes.size() >= 8 && std::equal(kSignature, kSignature + 8, bytes.begin());
}

std::string run(const std::string& payload_json, const NativePrintEnvironment& environment) {
  PrintResult<NativePrintPayload> read = read_native_print_payload(payload_json);
  if (!read) return failure_reply("Invalid payload JSON: " + read.error());
  const NativePrintPayload& payload = read.value();

  // `printer` wins whenever present, even blank; the name is used untrimmed.
  std::string printer = payload.printer ? *payload.printer : payload.address.value_or("");
  if (is_blank(printer)) return failure_reply("No Windows printer selected");

  PrintResult<PrintBytes> decoded = decode_print_data(payload.type, payload.data);
  if (!decoded) return failure_reply(decoded.error());
  const PrintBytes& bytes = decoded.value();
  const std::string interface = payload.interface.value_or("");

  if (environment.log != nullptr) {
    *environment.log << "[native_print] iface=" << interface << " payload_type=" << payload.type
                     << " printer=" << printer << " bytes_len=" << bytes.size() << "\n";
    environment.log->flush();
  }
  if (interface != "bluetooth" && environment.release_bluetooth) environment.release_bluetooth();

  json reply = {{"bytesLen", bytes.size()}, {"interface", interface}, {"payloadType", payload.type},
                {"printer", printer}};
  auto spool = [&](const PrintBytes& job_bytes) {
    std::unique_ptr<platform::RawSpoolJob> job = environment.make_job();
    return send_to_windows_printer(*job, printer, job_bytes);
  };

  if (is_png(payload.type, bytes)) {
    PrintResult<PrintBytes> raster = png_to_escpos_raster(bytes);
    if (!raster) {
      reply["error"] = raster.error();
      reply["mode"] = "png-decode";
      reply["success"] = false;
      return answer_text(reply);
    }
    reply["mode"] = "png-raster-raw";
    reply["rasterBytesLen"] = raster.value().size();
    if (PrintFailure failure = spool(raster.value())) {
      reply["error"] = *failure;
      reply["success"] = false;
    } else {
      reply["message"] = "PNG raster print job sent";
      reply["success"] = true;
    }
    return answer_text(reply);
  }

  reply["mode"] = "raw";
  if (PrintFailure failure = spool(bytes)) {
    reply["error"] = *failure;
    reply["success"] = false;
  } else {
    reply["message"] = "Print job sent";
    reply["success"] = true;
  }
  return answer_text(reply);
}

}  // namespace

std::string native_print_in(const std::string& payload_json, const NativePrintEnvironment& environment) {
  try {
    return run(payload_json, environment);
  } catch (const std::exception& error) {
    return failure_reply(std::string("Print failed: ") + error.what());
  }
}

}  // namespace morvel
