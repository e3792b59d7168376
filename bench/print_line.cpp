// The floor of starting a process here: a C++ program that only prints a
// line.  The small-runs benchmark sets the whole program beside it.
#include <cstdio>

int main() {
    std::puts("hello");
    return 0;
}
