#include "state/program_state.h"

std::FILE* ParamFile = nullptr;
std::string ParamFilePath;
std::string PrinterListPath;
std::FILE* PrinterStream = nullptr;
int MaxColour = 15;
int LabelFont = 2;
int GraphicsAreaWidth = 576;
int GraphicsAreaHeight = 288;
