#include "shell/main_menu_message.h"

#include <cstring>

char MainMenuMessage[81];

void SetMainMenuMessage(const std::string& text) {
    std::strncpy(MainMenuMessage, text.c_str(), sizeof MainMenuMessage - 1);
    MainMenuMessage[sizeof MainMenuMessage - 1] = '\0';
}
