// What a run says of a stored point file (ManagerData.mpd, and
// HwsManagerData.mpd on a hot-water system) whose load gave no model: where
// the loader stopped and why, noted as the cause of the end that follows
// (the restart request for a rejected file, the fatal error for a section
// framed wrongly or for the memory), and how a load that read nothing ended.
//
// The loaders say where they stand as they go: the block they read and the
// item of a list block (the block steps of loader_lines.h do so for every
// block), and the kind tag of a point record.  One load is under way at a
// time: the start's thread loads the files in turn.
//
// The places are said in the file's own names and counted as its loader
// lines count them ("point record 3 (XrIn)" for "Pnt Load Err Order[3]"):
//   "the file head", "the Manager block", "the block BlockPnt",
//   "port item N", "device item N", "point record N", "group record N",
//   "sequencer port item N", "area record N", "hot-water group record N".
#pragma once

#include <cstdint>
#include <string>

#include "foundation/files/gzip_format.h"

class CUtlFFS;
class CUtlFFSStream;

// The load of one file, from its start to its end; the end is said by one
// of the calls below (without one, the load counts as read).
class CModelLoad {
public:
    // The controller path without ".gz" ("/FLASH/ManagerData.mpd").
    explicit CModelLoad(const char* path);
    ~CModelLoad();
    CModelLoad(const CModelLoad&) = delete;
    CModelLoad& operator=(const CModelLoad&) = delete;

    // No file of the name: nothing was read.
    void Missing();
    // The file could not be opened: nothing was read.
    void Unopenable(const CUtlFFS& file);
    // The loader refused the file with its code (loader_lines.h), the file
    // read up to where it stopped: the end cause is noted (with the file's
    // CR LF line ends where the next line has one).
    void Rejected(int32_t code, const CUtlFFSStream& file);

private:
    const char* path_;
};

// The places, set by the block steps and the point loader; a list block
// with the most items it may count.
void EnterModelBlock(const char* name_line, uint32_t max_count = UINT32_MAX);
void EnterModelItem(int32_t index);
// A point record's kind tag once it is known (a tag the program knows).
void SetModelItemKind(const char* kind_line);

// A section of the record under way that stops the load (the fatal path of
// the section readers): notes the end cause when a load is under way.
enum class SectionStop { kFrame, kRingCount };
void NoteModelSectionStop(const CUtlFFS& file, const char* name_line, SectionStop stop) noexcept;
// The memory ran out: notes the end cause and gives true when a load is
// under way.  Allocates nothing.
bool NoteModelMemoryStop() noexcept;

// How the last load of the path ended: read (also when it was rejected, or
// never loaded), no file of the name, or a file that could not be opened
// (with its gzip member's fault, kNone when the host could not read it).
enum class ModelLoadEnd { kRead, kMissing, kUnopenable };
struct ModelLoadOutcome {
    ModelLoadEnd end = ModelLoadEnd::kRead;
    gzip_format::GzipFault fault = gzip_format::GzipFault::kNone;
};
ModelLoadOutcome LastModelLoad(const char* path);
