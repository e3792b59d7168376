#include "foundation/xml/sax_attributes.h"

void CSaxAttributes::Add(const CBasicStr<char>& name, const CBasicStr<char>& value) {
    // A tag may carry any number of attributes: once the array is full its
    // room doubles, so a long attribute list costs linear time rather than
    // one copy of the whole list per 32 attributes.
    const int32_t count = m_Values.GetSize();
    const int32_t capacity = m_Values.GetCapacity();
    if (count == capacity && capacity >= 32 && capacity <= INT32_MAX / 2) {
        m_Values.SetSize(capacity * 2);
        m_Values.SetSize(count);
    }
    CSaxValue pair;
    pair.m_Name = name;
    pair.m_Value = value;
    m_Values.Add(pair);
}
