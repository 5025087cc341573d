#include "storage/layout_records.h"

const char LAYOUT_LOADED[] = "Track layout loaded.";
const uint8_t PIECES_LEAD[sizeof PieceRecord::lead] = {'P', 'I', 'E', 'C', 'E', 0};
