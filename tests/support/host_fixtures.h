// Host set-ups a few tests need: a full medium and a pipe in a file's place,
// and a thread's processor time.
// A host that cannot make one says so (false); the tests that need it are
// then on that host's list of tests left out.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Limits the size of every file the process writes to `bytes`, so that a
// write past it fails as on a full medium (the limit's signal is ignored).
bool LimitFileSizes(int64_t bytes);
// Lifts the limit again.
void LiftFileSizeLimit();

// Makes a named pipe (FIFO) at the path.
bool MakeNamedPipe(const std::string& path);

// Makes a symbolic link at `link` that leads to `target` (a folder when
// `folder` is set); false where the host, or the process's rights, cannot.
bool MakeSymbolicLink(const std::filesystem::path& target, const std::filesystem::path& link,
                      bool folder);

// Gives the file to a user other than the current one; false where the host
// has no owners to change or the process may not change them (on POSIX only
// root may).
bool GiveToAnotherUser(const std::filesystem::path& path);

// Sets the file's modification time to `modified_ticks`, in the steps of
// HostFileStatus::modified_ticks, as a writer that puts the old time back
// does (to the host's finest step, which the standard library's own call
// does not keep on every host).
bool SetModifiedTicks(const std::filesystem::path& file, int64_t modified_ticks);

// The exit status a parent sees for a process that ended with the status:
// its low 8 bits on POSIX (259 reads as 3), the whole of it on Windows.
int StatusSeenByParent(int status);

// The processor time the calling thread has used so far (in user and in
// system mode), in seconds: the thread's work, however long the machine kept
// it waiting for a processor.
double ThreadCpuSeconds();

// Sets the host's own time-zone variable (TZ) as a user's shell would, for
// the run-time library to take up.
void SetHostZoneVariable(const char* zone);

// Inputs of every kind that is no regular file, as the host has them: made
// in the folder (pipes, sockets, links) or named (devices).  They stay until
// the object goes.
class OtherKindInputs {
public:
    struct Case {
        std::string name;  // below the folder, or, when in_folder is false, as it stands
        bool in_folder;
        bool file;         // opened as a regular file
        bool with_folder;  // opened when a folder is taken as well
    };
    // In a folder that already holds the file "plain" and the folder "folder".
    explicit OtherKindInputs(const std::filesystem::path& folder);
    ~OtherKindInputs();
    OtherKindInputs(const OtherKindInputs&) = delete;
    OtherKindInputs& operator=(const OtherKindInputs&) = delete;

    bool made() const { return made_; }
    const std::vector<Case>& cases() const { return cases_; }

private:
    bool made_ = false;
    int socket_ = -1;
    std::vector<Case> cases_;
};
