// Test harness of the input/output point kinds: the records of a kind
// written line by line with the independent text-block writer, a fixture
// that loads a form from such a record into the point manager (with the
// task channels capturing what the points post and a fixed clock), and the
// text a form's saver writes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "foundation/xml/nc_xml_buf.h"
#include "points/core/loader/point_config.h"
#include "points/core/mira_point.h"
#include "points/core/pnt_manager.h"
// The system configuration of no files (the main unit) for every program.
#include "points/core/point_clock.h"
#include "points/core/point_test_support.h"
#include "points/core/requests/captured_channels_test_support.h"
#include "points/core/textblock/textblock_test_support.h"
#include "tests/support/text_block_writer.h"

namespace io_test {

// The common record in the order of its section's lines.
struct PComDef {
    int32_t id = 0;
    int32_t common = 0;
    int32_t start = 20000101;
    int32_t durable = 10;
    int32_t com = 0;
    int32_t equipment = 2;  // the loader stores 2, so a saved record holds 2
    int32_t mira_no = 0;
    int32_t port_type = 0;
    int32_t port_no = 0;
    int32_t concent = 0;
    int32_t emg_targets = 0;
    int32_t end = 20351231;
    int32_t data_ctrl_off = 0;
    int32_t rate_split = 0;
    int32_t restriction = 0;
    int32_t trend = 0;
    int32_t extra = 0;
    int32_t equipment_type = 0;
    int32_t ba_report = 0;
    int32_t ba_malfunc = 0;
    std::u16string name;
    std::u16string short_name;
};

inline std::string PComSection(const PComDef& p) {
    TextBlockWriter w;
    w.Head("PCom", 0);
    for (int64_t v : {p.id,          p.common,  p.start,          p.durable,    p.com,
                      p.equipment,   p.mira_no, p.port_type,      p.port_no,    p.concent,
                      p.emg_targets, p.end,     p.data_ctrl_off,  p.rate_split, p.restriction,
                      p.trend,       p.extra,   p.equipment_type, p.ba_report,  p.ba_malfunc}) {
        w.Int(v);
    }
    w.Hex(p.name, 32).Hex(p.short_name, 8);
    for (int units : {24, 24, 24, 24, 50, 2, 4, 2}) {
        w.Hex(u"", units);
    }
    return w.End("PCom").Text();
}

// A section of plain integer lines (the dated series "D" and "P" are
// written so too: the first entry absolute, the others as differences).
inline std::string IntSection(const std::string& name, const std::vector<int64_t>& values,
                              int64_t version = 0) {
    TextBlockWriter w;
    w.Head(name, version);
    for (int64_t v : values) {
        w.Int(v);
    }
    return w.End(name).Text();
}

inline std::string RepSection(int64_t time, int64_t count, int64_t time2 = 0, int64_t count2 = 0) {
    return IntSection("Rep", {time, count, time2, count2});
}

inline std::string LimSection(int64_t limit, int64_t setting) {
    return IntSection("Lim", {limit, setting});
}

// The watch settings of the "Wat" section, in the order of the section.
struct WatDef {
    int64_t restore_mode = 4;
    int64_t failure_delay = 10;
    int64_t on_fail_setting = 0;
    int64_t illegal_on_setting = 0;
    int64_t off_fail_setting = 0;
    int64_t illegal_off_setting = 0;
    int64_t interlock_point = 0;
    int64_t interlock_condition = 0;
};

inline std::string WatSection(const WatDef& wat) {
    return IntSection("Wat", {wat.restore_mode, wat.failure_delay, wat.on_fail_setting,
                              wat.illegal_on_setting, wat.off_fail_setting, wat.illegal_off_setting,
                              wat.interlock_point, wat.interlock_condition});
}

struct PiComDef {
    int64_t divisor = 1;
    int64_t count = 0;
    int64_t third = 60;
    double scale = 1.0;
    int64_t date = 20351231;
    std::u16string unit = u"---";
};

inline std::string PiComSection(const PiComDef& p) {
    return TextBlockWriter()
        .Head("PiCom", 0)
        .Int(p.divisor)
        .Int(p.count)
        .Int(p.third)
        .Float(p.scale, 2)
        .Int(p.date)
        .Hex(p.unit, 8)
        .End("PiCom")
        .Text();
}

// A trend ring of 192 entries: the first {time0, value0}, the second back
// at {0, 0}, the rest {0, 0}.
inline std::string RingSection(const std::string& name, int64_t position, int64_t time0,
                               int64_t value0, int64_t count = 192) {
    TextBlockWriter w;
    w.Head(name, 0).Int(count).Int(position).Int(time0).Int(value0);
    for (int k = 1; k < 192; ++k) {
        w.Int(k == 1 ? -time0 / 300 : 0).Int(k == 1 ? -value0 : 0);
    }
    return w.End(name).Text();
}

// A record's end line: ":" and the tag, or the given line instead.
inline void EndRecord(TextBlockWriter& w, const std::string& tag, const std::string& end) {
    if (end.empty()) {
        w.End(tag);
    } else {
        w.Line(end);
    }
}

// The record of a form with its frame: ":S", the tag, then the body.
inline std::string Framed(const std::string& tag, const std::string& body) {
    return TextBlockWriter().Head(tag).Raw(body).Text();
}

// The point's "management-point" element as the XML writer holds it.
inline std::string MgmtPointXml(CMiraPoint& point) {
    CNcXmlBuf buffer;
    point.WriteMgmtPointXml(&buffer);
    return std::string(buffer.GetBody(), static_cast<size_t>(buffer.GetBodyLength()));
}

// The load of one form and what it printed.
template <class Point>
struct Loaded {
    Point* point = nullptr;
    bool ok = false;
    std::string out;
};

// The form a tag names: "-P" the Proxy form, "-R" the Remote, else Local.
enum class FormOfTag { kLocal, kProxy, kRemote };
inline FormOfTag FormOf(const std::string& tag) {
    const bool suffixed = tag.size() > 2 && tag[tag.size() - 2] == '-';
    if (suffixed && tag.back() == 'P') {
        return FormOfTag::kProxy;
    }
    return suffixed && tag.back() == 'R' ? FormOfTag::kRemote : FormOfTag::kLocal;
}

class IoPointTest : public TextBlockTest {
protected:
    static constexpr int32_t kNow = 1700000000;

