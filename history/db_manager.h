// The controller's database access objects.  The history manager makes the
// one database manager the first time it stores a record; nothing in this
// system reads it, and its accessor does nothing.
#pragma once

#include "foundation/framework/abst_object.h"

class CDBAbstAccessor : public CFrmAbstObject {
public:
    ~CDBAbstAccessor() override = default;
    virtual void Open() {}
    virtual void Close() {}
};

class CDBWatlyAccessor : public CDBAbstAccessor {};

class CDBManager : public CFrmAbstObject {
public:
    // The one database manager, made on the first call; null when it cannot
    // be made.
    static CDBManager* Ensure();
    // The database manager made so far, or null.
    static CDBManager* Get();

private:
    CDBWatlyAccessor m_WatlyAccessor;
};
