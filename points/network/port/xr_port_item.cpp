#include "points/network/port/xr_port_item.h"

#include <cstring>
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

template <class Form>
CXrPort* Make() {
    return new (std::nothrow) Form();
}

constexpr XrPortForm kForms[] = {
    {"Port\n", ":Port\n", "Illegal Data Version of XrPortLocal\n", true, Make<CXrPortLocal>},
    {"Port-P\n", ":Port-P\n", "Illegal Data Version of XrPortProxy\n", true, Make<CXrPortProxy>},
    {"Port-R\n", ":Port-R\n", "Illegal Data Version of XrPortRemote\n", false, Make<CXrPortRemote>},
};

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
    port.SetIdent(ident);
    if (ExpectLine(stream, form.end_line) == 0) {
        platform::WriteStdout("Illegal End Name of Port\n");
        return false;
    }
    if (auto* proxy = dynamic_cast<CXrPortProxy*>(&port)) {
        proxy->SetLinkFlag(0);
    }
    return true;
}

}  // namespace

const XrPortForm* FindXrPortForm(const char* kind_line) {
    for (const XrPortForm& form : kForms) {
        if (std::strcmp(kind_line, form.tag_line) == 0) {
            return &form;
        }
    }
    return nullptr;
}

int32_t LoadXrPortItem(CUtlFFSStream& stream, const XrPortForm& form, CXrPort** port) {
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
