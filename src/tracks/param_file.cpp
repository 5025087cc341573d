#include "tracks/param_file.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/dos.h"
#include "state/program_state.h"
#include "tracks/track_records.h"

bool WriteParameterFile() {
    uint8_t image[SETTINGS_RECORD_SIZE];
    EncodeSettings(Settings, image);
    return WriteParameterFileWith(image);
}

bool WriteParameterFileWith(const uint8_t record[SETTINGS_RECORD_SIZE]) {
    std::string image(reinterpret_cast<const char*>(record), SETTINGS_RECORD_SIZE);
    image[6] = 2, image[7] = 0;  // versionMajor
    image[8] = 2, image[9] = 0;  // versionMinor
    AppendTrackDefinitions(image);

    std::string written;
    if (!pc::dos::ReplaceFile(ParamFilePath, image, &written)) return false;
    // The stream the program keeps open now refers to the new file.
    if (ParamFile) std::fclose(ParamFile);
    ParamFile = std::fopen(written.c_str(), "rb+");
    return true;
}
