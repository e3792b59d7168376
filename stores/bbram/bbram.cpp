// The process's one RAM image and its mutex.
#include "stores/bbram/bbram.h"

#include "foundation/base/error_report.h"
#include "foundation/framework/frm_lock.h"
#include "foundation/framework/semaphore.h"
#include "platform/host_file.h"
#include "stores/bbram/bbram_image.h"

namespace {

alignas(8) uint8_t g_bytes[bbram::kImageSize];
bbram::BbramImage g_image(g_bytes);
// The image as the process got it, every byte 0: until the first load
// writes it, a load without a file need not clear it (its pages are then
// never touched, so the megabyte costs nothing).
bool g_bytes_untouched = true;

// Made on first use and kept to the end of the process, so the restart
// request can store its word at any time; a lock that cannot be made ends
// the process through fatalError.
CFrmLock& ImageLock() {
    static CFrmLock* const lock = new CFrmLock;
    return *lock;
}

// The image for a call that may write it (under the image's lock).
bbram::BbramImage& ImageToWrite() {
    g_bytes_untouched = false;
    return g_image;
}

}  // namespace

void BbramLoadImage() {
    CUtlSemaphore guard(&ImageLock());
    // A read that does not fill the image leaves it to FinishLoad, which
    // clears it whole; so does a file that changed while it was read.
    bool complete = false;
    const int fd = platform::HostOpenInput(platform::Utf8ToUtf16("BBRAM.dat"));
    if (fd >= 0) {
        g_bytes_untouched = false;
        platform::HostFileStatus opened;
        complete = platform::HostFStat(fd, &opened) &&
                   platform::HostRead(fd, g_bytes, sizeof g_bytes) == int64_t(sizeof g_bytes) &&
                   platform::HostFileUnchanged(fd, opened);
        (void)platform::HostClose(fd);  // a file only read: its close loses nothing
    }
    g_image.FinishLoad(complete, g_bytes_untouched);
    g_bytes_untouched = false;
    SetRestartWordWriter(&BbramWriteRestartWord);
}

int32_t BbramCreate(const char* name, int32_t size) {
    CUtlSemaphore guard(&ImageLock());
    return ImageToWrite().Create(name, size);
}

int32_t BbramFind(const char* name) {
    CUtlSemaphore guard(&ImageLock());
    return g_image.Find(name);
}

void BbramDelete(const char* name) {
    CUtlSemaphore guard(&ImageLock());
    ImageToWrite().Delete(name);
}

int32_t BbramSize(int32_t id) {
    CUtlSemaphore guard(&ImageLock());
    return g_image.Size(id);
}

int32_t BbramWrite(int32_t id, const void* data, int32_t length) {
    CUtlSemaphore guard(&ImageLock());
    return ImageToWrite().Write(id, data, length);
}

int32_t BbramWriteAt(int32_t count, int32_t offset, int32_t id, const void* data) {
    CUtlSemaphore guard(&ImageLock());
    return ImageToWrite().WriteAt(count, offset, id, data);
}

int32_t BbramRead(int32_t count, int32_t id, void* buffer) {
    CUtlSemaphore guard(&ImageLock());
    return g_image.Read(count, id, buffer);
}

int32_t BbramReadAt(int32_t count, int32_t id, int32_t offset, void* buffer) {
    CUtlSemaphore guard(&ImageLock());
    return g_image.ReadAt(count, id, offset, buffer);
}

void BbramStoreValue(int32_t slot, uint64_t value) {
    CUtlSemaphore guard(&ImageLock());
    ImageToWrite().StoreValue(slot, value);
}

uint64_t BbramLoadValue(int32_t slot) {
    CUtlSemaphore guard(&ImageLock());
    return g_image.LoadValue(slot);
}

void BbramWriteRestartWord(uint32_t word) {
    CUtlSemaphore guard(&ImageLock());
    ImageToWrite().StoreRestartWord(word);
}

uint32_t BbramReadRestartWord() {
    CUtlSemaphore guard(&ImageLock());
    return g_image.RestartWord();
}
