// The program each folder's library is linked into, whole and with only the
// folders below it (see CMakeLists.txt): it links only when the folder calls
// nothing above it. It is never run.
int main() { return 0; }
