#include "shell/adapter.h"

#include "platform/graphics.h"
#include "state/program_state.h"
#include "state/settings.h"

using namespace pc::bgi;

void SetAdapterConstants() {
    Settings.pixelAspectBase = 100;
    GraphicsAreaWidth = 576;
    switch (Settings.graphDriver) {
    case CGA:
        Settings.pixelAspect = 240;
        GraphicsAreaHeight = 120;
        break;
    case MCGA:
    case IBM8514:
    case ATT400:
    case VGA:
        Settings.pixelAspect = 100;
        GraphicsAreaHeight = 288;
        break;
    case EGA:
    case EGA64:
    case EGAMONO:
        Settings.pixelAspect = 137;
        GraphicsAreaHeight = 210;
        break;
    case HERCMONO:
        Settings.pixelAspect = 155;
        GraphicsAreaHeight = 201;
        GraphicsAreaWidth = 660;
        break;
    case PC3270:
        Settings.pixelAspect = 143;
        GraphicsAreaHeight = 201;
        break;
    default: Settings.pixelAspect = 100; break;
    }
}

const char* DefaultSchemeFor(int driver) {
    switch (driver) {
    case MCGA:
    case EGAMONO:
    case HERCMONO:
    case ATT400: return "MONO";
    case PC3270: return "COLOR2";
    default: return "COLOR1";
    }
}
