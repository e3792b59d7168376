#include "foundation/base/run_notes.h"

#include <mutex>

namespace run_notes {
namespace {

struct Notes {
    std::mutex lock;
    std::string cause;
    std::vector<std::string> left_out;
};

Notes& TheNotes() {
    static Notes notes;
    return notes;
}

}  // namespace

void NoteCause(std::string_view line) {
    Notes& notes = TheNotes();
    const std::lock_guard<std::mutex> hold(notes.lock);
    if (notes.cause.empty()) {
        notes.cause.assign(line);
    }
}

void NoteLeftOut(std::string_view line) {
    Notes& notes = TheNotes();
    const std::lock_guard<std::mutex> hold(notes.lock);
    notes.left_out.emplace_back(line);
}

std::string Cause() {
    Notes& notes = TheNotes();
    const std::lock_guard<std::mutex> hold(notes.lock);
    return notes.cause;
}

std::vector<std::string> LeftOut() {
    Notes& notes = TheNotes();
    const std::lock_guard<std::mutex> hold(notes.lock);
    return notes.left_out;
}

void Clear() {
    Notes& notes = TheNotes();
    const std::lock_guard<std::mutex> hold(notes.lock);
    notes.cause.clear();
    notes.left_out.clear();
}

}  // namespace run_notes
