// The attributes of one start tag, in document order.  The reader makes one
// list per start tag that has an attribute part and destroys it as soon as
// the handler's StartElement returns; a handler that needs a value copies it.
#pragma once

#include <cstdint>

#include "foundation/base/root_object.h"
#include "foundation/containers/obj_array.h"
#include "foundation/strings/basic_str.h"

class CSaxAttributes : public CFrmRootObject {
public:
    // One attribute: its name and its value, each a text of its own.
    class CSaxValue : public CFrmRootObject {
    public:
        CSaxValue() : m_Name(32), m_Value(32) {}
        CSaxValue(const CSaxValue& other) = default;
        CSaxValue& operator=(const CSaxValue& other) = default;

        CBasicStr<char> m_Name;
        CBasicStr<char> m_Value;
    };

    int32_t GetSize() const { return m_Values.GetSize(); }
    // Attribute i; a bad index ends the process (the array's fatal report).
    const CSaxValue& GetAt(int32_t i) const { return m_Values.GetAt(i); }

    // Appends a copy of the pair.
    void Add(const CBasicStr<char>& name, const CBasicStr<char>& value);

private:
    CUtlObjArray<CSaxValue> m_Values;
};
