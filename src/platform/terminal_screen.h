// The terminal in which the command processor runs: an 80 x 25 xterm kept
// by libvterm, shown on the PC's text screen in the PC's colours and code
// page 437. What is typed on the PC keyboard goes to the program through
// it, in the escape sequences an xterm sends.
#pragma once
#include <cstddef>
#include <cstdint>

namespace pc::terminal {

constexpr int ROWS = 25, COLS = 80;

// Where the terminal's bytes for the program go: typed keys, and its answers
// to the program's questions (the cursor position, the terminal's kind).
using Sink = void (*)(const char* bytes, size_t size);

// A new terminal, cleared, the cursor at the top left. False when libvterm
// cannot make one.
bool Open(Sink sink);
void Close();
bool IsOpen();

// The program's output.
void Write(const char* bytes, size_t size);
void Write(const char* text);

// Puts the terminal's cells and cursor on the text screen; touches the
// display only when something changed.
void Show();

// A BIOS key word, as the keyboard buffer holds it, to the program.
void Type(uint16_t word);

// The PC colour (0-15) for an ANSI colour 0-15: each to the PC colour of
// its name (ANSI 1 red is PC 4), the bright ones to the intense half.
int PcColourOfAnsi(int ansi);
// The nearest of the PC's first count colours to 0xRRGGBB.
int NearestPcColour(uint32_t rgb, int count);

}  // namespace pc::terminal
