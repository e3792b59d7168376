/*
 * Reads one network port item through a single path that the three forms share. Each public loader
 * passes its form's texts and factory to LoadItem, which makes the port, has ReadItem fill it and
 * hands it over once every line was accepted. The version, the identity section and the end line
 * must be read in that order, since each read moves the stream on.
 */
#include "points/network/port/xr_port_item.h"

#include <memory>
#include <new>

#include "foundation/base/error_report.h"
#include "foundation/framework/semaphore.h"
#include "platform/stdout.h"
#include "points/core/textblock/block_lines.h"
#include "points/core/textblock/holder_sections.h"
#include "points/network/port/xr_port.h"

namespace {

constexpr int32_t kPortItemFailed = 7;

struct XrPortForm {
    const char* end_line;       // ":Port\n"
    const char* version_error;  // the line printed for a version other than 0
    CXrPort* (*make)();         // a new port of the form, null when none can be had
};

template <class Form>
CXrPort* Make() {
    // With nothrow a failed allocation gives null, which LoadItem answers with fatalError rather
    // than an exception.
    return new (std::nothrow) Form();
}

constexpr XrPortForm kLocal{":Port\n", "Illegal Data Version of XrPortLocal\n", Make<CXrPortLocal>};
constexpr XrPortForm kProxy{":Port-P\n", "Illegal Data Version of XrPortProxy\n",
                            Make<CXrPortProxy>};
constexpr XrPortForm kRemote{":Port-R\n", "Illegal Data Version of XrPortRemote\n",
                             Make<CXrPortRemote>};

// The item's lines after its tag, under the port's lock.
bool ReadItem(CUtlFFSStream& stream, const XrPortForm& form, CXrPort& port) {
    CUtlSemaphore guard(&port);
    if (ReadInt(stream) != 0) {
        platform::WriteStdout(form.version_error);
        return false;
    }
    XrPortIdent_t ident;
    if (LoadPortBlock(stream, ident) == 0) {
        return false;
    }
    // The identity is stored before the end line is checked; if that line is wrong, LoadItem
    // deletes the port, so a half-read one never reaches the caller.
    port.SetIdent(ident);
    if (ExpectLine(stream, form.end_line) == 0) {
        platform::WriteStdout("Illegal End Name of Port\n");
        return false;
    }
    // A freshly loaded proxy starts with its link flag at 0; the other forms are left alone.
    if (auto* proxy = dynamic_cast<CXrPortProxy*>(&port)) {
        proxy->SetLinkFlag(0);
    }
    return true;
}

int32_t LoadItem(CUtlFFSStream& stream, const XrPortForm& form, CMdlAbst** port) {
    // Owns the port until the release below, so a failed read deletes it and leaves the caller's
    // pointer untouched.
    std::unique_ptr<CXrPort> made(form.make());
    if (made == nullptr) {
        fatalError();
    }
    if (!ReadItem(stream, form, *made)) {
        return kPortItemFailed;
    }
    *port = made.release();
    return 0;
}

}  // namespace

int32_t LoadXrPortLocalItem(CUtlFFSStream& stream, CMdlAbst** port) {
    return LoadItem(stream, kLocal, port);
}

int32_t LoadXrPortProxyItem(CUtlFFSStream& stream, CMdlAbst** port) {
    return LoadItem(stream, kProxy, port);
}

int32_t LoadXrPortRemoteItem(CUtlFFSStream& stream, CMdlAbst** port) {
    return LoadItem(stream, kRemote, port);
}
