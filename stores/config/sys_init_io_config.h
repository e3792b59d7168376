// The I/O configuration: a receiver with no values and no file of its own.
#pragma once

#include "foundation/xml/sax_handler.h"

class CSysInitIoConfig final : public CSaxHandler {
public:
    ~CSysInitIoConfig() override = default;
};
