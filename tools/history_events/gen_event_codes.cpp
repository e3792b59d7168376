// Writes the page of the history event codes to the file given, from the
// program's own event table.  Built by hand against the program's library:
//   cmake --build build --target tabulon
//   g++ -std=c++20 -I. -Ibuild/generated -o /tmp/gen_event_codes
//       tools/history_events/gen_event_codes.cpp build/libtabulon_{app,managers,points,history}.a
//       build/libtabulon_{stores,foundation,platform,resources}.a -lz -pthread
//   /tmp/gen_event_codes docs/formats/history_event_codes.md
#include <fstream>
#include <iostream>

#include "tools/history_events/event_codes_page.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: gen_event_codes <page.md>\n";
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << event_codes_page::Page();
    out.flush();
    if (!out) {
        std::cerr << "gen_event_codes: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
