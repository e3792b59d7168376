/*
 * Keeps track of where a point file load stands and, when the load stops, turns that into one
 * sentence for the run notes. Starting a load clears the shared place record. The block and item
 * steps then overwrite it as reading advances, and the rejection, section and memory notes read it
 * to word the cause. How each path's last load ended is kept apart from this, in a list that
 * outlives the load and is queried afterwards.
 */
#include "points/core/loader/model_load_report.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "foundation/base/run_notes.h"
#include "foundation/files/ffs_ops.h"
#include "foundation/files/utl_ffs.h"
#include "foundation/files/utl_ffs_stream.h"
#include "points/core/loader/loader_lines.h"
#include "points/core/textblock/series_records.h"

namespace {

// How each block of the files is named where the loader stops in it.
struct BlockWords {
    const char* name_line;
    const char* frame;  // the block's own place; null: "the block <name>"
    const char* item;   // the noun of its items; null: a block of no items
    int32_t version;    // a versioned block's version
};

// Names keep their line feed because FindWords compares the whole string. A block without a row
// here still gets a place text, "the block" and its name, but never an item number.
constexpr BlockWords kBlockWords[] = {
    {"All\n", "the file head", nullptr, 2},
    {"Manager\n", "the Manager block", nullptr, 1},
    {"BlockPort\n", nullptr, "port item", 0},
    {"BACnetDev\n", nullptr, "device item", 0},
    {"BlockPnt\n", nullptr, "point record", 0},
    {"BlockGrp\n", nullptr, "group record", 0},
    {"BlockSeqPort\n", nullptr, "sequencer port item", 0},
    {"BlockArea\n", nullptr, "area record", 0},
    {"BlockHws\n", nullptr, "hot-water group record", 0},
};

// Where the load under way stands.
struct Place {
    bool under_way = false;
    std::string file;  // the stored file as the run names it
    // Only the pointer is kept, so the text must stay alive until the next block is entered or the
    // next load starts.
    const char* block = nullptr;
    // UINT32_MAX stands for no limit, which Rejected relies on when it words a refused count.
    uint32_t max_count = UINT32_MAX;
    // -1 while the loader is in the block's own lines rather than in an item.
    int32_t item = -1;
    char kind[kKindLineRoom] = {};
};

Place g_place;

// How the last load of a path ended.
struct Outcome {
    std::string path;
    ModelLoadOutcome outcome;
};

// Adding an entry may move the others, so a pointer from FindOutcome must not be held across a
// SetOutcome for a new path.
std::vector<Outcome>& Outcomes() {
    static std::vector<Outcome> outcomes;
    return outcomes;
}

Outcome* FindOutcome(std::string_view path) {
    for (Outcome& outcome : Outcomes()) {
        if (outcome.path == path) {
            return &outcome;
        }
    }
    return nullptr;
}

void SetOutcome(const char* path, ModelLoadEnd end, gzip_format::GzipFault fault) {
    Outcome* outcome = FindOutcome(path);
    if (outcome == nullptr) {
        outcome = &Outcomes().emplace_back();
        outcome->path = path;
    }
    outcome->outcome.end = end;
    outcome->outcome.fault = fault;
}

const BlockWords* FindWords(const char* name_line) {
    if (name_line == nullptr) {
        return nullptr;
    }
    for (const BlockWords& words : kBlockWords) {
        if (std::strcmp(words.name_line, name_line) == 0) {
            return &words;
        }
    }
    return nullptr;
}

bool InItem(const BlockWords* words) {
    return words != nullptr && words->item != nullptr && g_place.item >= 0;
}

// The place in the text's size bytes (cut to fit).
void WritePlace(char* text, size_t size) {
    // The most exact place wins: item, then fixed block wording, then bare name. With
    // "BlockGrp\n", item 0 gives "group record 0" and item -1 gives "the block BlockGrp".
    const BlockWords* words = FindWords(g_place.block);
    if (InItem(words)) {
        if (g_place.kind[0] != '\0') {
            std::snprintf(text, size, "%s %d (%s)", words->item, static_cast<int>(g_place.item),
                          g_place.kind);
        } else {
            std::snprintf(text, size, "%s %d", words->item, static_cast<int>(g_place.item));
        }
    } else if (words != nullptr && words->frame != nullptr) {
        std::snprintf(text, size, "%s", words->frame);
    } else if (g_place.block != nullptr) {
        const size_t name = std::strcspn(g_place.block, "\n");
        std::snprintf(text, size, "the block %.*s", static_cast<int>(name), g_place.block);
    } else {
        std::snprintf(text, size, "the file");
    }
}

// Notes "<place> <what>" as the end cause.  Allocates nothing.
void NoteStop(const char* what) noexcept {
    char place[96];
    WritePlace(place, sizeof place);
    // Place and reason are at most 95 characters each when they come from 96-byte buffers, so with
    // the space 191 fit here uncut.
    char why[224];
    std::snprintf(why, sizeof why, "%s %s", place, what);
    run_notes::NoteEndCause(g_place.file, why);
}

bool AtEnd(const CUtlFFS& file) {
    return file.GetPosition() >= file.GetSize();
}

// True when the line after the one that stopped the load ends in CR LF: the
// file's lines were turned into CR LF ones (it passed through Windows).
bool NextLineEndsInCrLf(const CUtlFFSStream& stream) {
    const unsigned char* data = nullptr;
    const int32_t n = stream.PeekReadable(&data);
    const void* lf = n > 0 ? std::memchr(data, '\n', static_cast<size_t>(n)) : nullptr;
    // The test against data keeps the [-1] from reading before the buffer when the line feed is
    // its first byte.
    return lf != nullptr && lf != data && static_cast<const unsigned char*>(lf)[-1] == '\r';
}

}  // namespace

