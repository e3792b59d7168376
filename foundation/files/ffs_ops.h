// The controller file system: controller paths ("/FLASH/ManagerData.mpd")
// mapped onto host files below one base folder, and the file operations on
// them.  Paths are 8-bit texts in the host's code page (UTF-8).
#pragma once

#include <cstdint>
#include <string>

#include "foundation/strings/basic_str.h"

// Result codes of the file layer (0 or a count on success).
inline constexpr int32_t kFfsErrFailed = -1;    // a host read, write or delete failed
inline constexpr int32_t kFfsErrInvalid = -2;   // invalid argument, unknown stream mode
inline constexpr int32_t kFfsErrAccess = -5;    // access refused, or not allowed by the open mode
inline constexpr int32_t kFfsErrExists = -9;    // the target exists
inline constexpr int32_t kFfsErrOther = -14;    // any other host error; no length to be had
inline constexpr int32_t kFfsErrTooMany = -17;  // too many open files
inline constexpr int32_t kFfsErrState = -64;    // not open, bad mode, bad gzip, failed status

// File status record.
inline constexpr uint32_t kFfsAttrDirectory = 0x10;
struct FfsStat_t {
    uint32_t attributes = 0;  // kFfsAttrDirectory for a folder
    int32_t size = 0;         // bytes (saturated at 2^31 - 1)
    int32_t mtime = 0;        // seconds since 1970 (saturated)
};

// Open flags of FfsOpen (and the access part of CUtlFFS::Open).
inline constexpr int32_t kFfsRead = 1;
inline constexpr int32_t kFfsWrite = 2;
inline constexpr int32_t kFfsReadWrite = 3;
inline constexpr int32_t kFfsCreate = 4;  // bits 2-3 equal to 4
inline constexpr int32_t kFfsAppend = 0x10;
inline constexpr int32_t kFfsTruncate = 0x20;

// The base folder of the controller file system (relative to the working
// directory); the start-up sets "DBdata/sflfs".
void FfsSetRoot(const char16_t* root);
const CBasicStr<char16_t>& FfsGetRoot();

// The host path of a controller path: the base followed by the path; with an
// empty base "./sflfs" followed by a path that begins with "/", or
// "./sflfs/" followed by any other.
CBasicStr<char16_t> FfsMapPath(const char* path);
// The same as UTF-8 text, as a run names the file in what it says.
std::string FfsHostName(const char* path);

// Opens the host file; the descriptor or a result code.
[[nodiscard]] int32_t FfsOpen(int32_t flags, const char* path);
// Closes a descriptor of FfsOpen; 0 or kFfsErrFailed.
[[nodiscard]] int32_t FfsClose(int32_t fd);
// Deletes the host file; 0 or kFfsErrFailed.
int32_t FfsUnlink(const char* path);
int32_t FfsFStat(int32_t fd, FfsStat_t* status);
int32_t FfsStat(const char* path, FfsStat_t* status);
int32_t FfsFileLength(int32_t fd);
// Plain: the size.  Compressed (the path with ".gz"): the length field of the
// gzip trailer, so the uncompressed size, without inflating; 0 for an empty
// file, kFfsErrState when the file is shorter than the field.
int32_t FfsGetFileSize(const char* path, bool compressed);
// 1 folder, 0 file, kFfsErrState when the path cannot be examined.
int32_t FfsIsDirectory(const char* path);
// Deletes the path (with ".gz" when compressed); the result is not reported.
void FfsRemove(const char* path, bool compressed);
// Moves source to target; kFfsErrExists when the target exists (both left
// as they were), else 0 or the first failing step's code.
int32_t FfsMove(const char* source, const char* target);

// Restores the backups (".ORG") of interrupted rewrites below the folder.
void FfsRecoverTree(const char* directory);
// The recovery walk from "/", then the file layer's lock.  Each backup that
// replaced its file is noted as input the run left out.
void FfsInit();
// Notes a base folder that FfsInit could not list (missing, or no folder),
// for a run that needs the controller's files.
void FfsNoteMissingRoot();

class CFrmLock;
// The file layer's lock; null before FfsInit.
CFrmLock* FfsGetLock();
