#include "stores/config/config_reader.h"

#include "foundation/files/ffs_ops.h"
#include "foundation/files/utl_ffs.h"
#include "foundation/xml/sax_parser.h"

void CSysInitReader::Read(const CBasicStr<char>& text) {
    ClearParseState();
    CSaxParser parser;
    parser.m_pHandler = this;
    parser.Parse(text);  // the result is not looked at: stored values stay
}

bool CSysInitReader::Load(const char* path, bool compressed) {
    CBasicStr<char> text(0);
    {
        CUtlFFSFile file(compressed);
        if (file.Open(path, kFfsRead) != 0) {
            return false;
        }
        const int32_t size = file.GetSize();
        if (size <= 0) {
            return false;
        }
        char* buffer = text.GetBuffer(size);
        if (buffer == nullptr || file.Read(size, buffer) <= 0) {
            return false;
        }
        // The terminator takes the place of the file's last byte.
        text.ReleaseBuffer(size - 1);
    }
    Read(text);
    return true;
}
