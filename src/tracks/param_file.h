// Writing the parameter file whole and safely: the new contents go to a
// temporary file in the same directory, reach the disk and are renamed over
// the old file, so a failure at any point leaves the old file as it was.
// Afterwards ParamFile is open ("rb+") on the new file.
#pragma once
#include <cstdint>
#include <string>

#include "state/settings.h"

// The settings record in memory at offset 0, the track definitions behind
// it. False (errno set, the old file untouched, ParamFileFailure telling
// why) when it could not be written.
bool WriteParameterFile();

// The same with a given settings record image. The version words written
// are always 2 and 2: definitions are written in tenths of a degree.
bool WriteParameterFileWith(const uint8_t record[SETTINGS_RECORD_SIZE]);

// Why the last write failed, for "Cannot save ...: " + the text.
const std::string& ParamFileFailure();

// Set when reading the file's definitions stopped at a record it could not
// read: what follows would be lost by the next write, so that write first
// keeps the file as it is in DVNPARM.BAK beside it (and fails when it
// cannot). Cleared once the copy is made.
extern bool ParamFileHasUnreadRecords;

// DVNPARM.BAK in the directory of ParamFilePath.
std::string ParamBackupPath();
