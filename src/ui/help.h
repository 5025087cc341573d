// Help panels by topic name ("Main", ...).
#pragma once

void ShowHelp(const char* topic);
