// The main menu.
#pragma once

// The main menu's loop; returns at quit.
void MainMenu();

// The main menu's descriptor in the colours in force (benchmarks, tests).
struct MenuDescriptor;
MenuDescriptor* MainMenuDescriptor();
