#include "shell/batch_print.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "reports/layout_summary.h"
#include "reports/printouts.h"
#include "shell/startup.h"
#include "state/settings.h"
#include "storage/layout_reader.h"

namespace {

constexpr int BATCH_FAILED = 1;

std::string Absolute(const std::string& path) {
    std::error_code ec;
    std::filesystem::path whole = std::filesystem::absolute(path, ec);
    return ec ? path : whole.lexically_normal().string();
}

bool LoadNamedLayout(const std::string& path) {
    char message[LAYOUT_MESSAGE_SIZE];
    if (!LoadLayoutFile(path, message)) {
        std::fprintf(stderr, "dorvane: %s: %s\n", path.c_str(), message);
        return false;
    }
    SetLayoutPath(Absolute(path));
    return true;
}

int PrintSummary() {
    char* text = nullptr;
    size_t size = 0;
    std::FILE* stream = open_memstream(&text, &size);
    if (!stream) {
        std::fprintf(stderr, "dorvane: %s\n", std::strerror(errno));
        return BATCH_FAILED;
    }
    WriteSummaryPage(stream);
    std::fclose(stream);
    std::string printed(text ? text : "", size);
    std::free(text);
    for (const std::string& line : PrintedLines(printed)) std::printf("%s\n", line.c_str());
    return std::fflush(stdout) == 0 ? 0 : BATCH_FAILED;
}

}  // namespace

int RunBatch(const RunOptions& options, const std::string& dataDir) {
    BatchStartup(dataDir);
    const std::string& layout = options.summary.empty() ? options.print : options.summary;
    if (!LoadNamedLayout(layout)) return BATCH_FAILED;
    if (!options.summary.empty()) return PrintSummary();

    PrintoutResult r = ExportLayout(options.printout, options.printer - 1, options.out);
    if (!r.ok) {
        std::fprintf(stderr, "dorvane: %s\n", r.detail.c_str());
        return BATCH_FAILED;
    }
    // A file written because the queue failed is done, but the user asked
    // for paper: the reason goes to standard error. A document on standard
    // output stands alone there.
    if (options.out == STANDARD_OUTPUT) return 0;
    std::fprintf(r.fellBack ? stderr : stdout, "%s%s\n", r.fellBack ? "dorvane: " : "", r.detail.c_str());
    return 0;
}