// The path is not copied, so the caller's string must outlive this object. The outcome is set to
// read at once, and only Missing or Unopenable changes it; a rejected file therefore stays marked
// as read.
CModelLoad::CModelLoad(const char* path) : path_(path) {
    g_place = Place();
    g_place.under_way = true;
    g_place.file = FfsHostName((std::string(path) + ".gz").c_str());
    SetOutcome(path, ModelLoadEnd::kRead, gzip_format::GzipFault::kNone);
}

// From here on the section and memory notes do nothing, though the old place stays in the record
// until the next load resets it.
CModelLoad::~CModelLoad() {
    g_place.under_way = false;
}

void CModelLoad::Missing() {
    SetOutcome(path_, ModelLoadEnd::kMissing, gzip_format::GzipFault::kNone);
}

void CModelLoad::Unopenable(const CUtlFFS& file) {
    SetOutcome(path_, ModelLoadEnd::kUnopenable, file.GetGzipFault());
}

void CModelLoad::Rejected(int32_t code, const CUtlFFSStream& file) {
    // Must come before the AtEnd test, which an empty file would also pass (0 >= 0) and be noted
    // as ending early.
    if (file.GetSize() == 0) {
        run_notes::NoteEndCause(g_place.file, "the file is empty");
        return;
    }
    if (file.HoldsGzipInside()) {
        // Its content is the gzip file itself, whatever the loader met.
        run_notes::NoteEndCause(g_place.file, "it is a gzip file inside the gzip file");
        return;
    }
    // Checked before the code, since a cut-off file can fail in whichever step meets its end and
    // the code would then mislead.
    if (AtEnd(file)) {
        NoteStop("ends early");
        return;
    }
    const BlockWords* words = FindWords(g_place.block);
    const bool in_item = InItem(words);
    char what[96];
    switch (code) {
        case kLoadVersion:
            std::snprintf(what, sizeof what, "is not of version %d",
                          static_cast<int>(words != nullptr ? words->version : 0));
            break;
        case kLoadRole:
            std::snprintf(what, sizeof what, "belongs to the other unit role");
            break;
        case kLoadItemKind:
            std::snprintf(what, sizeof what, "has a kind line the program does not know");
            break;
        case kLoadUnknownKind:
            std::snprintf(what, sizeof what, "has a kind tag the program does not know");
            break;
        case kLoadFrame:
            // The same code is worded by place: a block "is framed wrongly", while an item is only
            // said to be "refused".
            std::snprintf(what, sizeof what, in_item ? "is refused" : "is framed wrongly");
            break;
        default:
            // Outside an item, in a block with a limit, any remaining code is taken as a bad
            // count. BlockArea passes kLoadArea for that, and its records return the same code, so
            // only the item index tells the two apart.
            if (in_item || g_place.max_count == UINT32_MAX) {
                std::snprintf(what, sizeof what, "is refused");
            } else {
                std::snprintf(what, sizeof what, "counts more than %u items", g_place.max_count);
            }
            break;
    }
    if (NextLineEndsInCrLf(file)) {
        // The longest reason above has 41 characters and this addition 25, so 66 fit in the 96
        // bytes.
        const size_t length = std::strlen(what);
        std::snprintf(what + length, sizeof what - length, " (its lines end in CR LF)");
    }
    NoteStop(what);
}

void EnterModelBlock(const char* name_line, uint32_t max_count) {
    g_place.block = name_line;
    g_place.max_count = max_count;
    // Also clears the kind, so nothing of the previous block's last item shows up in this block's
    // place.
    EnterModelItem(-1);
}

void EnterModelItem(int32_t index) {
    g_place.item = index;
    // Otherwise a stop before the new record's tag is known would name the previous record's kind.
    g_place.kind[0] = '\0';
}

void SetModelItemKind(const char* kind_line) {
    // Stops at the line feed or the end of the string, and cuts a longer tag to leave room for the
    // terminator.
    const size_t length = std::min(std::strcspn(kind_line, "\n"), sizeof g_place.kind - 1);
    std::memcpy(g_place.kind, kind_line, length);
    g_place.kind[length] = '\0';
}

// The place names the record under way and name_line the section inside it, so the note carries
// both. Outside a load it does nothing.
void NoteModelSectionStop(const CUtlFFS& file, const char* name_line, SectionStop stop) noexcept {
    if (!g_place.under_way) {
        return;
    }
    if (AtEnd(file)) {
        NoteStop("ends early");
        return;
    }
    const int name = static_cast<int>(std::strcspn(name_line, "\n"));
    char what[96];
    if (stop == SectionStop::kRingCount) {
        std::snprintf(what, sizeof what, "has its section %.*s with a count other than %d", name,
                      name_line, static_cast<int>(kTrendRingSize));
    } else {
        std::snprintf(what, sizeof what, "has its section %.*s framed wrongly", name, name_line);
    }
    NoteStop(what);
}

bool NoteModelMemoryStop() noexcept {
    if (!g_place.under_way) {
        return false;
    }
    // Stack buffers are used because the heap may have nothing left to give. The fixed words take
    // 34 characters and the place at most 95, so 129 fit in why.
    char place[96];
    WritePlace(place, sizeof place);
    char why[160];
    std::snprintf(why, sizeof why, "the memory ran out while %s was read", place);
    run_notes::NoteEndCause(g_place.file, why);
    return true;
}

// The path must be spelled as it was given to CModelLoad, without ".gz", because entries are
// matched by exact text.
ModelLoadOutcome LastModelLoad(const char* path) {
    const Outcome* outcome = FindOutcome(path);
    return outcome != nullptr ? outcome->outcome : ModelLoadOutcome();
}
