// The definitions of the parameter file: read at start-up, reloaded and
// saved from the Track Definition Menu.
#pragma once
#include <string>

// Start-up: when the parameter file holds definitions behind its settings
// record, reads them, converted by the file's own version words. False
// when records were left that could not be read (a foreign or cut record
// and what follows it): ParamFileHasUnreadRecords is then set.
bool ReadStartupTrackDefinitions();

// Reads the parameter file's definitions again; a read error, a foreign
// record or one cut short is shown on screen line 2 until a key is pressed,
// and sets ParamFileHasUnreadRecords. Nothing happens without a parameter
// file.
void ReloadTrackDefinitions();

// Writes the definitions into the parameter file behind its stored settings
// record (the version words become 2 and 2) while a small box says
// "Writing track..."; creates the file with the settings record in memory
// when there is none. Clears DefinitionsChanged. False when nothing was
// written (errno tells why when the write failed).
bool SaveTrackDefinitions();

// What the last read of the parameter file's definitions dropped
// (ZeroSizeKeysDropped), as a message line: "Key F dropped from
// DVNPARM.PRM (a length of 0.00): not a track piece."; empty when nothing.
std::string DroppedKeysMessage();
