/*
 * Reads an item's two stored numbers in order, changing the type only once it has been checked.
 */
#include "foundation/containers/area_pnt_id.h"

#include "foundation/files/utl_ffs_file_ext.h"

bool CMiraCtrlAreaPntID::Load(CUtlFFSFileExt& file) {
    int32_t stored_type = 0;
    if (!file.ReadInt32(&stored_type) || stored_type < 0 || stored_type > kMaxType) {
        return false;
    }
    type = stored_type;
    return file.ReadInt32(&id);
}
