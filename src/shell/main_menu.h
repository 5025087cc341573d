// The main menu and its message line.
#pragma once
#include <string>

// The main menu's loop; returns at quit.
void MainMenu();

// The main menu's descriptor in the colours in force (benchmarks, tests).
struct MenuDescriptor;
MenuDescriptor* MainMenuDescriptor();

// The main menu's message line (81 characters with the NUL).
extern char MainMenuMessage[81];
void SetMainMenuMessage(const std::string& text);
