// Where a printout goes: LPT1 to the system's print queue (lp), LPT2,
// LPT3 and PRN to a new file beside the layout file, unless a port line of
// PRTFILES.DAT names another directory or program.
#pragma once
#include <string>
#include <vector>

#include "reports/printer_list.h"
#include "reports/printer_records.h"

struct Destination {
    PrinterPort port;
    bool queue = false;             // a program takes the document
    std::vector<std::string> argv;  // it and its first arguments; the document's path is added
    std::string directory;          // where files go (also when the program fails)
    std::string stem;               // files are stem-1.pdf, stem-2.pdf, ...
};

// The layout file's path, directory and name without extension
// ("NONAME" for none).
std::string LayoutFileName();
Destination DestinationFor(PrinterPort port, const PortRoute& route);
// The selected port's destination, with the routes of the printer list.
Destination SelectedDestination(const PrinterList& list);

// Whether the document could go there: the queue's program is found along
// PATH, or the directory takes new files. False with the reason.
bool DestinationReady(const Destination& d, std::string* why);

struct Delivery {
    bool ok = false;        // sent, or written to a file
    bool sent = false;      // the program took it
    std::string path;       // the file written
    std::string queueLine;  // the program's first line: what it said, or why it failed
    std::string error;      // why nothing could be written
};
// Hands the document to the queue's program (run with LC_ALL=C), or, when
// there is none, it cannot be run or it fails, writes it to a new file.
Delivery DeliverPrintout(const std::string& pdf, const Destination& d);
// Writes the document to a new file in the destination's directory.
Delivery WritePrintoutFile(const std::string& pdf, const Destination& d);

// A message of at most `width` characters for the message line.
std::string DeliveryMessage(const Delivery& d, size_t width);
