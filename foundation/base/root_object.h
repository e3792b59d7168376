// Root of nearly every class of the controller model: no data, a virtual
// destructor only.
#pragma once

class CFrmRootObject {
public:
    virtual ~CFrmRootObject() = default;
};
