// Test helpers for running tasks: a registry and a watchdog timer manager
// installed for a test's scope, a record of what a task did that a test
// waits on, and a task run on a thread of its own.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/framework/abst_task.h"
#include "foundation/framework/task_registry.h"
#include "foundation/framework/watch_dog.h"
#include "foundation/time/utl_time.h"

// Installs a fresh registry and watchdog timer manager; removes them at
// the end.
class TaskFrameworkScope {
public:
    TaskFrameworkScope() {
        FrmTaskRegistry_t::install(&registry);
        CFrmTimerManager::install(&watchdogs);
    }
    ~TaskFrameworkScope() {
        CFrmTimerManager::install(nullptr);
        FrmTaskRegistry_t::install(nullptr);
    }
    TaskFrameworkScope(const TaskFrameworkScope&) = delete;
    TaskFrameworkScope& operator=(const TaskFrameworkScope&) = delete;

    FrmTaskRegistry_t registry;
    CFrmTimerManager watchdogs;
};

// Lines a task records from its thread, waited for by the test.
class TaskProbe {
public:
    void Record(const std::string& line) {
        {
            std::lock_guard<std::mutex> guard(mutex_);
            lines_.push_back(line);
        }
        changed_.notify_all();
    }
    // Waits until at least n lines are recorded (false after 10 seconds).
    bool WaitFor(size_t n) {
        std::unique_lock<std::mutex> guard(mutex_);
        return changed_.wait_for(guard, std::chrono::seconds(10),
                                 [&] { return lines_.size() >= n; });
    }
    // Waits until the line has been recorded.
    bool WaitForLine(const std::string& line) {
        std::unique_lock<std::mutex> guard(mutex_);
        return changed_.wait_for(guard, std::chrono::seconds(10), [&] {
            for (const std::string& l : lines_) {
                if (l == line) {
                    return true;
                }
            }
            return false;
        });
    }
    std::vector<std::string> Lines() {
        std::lock_guard<std::mutex> guard(mutex_);
        return lines_;
    }
    size_t Count() {
        std::lock_guard<std::mutex> guard(mutex_);
        return lines_.size();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> lines_;
};

// A gate a callback waits at until the test opens it.
class TaskGate {
public:
    void Open() {
        {
            std::lock_guard<std::mutex> guard(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }
    void Pass() {
        std::unique_lock<std::mutex> guard(mutex_);
        changed_.wait(guard, [&] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
};

inline FrmTaskParam_t TaskParam(const char* name, int32_t queue_limit = 0, int32_t watchdog_sec = 0,
                                bool error_report = false) {
    FrmTaskParam_t param{};
    std::snprintf(param.name, sizeof param.name, "%s", name);
    param.queue_limit = queue_limit;
    param.error_report = error_report;
    param.watchdog_sec = watchdog_sec;
    return param;
}

// Makes a task of type T on a thread of its own and runs it there; Stop
// ends the loop and waits for the thread.  The task is destroyed with the
// runner, after its thread has ended.
template <class T>
class TaskRunner {
public:
    template <class... Args>
    explicit TaskRunner(Args&&... args) {
        thread_ = std::thread([&, this] {
            auto task = std::make_unique<T>(std::forward<Args>(args)...);
            T* running = task.get();
            {
                std::lock_guard<std::mutex> guard(mutex_);
                task_ = std::move(task);
                made_.notify_all();
            }
            running->run();
        });
        std::unique_lock<std::mutex> guard(mutex_);
        made_.wait(guard, [&] { return task_ != nullptr; });
    }
    ~TaskRunner() {
        Stop();
        task_.reset();
    }
    TaskRunner(const TaskRunner&) = delete;
    TaskRunner& operator=(const TaskRunner&) = delete;

    T* operator->() { return task_.get(); }
    T* get() { return task_.get(); }
    void Stop() {
        if (thread_.joinable()) {
            task_->stop();
            thread_.join();
        }
    }

private:
    std::mutex mutex_;
    std::condition_variable made_;
    std::unique_ptr<T> task_;
    std::thread thread_;
};

// Posts 4 bytes holding the value as a user message.
inline int32_t PostWord(CFrmAbstTask* task, int32_t value) {
    return CFrmAbstTask::postMsg(task, sizeof value, &value, kFrmMsgUser);
}

inline int32_t FirstWord(const void* data, uint32_t length) {
    int32_t value = -1;
    if (length >= sizeof value) {
        std::memcpy(&value, data, sizeof value);
    }
    return value;
}

// A task that records every callback in its probe as a line ("start",
// "timer <id>", "cyc <id>", "msg <first word>", ...).  Hooks let a test act
// on the task's own thread at its start and at each user message.
class ProbeTask : public CFrmAbstTask {
public:
    using Hook = std::function<void(ProbeTask&)>;
    using MsgHook =
        std::function<void(ProbeTask&, const void* data, uint32_t length, CFrmAbstTask* sender)>;

    ProbeTask(const FrmTaskParam_t& param, TaskProbe* probe, Hook start = {}, MsgHook msg = {})
        : CFrmAbstTask(param), probe_(probe), start_(std::move(start)), msg_(std::move(msg)) {}

    using CFrmAbstTask::createRxBuffer;
    using CFrmAbstTask::setWatchDogTolerated;
    TaskProbe& probe() { return *probe_; }

protected:
    // The hook runs first, so "start" tells the test that it has run.
    void onStart() override {
        if (start_) {
            start_(*this);
        }
        probe_->Record("start");
    }
    void onTimer(int32_t id) override { probe_->Record("timer " + std::to_string(id)); }
    void onCycTimer(int32_t id) override { probe_->Record("cyc " + std::to_string(id)); }
    void onMsgFrom(const void* data, uint32_t length, CFrmAbstTask* sender) override {
        if (msg_) {
            msg_(*this, data, length, sender);
        }
        probe_->Record("msg " + std::to_string(FirstWord(data, length)));
    }
    void onChangeDate(const CUtlTime& now, const CUtlTime& before) override {
        probe_->Record("date " + std::to_string(now.GetSeconds()) + " " +
                       std::to_string(before.GetSeconds()));
    }
    void onChangeDST(const void* record, const void* rest) override {
        probe_->Record("dst " + std::to_string(FirstWord(record, 4)) + " " +
                       std::to_string(FirstWord(rest, 4)));
    }
    void onPowerState1(int32_t previous) override { Power("power1", previous); }
    void onPowerState2(int32_t previous) override { Power("power2", previous); }
    void onPowerState3(int32_t previous) override { Power("power3", previous); }
    void onPowerSubState2(int32_t previous) override { Power("sub2", previous); }
    void onPowerSubState3(int32_t previous) override { Power("sub3", previous); }
    void onPowerSubState4(int32_t previous) override { Power("sub4", previous); }
    void onPowerNotify() override { probe_->Record("notify"); }
    void onLinkUp(int32_t a, int32_t b, int32_t c) override {
        probe_->Record("linkup " + std::to_string(a) + " " + std::to_string(b) + " " +
                       std::to_string(c));
    }
    void onBiDirDisConnected() override { probe_->Record("down"); }

private:
    void Power(const char* what, int32_t previous) {
        probe_->Record(std::string(what) + " from " + std::to_string(previous) + " now " +
                       std::to_string(GetPowerState()) + "/" + std::to_string(GetPowerSubState()));
    }

    TaskProbe* probe_;
    Hook start_;
    MsgHook msg_;
};
