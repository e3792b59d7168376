// A floor of the small history run: a C++ program that prints a line and
// writes a file of the run's size (642 bytes) through the program's own
// all-or-nothing file, pushed to the medium and renamed over the file of the
// round before, as the run's own output is.  The small-runs benchmark prints
// it beside the program that only prints a line.
#include <cstdio>
#include <string>

#include "platform/atomic_file.h"

int main() {
    std::puts("hello");
    const std::string bytes(642, 'x');
    platform::AtomicFile file;
    return file.Open("out.csv") && file.Write(bytes.data(), bytes.size()) && file.Commit() ? 0 : 1;
}
