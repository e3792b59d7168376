// Test harness of the sequencer points: a sequencer task table whose ports
// have tasks (all but those removed) and keep what is posted, and the
// fixture that installs it.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "points/io/seq/seq_tasks.h"
#include "points/kind/io_point_test_support.h"

namespace io_test {

struct SeqPosted {
    int32_t port;
    int32_t code;
    int32_t offset;
    int32_t value;

    bool operator==(const SeqPosted&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const SeqPosted& m) {
    return os << "{port " << m.port << ", " << m.code << ", " << m.offset << ", " << m.value << "}";
}

class CCapturedSeqTasks : public CSeqTaskTable {
public:
    CCapturedSeqTasks() { SetSeqTaskTable(this); }
    ~CCapturedSeqTasks() override { SetSeqTaskTable(nullptr); }
    CCapturedSeqTasks(const CCapturedSeqTasks&) = delete;
    CCapturedSeqTasks& operator=(const CCapturedSeqTasks&) = delete;

    void Remove(int32_t port) { absent_.insert(port); }

    bool HasTask(int32_t port) override { return absent_.count(port) == 0; }
    void Post(int32_t port, const void* data, int32_t size) override {
        EXPECT_EQ(size, kSeqMessageSize);
        const auto* bytes = static_cast<const uint8_t*>(data);
        auto field = [&](int k) { return static_cast<int32_t>(GetLE32(bytes + 4 * k)); };
        messages.push_back({port, field(0), field(1), field(2)});
    }

    std::vector<SeqPosted> messages;

private:
    std::set<int32_t> absent_;
};

class SeqPointTest : public IoPointTest {
protected:
    CCapturedSeqTasks seq_tasks_;
};

}  // namespace io_test
