#include "shell/dos_print.h"

#include "platform/conio.h"

void DosPrint(const std::string& text) {
    for (char c : text) {
        if (c == '\n') pc::conio::putch('\r');
        pc::conio::putch(static_cast<unsigned char>(c));
    }
}
