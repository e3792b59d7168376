// The network port items of "BlockPort" in ManagerData.mpd: ":S", the tag
// ("Port", "Port-P" or "Port-R"), version 0, the "Port" section with the
// port's identity, and ":" with the tag.  The block loader reads ":S" and
// the tag and hands the rest to the loader of the tag's form, one of the
// kind registry's port kinds (points/core/loader/item_kinds.h).
#pragma once

#include <cstdint>

class CMdlAbst;
class CUtlFFSStream;

// Each makes a port of its form and reads the item's lines after its tag;
// the port is handed back on success (0).  On failure the port is deleted
// and the result is the block's code 7.  An allocation failure ends the
// process through fatalError.
int32_t LoadXrPortLocalItem(CUtlFFSStream& stream, CMdlAbst** port);
int32_t LoadXrPortProxyItem(CUtlFFSStream& stream, CMdlAbst** port);
int32_t LoadXrPortRemoteItem(CUtlFFSStream& stream, CMdlAbst** port);
