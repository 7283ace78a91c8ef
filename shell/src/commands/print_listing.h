// The printer listing: the print queues shaped as the page's PrinterEntry records.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/cups_destinations.h"

namespace morvel {

// {"address": name as listed, "bonded": true, "driverName", "name": name trimmed,
//  "portName", "type": "windows-printer"}; nothing for a blank name.
std::optional<nlohmann::json> printer_entry(const platform::CupsDestination& destination);

// The queue's device URI as its port name, without any user name or password it carries
// ("smb://user:secret@host/share" gives "smb://host/share"): the page shows port names.
std::string port_name_of(const std::string& device_uri);

// Built-in document printers that are not receipt printers ("Fax", "OneNote"... anywhere in
// the name, any letter case) are left out of the list.
bool is_document_printer(const std::string& name);

// PrinterListReply text: {"devices": [...], "success": true}, or
// {"devices": [], "error": text, "success": false}.
std::string printer_list_reply(const platform::CupsDestinationList& list);

}  // namespace morvel
