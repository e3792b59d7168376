// Feeds arbitrary bytes to the XML reader.  The handler reads every byte of
// every range it is given and every attribute, so a range or name that
// leaves its buffer shows up under the address sanitizer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "foundation/xml/sax_attributes.h"
#include "foundation/xml/sax_handler.h"
#include "foundation/xml/sax_parser.h"
#include "foundation/xml/sax_trim.h"

namespace {

// Checks what the parser promises its handler and aborts on a breach, which the fuzzer reports as
// a crash. Depth and error counts belong to one handler, so one handler serves one parse.
class TouchingHandler : public CSaxHandler {
public:
    void Characters(const CBasicStr<char>& text, int32_t start, int32_t length) override {
        Touch(text, start, length);
        // The range is read once as given and again after trimming, so a trim that moved it
        // outside the text would also be caught. Shorter ranges skip the trim, which needs two
        // bytes.
        if (length >= 2) {
            SaxTrimLineEnds(text, &start, &length);
            Touch(text, start, length);
        }
    }
    void Comment(const CBasicStr<char>& text, int32_t start, int32_t length) override {
        Touch(text, start, length);
    }
    void StartElement(const CBasicStr<char>& name, CSaxAttributes* attributes) override {
        ++depth_;
        // depth_ already counts this element, so an element at exactly kMaxDepth passes and the
        // next level aborts. An empty name is a breach too.
        if (name.GetLength() <= 0 || name.GetLength() > CSaxParser::kMaxNameLength ||
            depth_ > CSaxParser::kMaxDepth) {
            std::abort();
        }
        Touch(name, 0, name.GetLength());
        if (attributes != nullptr) {
            for (int32_t i = 0; i < attributes->GetSize(); ++i) {
                const CSaxAttributes::CSaxValue& v = attributes->GetAt(i);
                Touch(v.m_Name, 0, v.m_Name.GetLength());
                Touch(v.m_Value, 0, v.m_Value.GetLength());
            }
        }
    }
    void EndElement(const CBasicStr<char>& name) override {
        --depth_;
        Touch(name, 0, name.GetLength());
    }
    void Error(const char* message) override {
        // A parse may report one error at most, and it must carry a message.
        if (++errors_ > 1 || message == nullptr) {
            std::abort();
        }
    }

    unsigned sum = 0;

private:
    void Touch(const CBasicStr<char>& text, int32_t start, int32_t length) {
        if (start < 0 || length < 0 || start + length > text.GetLength()) {
            std::abort();
        }
        const char* bytes = text.GetString();
        for (int32_t i = 0; i < length; ++i) {
            // Summing gives each byte read a use; the total itself is not checked.
            sum += static_cast<unsigned char>(bytes[start + i]);
        }
    }

    int depth_ = 0;
    int errors_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Inputs of exactly 1 MiB still run; the cap also keeps the size within int32_t for the cast
    // below.
    if (size > 1 << 20) {
        return 0;
    }
    CBasicStr<char> text(0);
    text.Append(reinterpret_cast<const char*>(data), static_cast<int32_t>(size));
    TouchingHandler handler;
    CSaxParser parser;
    parser.m_pHandler = &handler;
    parser.Parse(text);
    return 0;
}
