// The list parts of the screen model: a cell (a text, three numbers and a
// flag), a row's identity, and a row made of its identity and its cells.
#pragma once

#include <cstdint>

#include "foundation/base/root_object.h"
#include "foundation/containers/obj_array.h"
#include "foundation/strings/basic_str.h"

class CPlumeGUIListCell : public CFrmRootObject {
public:
    CBasicStr<char16_t> text_;
    int32_t values_[3] = {-1, -1, -1};
    int32_t flag_ = 0;
};

class CPlumeGUIListRowID : public CFrmRootObject {
public:
    int32_t id_ = -1;
};

class CPlumeGUIListRow : public CFrmRootObject {
public:
    CPlumeGUIListRowID id_;
    CUtlObjArray<CPlumeGUIListCell> cells_;
};

// Made at the static start and kept to the exit, never read.
extern CPlumeGUIListCell g_PlumeGUIListCell;
extern CPlumeGUIListRowID g_PlumeGUIListRowID;
extern CPlumeGUIListRow g_PlumeGUIListRow;
