// The building-automation network task as the points meet it: the one
// request through which every malfunction report leaves a point.  This
// system starts no such task, so a report ends here with a diagnostic line;
// tests install task channels that keep the posted reports.
#pragma once

#include <cstdint>

class CNcXmlBuf;

// The message posted to the task: kind 3 (send a malfunction report) and
// the report's own copy, which the task takes over and frees.
struct BaNetMsg_t {
    int32_t kind = 0;
    CNcXmlBuf* xml = nullptr;
};
inline constexpr int32_t kBaNetSendErr = 3;

class CBANetTask {
public:
    // Hands a copy of the report to the task.  Without the task it prints
    // "No object CBANetTask::ReqSendErr" and keeps nothing.
    static void ReqSendErr(const CNcXmlBuf& buffer);
};
