#include "design/panel_save_buffer.h"

#include "platform/graphics.h"
#include "platform/heap.h"
#include "ui/error_box.h"

namespace {

PanelBuffer Held = {nullptr, 0};

}  // namespace

PanelBuffer PanelSaveBuffer() {
    const std::size_t needed = pc::bgi::imagesize(0, 0, KEY_PANEL_WIDTH - 1, KEY_PANEL_HEIGHT - 1);
    if (Held.data && Held.size >= needed) return Held;
    ReleasePanelSaveBuffer();
    void* block = pc::heap::Allocate(needed);
    if (!block) {
        ShowError("Not enough memory to show the panel.");
        return {nullptr, 0};
    }
    Held = {static_cast<uint8_t*>(block), needed};
    return Held;
}

void ReleasePanelSaveBuffer() {
    pc::heap::Free(Held.data);
    Held = {nullptr, 0};
}
