// Test harness of the areas and the display helpers: the point manager
// singleton emptied around each test, the message catalogue, test points
// and areas, and the text of an "Area" record written independently of the
// program's readers.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "foundation/containers/long_array.h"
#include "foundation/messages/string_manager.h"
#include "points/core/area/area_access.h"
#include "points/core/area/ctrl_area.h"
#include "points/core/pnt_manager.h"
#include "points/core/point_test_support.h"
#include "points/core/textblock/textblock_test_support.h"
#include "tests/support/text_block_writer.h"

class RegisteredPointsTest : public TextBlockTest {
protected:
    void SetUp() override {
        TextBlockTest::SetUp();
        manager_ = CPntManager::create();
        manager_->Clear();
        catalogue_ = std::make_unique<CStringManager>();
    }
    void TearDown() override {
        manager_->Clear();
        TextBlockTest::TearDown();
    }

    // A registered point (the manager deletes it when the model is cleared).
    TestPoint& AddPoint(int32_t type, int32_t id, const std::u16string& name = u"") {
        auto* point = new TestPoint(type, id);
        for (size_t k = 0; k < name.size() && k < 32; ++k) {
            point->PCom().mgmtpt_name[k] = name[k];
        }
        EXPECT_EQ(manager_->RegisterPoint(point), 1);
        return *point;
    }

    // An area in use with the members, entered in the manager's map.
    CMiraCtrlArea& AddArea(int32_t id, const std::u16string& name,
                           std::initializer_list<CMiraCtrlAreaPntID> members = {}) {
        CMiraCtrlArea* area = manager_->FindFreeArea();
        EXPECT_NE(area, nullptr);
        area->Init(id, name.c_str(), 0);
        manager_->GetAreaMap()[id] = area;
        for (const CMiraCtrlAreaPntID& member : members) {
            area->AddMember(member);
        }
        return *area;
    }

    // The text of an "Area" record, members kept as given.
    static std::string AreaRecord(int32_t id, const std::u16string& name,
                                  const std::vector<CMiraCtrlAreaPntID>& members,
                                  int32_t parent = 0) {
        std::vector<int64_t> lines;
        for (const CMiraCtrlAreaPntID& m : members) {
            lines.push_back(m.type);
            lines.push_back(m.id);
        }
        return AreaRecordLines(id, name, static_cast<int64_t>(members.size()), lines, parent);
    }
    // The same with any count line and member lines.
    static std::string AreaRecordLines(int32_t id, const std::u16string& name, int64_t count,
                                       const std::vector<int64_t>& member_lines,
                                       int32_t parent = 0) {
        TextBlockWriter w;
        w.Head("Area", 0)
            .Head("ACom", 0)
            .Int(id)
            .Int(1000)
            .Int(0)
            .Int(0)
            .Hex(name, 32)
            .Hex(u"", 50)
            .End("ACom")
            .Int(count);
        for (int64_t line : member_lines) {
            w.Int(line);
        }
        return w.Int(parent).End("Area").Text();
    }

    // The text with its first `from` replaced.
    static std::string Replaced(std::string text, const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) {
            text.replace(at, from.size(), to);
        }
        return text;
    }

    // What the object's LoadData printed on the text; its result in loaded.
    template <class Object>
    std::string LoadPrinting(Object& object, const std::string& text, bool& loaded) {
        auto stream = Reader(text);
        return PrintedBy([&] { loaded = object.LoadData(*stream); });
    }

    // Area object `index` reads the records' text; true when it was read.
    bool LoadArea(int32_t index, const std::string& text) {
        auto stream = Reader(text);
        return LoadAreaRecordAt(*manager_, index, *stream);
    }

    static std::vector<int32_t> Ids(const CLongArray& list) {
        std::vector<int32_t> ids;
        for (int32_t k = 0; k < list.GetSize(); ++k) {
            ids.push_back(list.GetAt(k));
        }
        return ids;
    }

    static std::vector<int32_t> PointsOf(int32_t area_id) {
        CLongArray list;
        list.Add(-7);  // emptied first
        GetAreaPntList(list, area_id);
        return Ids(list);
    }

    static std::u16string Text(const CBasicStr<char16_t>& text) {
        return text.GetString() == nullptr ? u"" : std::u16string(text.GetString());
    }

    static UserPrefs_t Language(int32_t language) {
        UserPrefs_t prefs;
        prefs.language = language;
        return prefs;
    }

    CPntManager* manager_ = nullptr;
    std::unique_ptr<CStringManager> catalogue_;
};

inline CMiraCtrlAreaPntID Pnt(int32_t id) {
    return CMiraCtrlAreaPntID{2, id};
}
inline CMiraCtrlAreaPntID Sub(int32_t id) {
    return CMiraCtrlAreaPntID{1, id};
}
