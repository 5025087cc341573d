#include "reports/print_destination.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/dos.h"
#include "state/settings.h"

namespace {

constexpr char QUEUE_PROGRAM[] = "lp";
constexpr int QUEUE_TIMEOUT_MS = 60000;
constexpr char DOCUMENT_EXT[] = ".pdf";

std::string LayoutFilePath() { return LayoutPath.empty() ? LayoutPathOfRecord(Settings) : LayoutPath; }

std::string FirstLine(const std::string& text) {
    size_t start = text.find_first_not_of("\r\n \t");
    if (start == std::string::npos) return {};
    size_t end = text.find_first_of("\r\n", start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string BaseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The document in a directory of its own under the temporary directory,
// named after the layout, for the queue's program to read.
std::string WriteQueueCopy(const std::string& pdf, const std::string& stem, std::string* dir) {
    const char* tmp = std::getenv("TMPDIR");
    std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/dorvane-XXXXXX";
    if (!mkdtemp(templ.data())) return {};
    *dir = templ;
    std::string path = templ + "/" + stem + DOCUMENT_EXT;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(pdf.data(), 1, pdf.size(), f) == pdf.size();
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) {
        std::remove(path.c_str());
        rmdir(templ.c_str());
        return {};
    }
    return path;
}

}  // namespace

// The name as the summary has always shown it: after the last "/" or "\\"
// (a path from a DOS-era settings record).
std::string LayoutFileName() {
    std::string path = LayoutFilePath();
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

Destination DestinationFor(PrinterPort port, const PortRoute& route) {
    Destination d;
    d.port = port;
    std::string path = LayoutFilePath(), name = BaseName(path);
    size_t slash = path.find_last_of('/');
    d.directory = slash == std::string::npos ? std::string(".") : slash == 0 ? "/" : path.substr(0, slash);
    size_t dot = name.find_last_of('.');
    d.stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    if (d.stem.empty()) d.stem = "NONAME";
    if (route.set && route.command) {
        d.queue = true;
        d.argv = route.argv;
    } else if (route.set) {
        d.directory = route.directory;
    } else if (port == PrinterPort::LPT1) {
        d.queue = true;
        d.argv = {QUEUE_PROGRAM, "-t", name.empty() ? d.stem : name};
    }
    return d;
}

Destination SelectedDestination(const PrinterList& list) {
    PrinterPort port = SelectedPort(Settings.flags);
    return DestinationFor(port, list.routes[int(port)]);
}

bool DestinationReady(const Destination& d, std::string* why) {
    if (d.queue && pc::dos::ProgramOnPath(d.argv[0])) return true;
    struct stat st;
    int err = 0;
    if (stat(d.directory.c_str(), &st) != 0) err = errno;
    else if (!S_ISDIR(st.st_mode)) err = ENOTDIR;
    else if (access(d.directory.c_str(), W_OK | X_OK) != 0) err = errno;
    if (err) *why = "Cannot write to " + d.directory + ": " + std::strerror(err);
    return err == 0;
}

Delivery WritePrintoutFile(const std::string& pdf, const Destination& d) {
    Delivery out;
    out.path = pc::dos::WriteNumberedFile(d.directory, d.stem, DOCUMENT_EXT, pdf);
    if (out.path.empty()) {
        out.error = "Cannot write " + d.stem + "-N" + DOCUMENT_EXT + " in " + d.directory + ": "
                    + std::strerror(errno);
        return out;
    }
    out.ok = true;
    return out;
}

Delivery DeliverPrintout(const std::string& pdf, const Destination& d) {
    if (!d.queue) return WritePrintoutFile(pdf, d);
    std::string queueLine;
    std::string tempDir;
    std::string copy = WriteQueueCopy(pdf, d.stem, &tempDir);
    if (copy.empty()) {
        queueLine = std::string("Cannot hand the document to ") + d.argv[0] + ": " + std::strerror(errno);
    } else {
        std::vector<std::string> argv = d.argv;
        argv.push_back(copy);
        pc::dos::ProgramRun run = pc::dos::RunProgram(argv, {"LC_ALL=C"}, QUEUE_TIMEOUT_MS);
        std::remove(copy.c_str());
        rmdir(tempDir.c_str());
        if (run.status == 0) {
            Delivery sent;
            sent.ok = sent.sent = true;
            sent.queueLine = FirstLine(run.out);
            return sent;
        }
        if (run.startError)
            queueLine =
                d.argv[0] + ": " + (run.startError == ENOENT ? "not found" : std::strerror(run.startError));
        else if (run.timedOut)
            queueLine = d.argv[0] + ": no answer in " + std::to_string(QUEUE_TIMEOUT_MS / 1000) + " s";
        else queueLine = FirstLine(run.err);
        if (queueLine.empty()) queueLine = FirstLine(run.out);
        if (queueLine.empty())
            queueLine = d.argv[0]
                        + (run.status < 0 ? std::string(" did not finish")
                                          : " failed with status " + std::to_string(run.status));
    }
    Delivery file = WritePrintoutFile(pdf, d);
    file.queueLine = queueLine;
    return file;
}

std::string DeliveryMessage(const Delivery& d, size_t width) {
    auto cut = [width](std::string s) {
        if (s.size() > width) s.resize(width);
        return s;
    };
    if (d.sent)
        return cut(d.queueLine.empty() ? "Sent to the print queue."
                                       : "Sent to the print queue: " + d.queueLine);
    if (!d.ok) return cut(d.queueLine.empty() ? d.error : d.queueLine + "; " + d.error);
    std::string printed = "Printed to " + BaseName(d.path);
    if (d.queueLine.empty()) return cut(printed);
    std::string tail = "; p" + printed.substr(1);
    // The file's name matters most: the program's words give way.
    std::string head = d.queueLine;
    if (head.size() + tail.size() > width) head.resize(width > tail.size() ? width - tail.size() : 0);
    return cut(head + tail);
}
