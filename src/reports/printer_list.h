// The printer list PRTFILES.DAT in the data directory: a text file of
// printer definitions that a user can read and edit, one printer a line,
// and port lines that send a port's printouts elsewhere.
#pragma once
#include <string>
#include <vector>

#include "reports/printer_records.h"

// Where a port's printouts go when a port line says.
struct PortRoute {
    bool set = false;
    bool command = false;           // a program to hand the document to
    std::string directory;          // else: the directory files go to
    std::vector<std::string> argv;  // the program and its first arguments
};

struct PrinterList {
    std::vector<PrinterRecord> printers;  // each with its first offered resolution chosen
    PortRoute routes[PORT_COUNT];
    int skipped = 0;       // lines that could not be read
    bool written = false;  // the file was missing and has been written
    bool readable = true;  // false: it is there but cannot be read
    std::string problem;   // why it could not be read or written, if so
};

// The list in a text: comments (#) and blank lines are passed over, a line
// that cannot be read is counted in `skipped`.
PrinterList ParsePrinterList(const std::string& text);
// The file written when there is none: an explanation of the fields and
// the default printers.
const std::string& DefaultPrinterListText();
// Reads PrinterListPath; a missing file is written with the default text
// first (when it cannot be written, the defaults serve all the same). One
// that is there but cannot be read (a directory, a FIFO, no permission, a
// read error) gives no printers and no port lines, not readable, and the
// reason in problem.
PrinterList ReadPrinterList();
