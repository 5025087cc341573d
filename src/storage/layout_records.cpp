#include "storage/layout_records.h"

const char LAYOUT_LOADED[] = "Track layout loaded.";
const uint8_t PIECES_LEAD[6] = {'P', 'I', 'E', 'C', 'E', 0};
