// A scratch controller file system for the configuration reader tests, and
// the XML declaration every document starts with.
#pragma once

#include <string>

#include "foundation/files/files_test_fixture.h"

// A document: the declaration line, the body and a closing line end (the
// loading routine drops a file's last byte).
inline std::string XmlDoc(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + body + "\r\n";
}

using ConfigTest = ScratchFfsTest;