    void SetUp() override {
        TextBlockTest::SetUp();
        manager_ = CPntManager::create();
        manager_->Clear();
        now_ = kNow;
        SetPointClock([] { return now_; });
    }
    void TearDown() override {
        manager_->Clear();
        SetPointClock(nullptr);
        TextBlockTest::TearDown();
    }

    // A new point of the form reads the record (its lines after the kind
    // line).  A point the manager did not file stays with the test.
    template <class Point>
    Loaded<Point> Load(const std::string& body, int32_t periodic = 1) {
        Loaded<Point> loaded;
        auto point = std::make_unique<Point>();
        auto stream = Reader(body);
        testing::internal::CaptureStdout();
        loaded.ok = point->LoadData(*stream, periodic);
        loaded.out = testing::internal::GetCapturedStdout();
        loaded.point = point.get();
        if (IsFiled(point.get())) {
            point.release();
        } else {
            orphans_.push_back(std::move(point));
        }
        return loaded;
    }

    // The same for a record that must load without a line: the filed point,
    // or null.
    template <class Point>
    Point* FiledAs(const std::string& body) {
        Loaded<Point> loaded = Load<Point>(body);
        EXPECT_TRUE(loaded.ok) << loaded.out;
        EXPECT_EQ(loaded.out, "");
        return loaded.ok ? loaded.point : nullptr;
    }

    // The form of the kind that the tag names reads the record.
    template <class Kind, class Local, class Proxy, class Remote>
    Loaded<Kind> LoadFormOf(const std::string& tag, const std::string& body, int32_t periodic) {
        auto as_kind = [](auto loaded) {
            return Loaded<Kind>{loaded.point, loaded.ok, loaded.out};
        };
        switch (FormOf(tag)) {
            case FormOfTag::kProxy:
                return as_kind(Load<Proxy>(body, periodic));
            case FormOfTag::kRemote:
                return as_kind(Load<Remote>(body, periodic));
            case FormOfTag::kLocal:
                break;
        }
        return as_kind(Load<Local>(body, periodic));
    }

    // The same, loaded and filed without a line.
    template <class Kind, class Local, class Proxy, class Remote>
    Kind* FiledFormOf(const std::string& tag, const std::string& body, int32_t periodic) {
        Loaded<Kind> loaded = LoadFormOf<Kind, Local, Proxy, Remote>(tag, body, periodic);
        EXPECT_TRUE(loaded.ok) << tag << ": " << loaded.out;
        EXPECT_EQ(loaded.out, "") << tag;
        return loaded.point;
    }

    // The record of a point filed already under the same identifier is
    // refused, and the form prints its line.
    template <class Kind, class Local, class Proxy, class Remote>
    void ExpectRefusedTwin(const std::string& tag, const std::string& body,
                           const std::string& line) {
        SCOPED_TRACE(tag);
        Loaded<Kind> twin = LoadFormOf<Kind, Local, Proxy, Remote>(tag, body, 1);
        EXPECT_FALSE(twin.ok);
        EXPECT_NE(twin.out.find(line), std::string::npos) << twin.out;
    }

    // What the point's saver writes.
    std::string SavedRecord(CMiraPoint& point) {
        int32_t result = 0;
        std::string text = Saved([&](CUtlFFSStream& s) { return point.SaveData(s); }, &result);
        EXPECT_EQ(result, 1);
        return text;
    }

    bool IsFiled(CMiraPoint* point) const {
        const CPntPtrArray& all = manager_->GetAllPoints();
        for (int32_t k = 0; k < all.GetSize(); ++k) {
            if (all.GetAt(k) == point) {
                return true;
            }
        }
        return false;
    }

    std::vector<PostedMessage> Posted(TaskChannel channel) const { return channels_.On(channel); }

    // The point factory reads a framed record on a unit of the zor-no.
    struct FactoryLoad {
        int32_t code = -1;
        std::string out;
    };
    FactoryLoad ThroughFactory(const std::string& framed, int32_t zor_no) {
        PointConfigAnswers answers;
        answers.zor_no = zor_no;
        SetPointConfigAnswers(&answers);
        auto stream = Reader(framed);
        FactoryLoad loaded;
        testing::internal::CaptureStdout();
        loaded.code = manager_->LoadPnt(*stream);
        loaded.out = testing::internal::GetCapturedStdout();
        SetPointConfigAnswers(nullptr);
        return loaded;
    }

    static inline int32_t now_ = kNow;
    CPntManager* manager_ = nullptr;
    CCapturedChannels channels_;
    std::vector<std::unique_ptr<CMiraPoint>> orphans_;
};

}  // namespace io_test
