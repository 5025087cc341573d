// The layout summary: the pieces of the layout counted by type and by key,
// the part of the work area they use, on the screen or as a printed page.
#pragma once
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "state/track_def.h"

// Two counters a key slot: entry 2 x slot, and for a right-hand switch
// entry 2 x slot + 1.
constexpr int SUMMARY_ENTRIES = 2 * TRACK_KEY_COUNT;

struct LayoutCounts {
    unsigned straights, curves, switches, crossovers, structures, accessories;
    unsigned trackPieces;  // everything but structures
    unsigned perKey[SUMMARY_ENTRIES];
    bool areaKnown;  // some piece has an end (else "<not applicable>")
    int widthUsedFt, depthUsedFt;
};

// One walk over the piece list.
LayoutCounts CountLayout();

// The line of counter `entry` in the screen form ("%3u Straight(%c): ..."),
// empty when the counter is 0 or its key has no definition of a known type.
std::string ElementLine(const LayoutCounts& counts, int entry);

// toPrinter 0: the screen form; returns 0 when the user leaves it.
// Otherwise: the printed page on PrinterStream; the number of lines
// written, or -1 when the printer is not ready (the selected port's
// destination cannot take a printout, or there is no stream).
int LayoutSummary(int toPrinter);
// The printed page alone (LayoutSummary with toPrinter set).
int PrintLayoutSummary();
// The printed page's text on a stream, whatever the printer: lines end
// in "\n\r" (one "\r\n"), a carriage return ends the page. Returns the
// number of lines as LayoutSummary does.
int WriteSummaryPage(std::FILE* out);
// The lines of a printed text as they come out on paper: a line feed ends
// a line, a carriage return only takes the head back to its start.
std::vector<std::string> PrintedLines(const std::string& printed);

// The header's date, always 8 characters ("  1/5/26", "12/22/26"), and time
// on the 12-hour clock ("12:05:00 am" five past midnight, "12:30:00 pm"
// half past noon).
std::string SummaryDate(const std::tm& t);
std::string SummaryTime(const std::tm& t);
