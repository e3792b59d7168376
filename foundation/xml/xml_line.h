// The line formatter under every XML element writer: one formatted line is
// appended to the buffer.  Lines are formatted in a 128-byte line buffer; a
// longer line is formatted again into a block of its own size, so it is
// written whole.
#pragma once

class CNcXmlBuf;

void AppendXmlLine(CNcXmlBuf& buffer, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
