// The list parts of the screen model: a cell (a text, three numbers and a
// flag), a row's identity, and a row made of its identity and its cells.
#pragma once

#include <cstdint>

#include "foundation/base/root_object.h"
#include "foundation/containers/obj_array.h"
#include "foundation/strings/basic_str.h"

class CPlumeGUIListCell : public CFrmRootObject {
public:
    CBasicStr<char16_t> m_Text;
    int32_t m_nValue[3] = {-1, -1, -1};
    int32_t m_nFlag = 0;
};

class CPlumeGUIListRowID : public CFrmRootObject {
public:
    int32_t m_nId = -1;
};

class CPlumeGUIListRow : public CFrmRootObject {
public:
    CPlumeGUIListRowID m_ID;
    CUtlObjArray<CPlumeGUIListCell> m_Cells;
};

// Made at the static start and kept to the exit, never read.
extern CPlumeGUIListCell g_PlumeGUIListCell;
extern CPlumeGUIListRowID g_PlumeGUIListRowID;
extern CPlumeGUIListRow g_PlumeGUIListRow;
