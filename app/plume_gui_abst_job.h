// The base of the two CSV export objects: a cancel flag and a progress of
// 0..100, both under the object's own lock.
#pragma once

#include <cstdint>

#include "foundation/framework/abst_object.h"

class CPlumeGUIAbstJob : public CFrmAbstObject {
public:
    CPlumeGUIAbstJob() { Reset(); }
    ~CPlumeGUIAbstJob() override { Reset(); }

    // The export itself; its own result code.
    virtual int32_t Run() = 0;

    // Cancel flag false and progress 0.
    void Reset();
    bool IsCancelled();
    // Asks the running export to stop at its next check.
    void Cancel();
    int32_t GetProgress();
    // Stores the progress limited to 0..100.
    void SetProgress(int32_t progress);

private:
    bool cancel_ = false;
    int32_t progress_ = 0;
};
