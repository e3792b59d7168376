// The controller's tasks that points post to, reached through one
// replaceable registry.  This system starts no controller task: the
// program's registry is empty, so every channel is absent.  Tests install a
// registry that has the channels and keeps what is posted
// (captured_channels_test_support.h).
//
// What an absent task means depends on the path:
// - a post made while a point registers is skipped, and the point still
//   loads (PostAtRegistration);
// - a command path looks its task up first and ends the process through
//   fatalError when there is none, before anything is posted
//   (PostCommand).
#pragma once

#include <cstdint>

// The network port drivers are not here: they are reached through the port
// model's own driver table.
enum class TaskChannel : int32_t {
    kOperation,         // the operation task: operation requests (PntOpReq_t)
    kProxyRequest,      // the proxy request task and the receive buffer of the
                        // framework's proxy task: proxy messages to a sub unit
    kDigitalInput,      // the digital-input driver: contacts of the Remote inputs
    kAnalogIo,          // the controller's analog I/O task: raw counts of the outputs
    kErrorReport,       // the error-report task
    kAnalogInput,       // the analog-input task: analog input registration
    kOuterControl,      // the outdoor unit's control messages
    kLighting,          // the lighting task: lighting commands
    kBaNet,             // the building-automation network task: malfunction reports (XML)
    kShowcaseEvents,    // the showcase event store
    kOuterUnitCommand,  // the outdoor unit's unit commands
    kComputed,          // the computed-point task
};

class CTaskChannelRegistry {
public:
    virtual ~CTaskChannelRegistry() = default;
    // Whether the task behind the channel exists.
    virtual bool HasTask(TaskChannel channel) = 0;
    // Hands a message to the task; the task copies it.  `unit` is the sub
    // unit a proxy message goes to (the framework files it behind the
    // receive header {3, unit, 0}), 0 for the other channels.
    virtual void Post(TaskChannel channel, int32_t unit, const void* data, int32_t size) = 0;
};

// Null puts the program's empty registry back.
void SetTaskChannels(CTaskChannelRegistry* registry);
CTaskChannelRegistry& TaskChannels();

// Posts when the task exists, else skips the post; true when posted.
bool PostAtRegistration(TaskChannel channel, const void* data, int32_t size);
// Ends the process through fatalError when the channel has no task.
void RequireTask(TaskChannel channel);
// RequireTask, then the post.
void PostCommand(TaskChannel channel, int32_t unit, const void* data, int32_t size);
