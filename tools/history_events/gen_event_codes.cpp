// Writes the page of the history event codes to the file given, from the
// program's own event table, and with a built program also the page of the
// texts its values make, from the program's own files.  Built by hand
// against the program's library:
//   cmake --build build --target tabulon
//   g++ -std=c++20 -I. -Ibuild/generated -o /tmp/gen_event_codes
//       tools/history_events/gen_event_codes.cpp build/libtabulon_{app,managers,points,history}.a
//       build/libtabulon_{stores,foundation,platform,resources}.a -lz -pthread
//   /tmp/gen_event_codes docs/formats/history_event_codes.md
//       docs/formats/history_event_texts.md build/tabulon
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/history_events/event_codes_page.h"
#include "tools/history_events/event_texts_page.h"

namespace {

bool WritePage(const char* path, const std::string& page) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << page;
    out.flush();
    if (!out) {
        std::cerr << "gen_event_codes: cannot write " << path << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::cerr << "usage: gen_event_codes <codes.md> [<texts.md> <tabulon>]\n";
        return 2;
    }
    if (!WritePage(argv[1], event_codes_page::Page())) {
        return 1;
    }
    if (argc == 4) {
        const std::filesystem::path scratch =
            std::filesystem::temp_directory_path() / "gen_event_codes.site";
        const std::string program = std::filesystem::absolute(argv[3]).string();
        if (!WritePage(argv[2], event_texts_page::Page(program, scratch))) {
            return 1;
        }
    }
    return 0;
}
