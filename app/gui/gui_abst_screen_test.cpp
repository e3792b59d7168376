/*
 * Drives the screen model with parts and a screen that write each call into one shared log, so the
 * tests can compare the exact order of steps. The screen output goes to a small byte area that is
 * read back as text. A last test checks the starting values of events and list parts.
 */
#include "app/gui/gui_abst_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/gui/gui_evt.h"
#include "app/gui/gui_list_parts.h"

namespace {

using Lines = std::vector<std::string>;

// Answers the same count for rows and indexes, so the kind alone decides which setter the screen
// calls. The log is borrowed and must outlive the part.
class RecordingPart : public CPlumeGUIAbstPart {
public:
    RecordingPart(int32_t kind, int32_t count, Lines* log)
        : CPlumeGUIAbstPart(kind), count_(count), log_(log) {}
    void Hide() override { log_->push_back("part " + std::to_string(GetKind()) + " hide"); }
    int32_t GetRowCount() const override { return count_; }
    void SetRowValue(int32_t row, uint16_t value) override {
        log_->push_back("row " + std::to_string(row) + "=" + std::to_string(value));
    }
    int32_t GetIndexCount() const override { return count_; }
    void SetIndexValue(int32_t index, int32_t value) override {
        log_->push_back("index " + std::to_string(index) + "=" + std::to_string(value));
    }

private:
    int32_t count_;
    Lines* log_;
};

class RecordingScreen : public CPlumeGUIAbstScreen {
public:
    RecordingScreen(int32_t mode, CPlumeGUIScreenOut* out, Lines* log)
        : CPlumeGUIAbstScreen(out), mode_(mode), log_(log) {}
    int32_t Update() override {
        // The suffix tells the two updates of Show apart: the first runs before the shown flag is
        // set, the second after it.
        log_->push_back(std::string("update") + (IsShown() ? " shown" : ""));
        return mode_;
    }
    void OnHidden() override { log_->push_back("hidden"); }
    void Draw(int32_t arg, int32_t mode) override {
        log_->push_back("draw " + std::to_string(arg) + " " + std::to_string(mode));
    }
    void Flush(int32_t arg) override { log_->push_back("flush " + std::to_string(arg)); }

private:
    int32_t mode_;
    Lines* log_;
};

TEST(ScreenTest, ShowHandsTheValuesToListAndIndexedPartsOnlyInTheirModes) {
    // The first two modes are the ones under which Show hands out values; the others must still
    // draw, flush and write the focus index.
    const struct {
        int32_t mode;
        bool values_given;
    } cases[] = {{2, true}, {100, true}, {0, false}, {3, false}};
    for (const auto& c : cases) {
        Lines log;
        // Room for two numbers of eight hex digits: the one Show writes and the one Hide writes.
        uint8_t area[16] = {};
        CPlumeGUIScreenOut out(area, sizeof area, false);
        RecordingScreen screen(c.mode, &out, &log);
        RecordingPart list(CPlumeGUIAbstPart::kList, 3, &log);  // more rows than values
        RecordingPart other(7, 5, &log);
        RecordingPart focus(CPlumeGUIAbstPart::kFocus, 0, &log);
        // One index against two values, the opposite of the list part: the second value must be
        // left out.
        RecordingPart indexed(CPlumeGUIAbstPart::kIndexed, 1, &log);
        screen.AddPart(&list);
        screen.AddPart(&other);
        screen.AddPart(&focus);
        screen.AddPart(&indexed);
        // 70000 - 65536 = 4464 is what row 0 receives, while the indexed part gets the full 70000.
        // The -1 below reaches row 1 as 65535.
        screen.GetValues().Add(70000);  // a row takes its low 16 bits
        screen.GetValues().Add(-1);
        screen.Show();
        Lines expected{"update"};
        if (c.values_given) {
            expected.insert(expected.end(), {"row 0=4464", "row 1=65535", "index 0=70000"});
        }
        expected.insert(expected.end(), {"draw 1 0", "flush 0", "update shown"});
        EXPECT_EQ(log, expected) << c.mode;
        EXPECT_TRUE(screen.IsShown());
        // The focus part was added third, so its index is 2.
        EXPECT_EQ(std::string(reinterpret_cast<char*>(area), 8), "00000002");  // the focus part

        log.clear();
        screen.Show();  // already shown: nothing
        screen.Refresh(5);
        screen.Close();
        screen.Close(1);
        // Only Refresh draws. Each Close adds one update, the one with a reason by way of the
        // plain one, and the screen still counts as shown afterwards.
        EXPECT_EQ(log, (Lines{"draw 5 3", "flush 0", "update shown", "update shown"}));

        log.clear();
        screen.Hide();
        // Parts are hidden in the order they were added, and the closing update no longer sees the
        // screen as shown.
        EXPECT_EQ(log, (Lines{"part 6 hide", "part 7 hide", "part 9 hide", "part 14 hide", "hidden",
                              "update"}));
        // Hide's 0 follows directly behind the eight digits from Show.
        EXPECT_EQ(std::string(reinterpret_cast<char*>(area) + 8, 8), "00000000");
        log.clear();
        screen.Refresh(5);
        screen.Close();
        EXPECT_TRUE(log.empty());
    }
}

TEST(ScreenTest, WithoutAFocusPartShowWritesMinusOne) {
    uint8_t area[8] = {};
    CPlumeGUIScreenOut out(area, sizeof area, false);
    CPlumeGUIScInvalid screen;
    EXPECT_EQ(screen.FocusPartNumber(), -1);
    Lines log;
    RecordingScreen written(0, &out, &log);
    written.Show();
    // The -1 for a missing focus part goes out as an unsigned 32-bit number.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(area), 8), "ffffffff");
    screen.Show();  // no buffer: nothing written, and nothing fails
    EXPECT_TRUE(screen.IsShown());
}

TEST(ScreenModelTest, EventsAndListPartsStartFromTheirResetValues) {
    _GUIEvt_ event;
    EXPECT_EQ(std::vector<int32_t>(event.num_, event.num_ + 6),
              (std::vector<int32_t>{-1, -1, -1, 1, 0, -1}));
    // Changes one number after construction, to show that Reset itself restores it and not just
    // the constructor.
    event.num_[0] = 9;
    event.Reset();
    EXPECT_EQ(event.num_[0], -1);
    const CPlumeGUIListCell cell;
    EXPECT_EQ(std::vector<int32_t>(cell.values_, cell.values_ + 3),
              (std::vector<int32_t>{-1, -1, -1}));
    EXPECT_EQ(cell.flag_, 0);
    EXPECT_EQ(cell.text_.GetLength(), 0);
    const CPlumeGUIListRow row;
    EXPECT_EQ(row.id_.id_, -1);
    EXPECT_EQ(row.cells_.GetSize(), 0);
}

}  // namespace
