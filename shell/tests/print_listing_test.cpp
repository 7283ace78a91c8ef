// Shaping the print queues into the page's PrinterEntry list and PrinterListReply.
#include "commands/print_listing.h"

#include <gtest/gtest.h>

namespace morvel {
namespace {

using platform::CupsDestination;
using platform::CupsDestinationList;

TEST(PrinterListReply, ShapesEachQueueAsAnEntryInOrder) {
  CupsDestinationList list;
  list.destinations = {
      {"Kitchen", "socket://10.0.0.9:9100", "Local Raw Printer", false},
      {" POS-80 ", "usb://EPSON/TM-T20", "", true},
      {"   ", "ipp://x", "Generic", false},  // blank name: skipped
      {"\u00A0\u3000", "ipp://y", "Generic", false},  // only Unicode blanks: skipped too
      {"\u3000Bar\u00A0", "lpd://10.0.0.7/q", "", false},
      {"Office", "", "", false},
  };
  EXPECT_EQ(printer_list_reply(list),
            R"({"devices":[)"
            R"({"address":"Kitchen","bonded":true,"driverName":"Local Raw Printer","name":"Kitchen","portName":"socket://10.0.0.9:9100","type":"windows-printer"},)"
            R"({"address":" POS-80 ","bonded":true,"driverName":"","name":"POS-80","portName":"usb://EPSON/TM-T20","type":"windows-printer"},)"
            "{\"address\":\"\u3000Bar\u00A0\",\"bonded\":true,\"driverName\":\"\",\"name\":\"Bar\",\"portName\":\"lpd://10.0.0.7/q\",\"type\":\"windows-printer\"},"
            R"({"address":"Office","bonded":true,"driverName":"","name":"Office","portName":"","type":"windows-printer"}],"success":true})");
}

TEST(PrinterListReply, LeavesOutDocumentPrinters) {
  const std::pair<std::string, bool> cases[] = {
      {"Fax", true},
      {"office-FAX-2", true},
      {"Send To OneNote 2016", true},
      {"onenote", true},
      {"Microsoft Print to PDF", true},
      {"microsoft xps document writer", true},
      {"Microsoft Print", false},
      {"Receipt", false},
      {"Fa_x", false},
  };
  for (const auto& [name, dropped] : cases) {
    EXPECT_EQ(is_document_printer(name), dropped) << name;
    CupsDestinationList list;
    list.destinations = {{name, "", "", false}};
    bool listed = printer_list_reply(list) != R"({"devices":[],"success":true})";
    EXPECT_EQ(listed, !dropped) << name;
  }
}

TEST(PortNameOf, DropsCredentialsFromTheDeviceUri) {
  const std::pair<std::string, std::string> cases[] = {
      {"socket://10.0.0.9:9100", "socket://10.0.0.9:9100"},
      {"smb://shop:s3cret@fileserver/receipt", "smb://fileserver/receipt"},
      {"ipp://user@printer.local:631/ipp/print", "ipp://printer.local:631/ipp/print"},
      {"smb://WORKGROUP;me:p@ss@host/q", "smb://host/q"},
      {"usb://EPSON/TM-T20?serial=X@Y", "usb://EPSON/TM-T20?serial=X@Y"},  // "@" outside the host part
      {"parallel:/dev/lp0", "parallel:/dev/lp0"},
      {"", ""},
  };
  for (const auto& [uri, port] : cases) EXPECT_EQ(port_name_of(uri), port) << uri;
  CupsDestinationList list;
  list.destinations = {{"Office", "smb://shop:s3cret@fileserver/receipt", "", false}};
  EXPECT_EQ(printer_list_reply(list).find("s3cret"), std::string::npos);
}

TEST(PrinterListReply, EmptyListAndFailureForms) {
  EXPECT_EQ(printer_list_reply(CupsDestinationList{}), R"({"devices":[],"success":true})");
  CupsDestinationList failed;
  failed.destinations = {{"Kitchen", "", "", false}};
  failed.error = platform::SpoolError{1282, "no answer from the CUPS server within 1.5 s"};
  EXPECT_EQ(printer_list_reply(failed),
            R"j({"devices":[],"error":"Failed to list printers (CUPS error 1282: no answer from the CUPS server within 1.5 s)","success":false})j");
}

}  // namespace
}  // namespace morvel
