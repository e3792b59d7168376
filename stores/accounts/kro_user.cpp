/*
 * Keeps the state of three kinds of user record and defines how each is laid out in the file. The
 * layouts are templates over the io object, run with the reader to load and with the writer to
 * save, so both directions visit the fields in the same order. The web record puts its own fields
 * first and ends with the base class's shared step. Loading does not reset the object first, so
 * after a false result it can hold a mix of new and old values.
 */
#include "stores/accounts/kro_user.h"

#include "stores/accounts/kro_record_io.h"

namespace {

// The values each preference may take in the accounts file.
struct PrefRange {
    int32_t lo;
    int32_t hi;
};
// Entry i bounds prefs[i], so the order here must follow the stored order. The ranges bind only on
// loading, as the writer ignores them.
constexpr PrefRange kPrefRanges[7] = {
    {-1, 9},  // language
    {0, 2},   // date order
    {0, 1},   // 12-hour clock
    {0, 1},   // temperature unit
    {0, 1},   // decimal comma
    {0, 1},   // CSV separator
    {0, 1},   // seventh value
};

}  // namespace

// ---- CKroUserAbst ----------------------------------------------------------

CKroUserAbst::CKroUserAbst() {
    CKroUserAbst::Reset();
}

CKroUserAbst::CKroUserAbst(int32_t id) {
    CKroUserAbst::Reset();
    id_ = id;
}

void CKroUserAbst::Reset() {
    id_ = -1;
    kind_ = 0;
    name_.Empty();
    login_.Empty();
    auth_state_ = CKroAuthUserState();
    state_ = KroUserPrefState_t();
    permissions_.clear();
    reserved_ = 0;
}

template <class Io>
bool CKroUserAbst::TransferUserRecord(Io& io) {
    if (!io.Byte(state_.valid)) {
        return false;
    }
    for (int i = 0; i < 7; ++i) {
        if (!io.Int(state_.prefs[i], kPrefRanges[i].lo, kPrefRanges[i].hi)) {
            return false;
        }
    }
    return io.Permissions(permissions_);
}

bool CKroUserAbst::Load(CUtlFFSFileExt& file) {
    CKroRecordReader io(file);
    return TransferUserRecord(io);
}

bool CKroUserAbst::Save(CUtlFFSFileExt& file) {
    CKroRecordWriter io(file);
    return TransferUserRecord(io);
}

// ---- CKroUserG -------------------------------------------------------------

CKroUserG::CKroUserG() {
    // The base constructor has run only its own Reset, because overrides are not yet in force
    // there; this call adds further_.
    CKroUserG::Reset();
}

CKroUserG::CKroUserG(int32_t id) {
    CKroUserG::Reset();
    id_ = id;
}

void CKroUserG::Reset() {
    CKroUserAbst::Reset();
    further_ = -1;
}

template <class Io>
bool CKroUserG::Transfer(Io& io) {
    return io.Int(further_) && io.Permissions(permissions_);
}

bool CKroUserG::Load(CUtlFFSFileExt& file) {
    CKroRecordReader io(file);
    return Transfer(io);
}

bool CKroUserG::Save(CUtlFFSFileExt& file) {
    CKroRecordWriter io(file);
    return Transfer(io);
}

// ---- CKroUserWeb -----------------------------------------------------------

CKroUserWeb::CKroUserWeb() {
    CKroUserWeb::Reset();
}

void CKroUserWeb::Reset() {
    CKroUserAbst::Reset();
    further_ = -1;
    // Slots are set to -1 rather than removed, because the array's size limits how many
    // identifiers a load accepts.
    for (int32_t i = 0; i < identifiers_.GetSize(); ++i) {
        identifiers_.SetAt(i, -1);
    }
    password_.SetFromText("");
}

template <class Io, bool kStoredDigest>
bool CKroUserWeb::Transfer(Io& io) {
    if (!io.Int(id_, -1, INT32_MAX) || !io.Int(kind_, {0, 3, 4}) || !io.Text(name_, kNameLength)) {
        return false;
    }
    bool password = false;
    // The branch must be chosen at compile time: the writer has no OptionalDigest, so a plain if
    // would not compile for Save.
    if constexpr (kStoredDigest) {
        password = io.OptionalDigest(password_);
    } else {
        // The reader fills password_ and ignores login_; the writer takes its bytes from login_
        // and ignores password_.
        password = io.Password(password_, login_, kPasswordLength);
    }
    return password && io.Int(further_) && io.Identifiers(identifiers_) && TransferUserRecord(io);
}

bool CKroUserWeb::Load(CUtlFFSFileExt& file) {
    CKroRecordReader io(file);
    return Transfer<CKroRecordReader, false>(io);
}

bool CKroUserWeb::LoadV5(CUtlFFSFileExt& file) {
    CKroRecordReader io(file);
    return Transfer<CKroRecordReader, true>(io);
}

bool CKroUserWeb::Save(CUtlFFSFileExt& file) {
    CKroRecordWriter io(file);
    return Transfer<CKroRecordWriter, false>(io);
}
