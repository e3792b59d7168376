// The controller's display task: it keeps the display settings (screen
// saver, luminance, buzzer, touch sound and calibration), takes the
// display commands posted to it and sounds the buzzer.  The program never
// makes or starts it; the calls that would reach the display hardware are
// virtual and have no body.
#pragma once

#include <cstdint>
#include <memory>

#include "app/gui/gui_evt.h"
#include "foundation/containers/obj_array.h"
#include "foundation/framework/abst_task.h"

class CGUITask : public CFrmAbstTask {
public:
    // A command message: 13 32-bit values, the first the command.
    static constexpr uint32_t kCmdValues = 13;
    static constexpr uint32_t kCmdSize = kCmdValues * 4;
    static constexpr uint32_t kCalibSize = 48;

    enum Command : int32_t {
        kCmdNop = 0,
        kCmdScreenSaver = 1,
        kCmdTaskValue = 2,
        kCmdBuzzer = 3,
        kCmdBacklight = 4,
        kCmdSettings = 5,
        kCmdLuminance = 6,
        kCmdBuzzerVolume = 7,
        kCmdTouchVolume = 8,
        kCmdSound = 9,
        kCmdTouchSound = 10,
        kCmdTouchCalib = 11,
        kCmdScreenSaverSettings = 12,
    };

    // Display states: bit 1 set means the backlight is off.
    static constexpr int32_t kBacklightOff = 2;
    // The buzzer sounds in steps of 50 x 10 ms.
    static constexpr int32_t kBuzzerStep = 50;

    explicit CGUITask(const FrmTaskParam_t& param);

    // Makes the task on the parameters given, keeps it as the process-wide
    // display task and runs it on the calling thread; once its loop ends it
    // is destroyed and forgotten.
    static void start(const FrmTaskParam_t& param);
    // The same for a task already made on the calling thread.
    static void start(std::unique_ptr<CGUITask> task);
    // The process-wide display task; fatalError when none was made.
    static CGUITask* getObj();

    // Process-wide display settings.
    static int32_t GetTouchVolume();
    static void GetTouchCalib(uint8_t out[kCalibSize]);

    bool IsScreenSaver() const { return screen_saver_; }
    int32_t GetDisplayState() const { return display_state_; }
    int32_t GetScreenSaverType() const { return screen_saver_type_; }
    int32_t GetScreenSaverWait() const { return screen_saver_wait_; }
    int32_t GetErrorBacklight() const { return error_backlight_; }
    int32_t GetLuminance() const { return luminance_; }
    int32_t GetBuzzerVolume() const { return buzzer_volume_; }
    int32_t GetBuzzerDuration() const { return buzzer_duration_; }
    int32_t GetBuzzerTimerId() const { return buzzer_timer_id_; }
    int32_t GetBuzzerRemain() const { return buzzer_remain_; }
    int32_t GetCycTimerId() const { return cyc_timer_id_; }
    CUtlObjArray<_GUIEvt_>& GetEvents() { return events_; }

protected:
    void onStart() override;
    void onMsg(const void* data, uint32_t length) override;
    void onTimer(int32_t id) override;

    // The display hardware: no body in this build.
    virtual bool SetBacklight(bool /*on*/) { return true; }
    virtual void ApplyLuminance(int32_t /*level*/) {}
    virtual void Sound(int32_t /*milliseconds*/) {}
    virtual void Buzz() {}
    virtual void TouchSound() {}
    // The receivers of the screen-saver event and of the other task's value:
    // empty.
    virtual void OnGUIEvent(const _GUIEvt_& /*event*/) {}
    virtual void OnTaskValue(CFrmAbstTask* /*task*/) {}

private:
    void Backlight(bool on);

    bool screen_saver_ = false;
    int32_t cyc_timer_id_ = 0;
    int32_t buzzer_timer_id_ = 0;
    int32_t buzzer_remain_ = 0;  // in 10 ms; negative: without end
    int32_t display_state_ = 2;
    int32_t screen_saver_type_ = 0;
    int32_t screen_saver_wait_ = 0;
    int32_t error_backlight_ = 0;
    int32_t luminance_ = 0;
    int32_t buzzer_volume_ = 0;
    int32_t buzzer_duration_ = 0;
    CUtlObjArray<_GUIEvt_> events_;
};

// Post the commands 0, 1 and 2 to the display task (fatalError when it was
// not made); the result of the post.
int32_t ReqGUINop();
int32_t ReqGUIScreenSaver();
int32_t ReqGUITaskValue();
