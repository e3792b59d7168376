// The trend queue and the group's trend file: the queue's drop of its
// oldest record, and the file's count within, at zero and beyond the
// capacity, and each defect, which empties the queue.
#include "managers/hws/mdl_hws_trend_db.h"

#include <algorithm>
#include <memory>
#include <string>

#include "managers/hws/hws_test_support.h"
#include "managers/hws/utl_fifo_buf.h"
#include "tests/support/le_writer.h"

namespace {

constexpr char kTrendFile[] = "/FLASH/HwsTrendDB2.dat";

// Record i holds i in its first four bytes and 0xA5 + i % 7 in its last.
std::string Record(int32_t i) {
    // The record is 4 + 3 + 1 = 8 bytes, which must stay equal to kHwsTrendRecordSize. The last
    // byte runs from 0xA5 to 0xAB and repeats every seven records.
    LeWriter w;
    w.I32(i).U8(0).U8(0).U8(0).U8(static_cast<uint8_t>(0xA5 + i % 7));
    return w.bytes();
}

// A complete trend file before compression: 12 + 4 + 4 bytes of head, 18,288 records of 8 bytes
// and a tail of 12, together 146,336 bytes. Bytes() writes all the records whatever count says, so
// a test can change one field and leave the rest of the file intact.
struct TrendFile {
    // The length is given because the text ends in a NUL that counts as its twelfth byte; without
    // it the string would stop at 11.
    std::string head = std::string("HwsTrendDB:\0", 12);
    int32_t version = 1;
    int32_t count = 5;
    std::string tail = std::string(":HwsTrendDB\0", 12);

    std::string Bytes() const {
        LeWriter w;
        w.Raw(head).I32(version).I32(count);
        for (int32_t i = 0; i < kHwsTrendCapacity; ++i) {
            w.Raw(Record(i));
        }
        return w.Raw(tail).bytes();
    }
};

// Joins the bytes lowest first, the reverse of the I32 in Record.
int32_t FirstInt(const uint8_t* record) {
    return record[0] | record[1] << 8 | record[2] << 16 | record[3] << 24;
}

// No record held and every byte of the block zero.
bool QueueIsEmptied(const CUtlFIFOBuf& fifo) {
    const uint8_t* data = fifo.GetData();
    const int32_t size = fifo.GetCapacity() * fifo.GetRecordSize();
    // The null test stands before all_of, so a queue without a block gives false and is not read.
    return fifo.GetCount() == 0 && data != nullptr &&
           std::all_of(data, data + size, [](uint8_t b) { return b == 0; });
}

// With room for three records, the fourth push drops record 1 and returns index 2 again, leaving
// 2, 3, 9. After Clear the indexes start at 0 again, and a queue of capacity 0 is invalid and
// answers a push with -1.
TEST(UtlFIFOBufTest, FullQueueDropsItsOldestRecord) {
    CUtlFIFOBuf fifo(4, 3);
    const uint8_t records[4][4] = {{1}, {2}, {3}, {9}};
    EXPECT_EQ(fifo.Push(records[0]), 0);
    EXPECT_EQ(fifo.Push(records[1]), 1);
    EXPECT_EQ(fifo.Push(records[2]), 2);
    EXPECT_EQ(fifo.Push(records[3]), 2);
    EXPECT_EQ(fifo.GetCount(), 3);
    EXPECT_EQ(fifo.GetAt(0)[0], 2);
    EXPECT_EQ(fifo.GetAt(1)[0], 3);
    EXPECT_EQ(fifo.GetAt(2)[0], 9);
    EXPECT_EQ(fifo.GetAt(3), nullptr);
    fifo.Clear();
    EXPECT_EQ(fifo.GetCount(), 0);
    EXPECT_EQ(fifo.Push(records[3]), 0);

    CUtlFIFOBuf none(8, 0);
    EXPECT_FALSE(none.IsValid());
    EXPECT_EQ(none.Push(records[0]), -1);
}

class HwsTrendTest : public HwsTest {
protected:
    // A trend store of group 2 loaded from the file as it stands.
    CMdlHwsTrendDB& LoadTrend() {
        // Each call replaces the store, so a reference from an earlier call is no longer valid.
        trend_ = std::make_unique<CMdlHwsTrendDB>(kTrendFile);
        trend_->Load();
        return *trend_;
    }
    void PutTrend(const std::string& bytes) {
        WriteGzipFile(CompressedFilePath(files_.WorkDir(), kTrendFile), bytes);
    }

    std::unique_ptr<CMdlHwsTrendDB> trend_;
};

// The count limits what is taken from a file that holds every record: 18,328 gives 18,288 and -3
// gives none, neither being treated as a defect.
TEST_F(HwsTrendTest, CountSaysHowManyRecordsAreTaken) {
    const struct {
        int32_t count;
        int32_t taken;
    } cases[] = {{5, 5},
                 {0, 0},
                 {-3, 0},
                 {kHwsTrendCapacity, kHwsTrendCapacity},
                 {kHwsTrendCapacity + 40, kHwsTrendCapacity}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        TrendFile file;
        file.count = c.count;
        PutTrend(file.Bytes());
        const CUtlFIFOBuf& fifo = LoadTrend().GetFifo();
        // The assertion ends the test here, before GetAt could return null for a record that was
        // not taken.
        ASSERT_EQ(fifo.GetCount(), c.taken);
        // Looks at the first, middle and last record, for 5 taken at 0, 2 and 4. With none taken
        // the indexes are 0, 0 and -1, and the test below skips them all.
        for (int32_t i : {0, c.taken / 2, c.taken - 1}) {
            if (i >= 0 && i < c.taken) {
                EXPECT_EQ(FirstInt(fifo.GetAt(i)), i);
                EXPECT_EQ(fifo.GetAt(i)[7], 0xA5 + i % 7);
            }
        }
    }
}

TEST_F(HwsTrendTest, AnyDefectEmptiesTheQueue) {
    const std::string whole = TrendFile{}.Bytes();
    // The cut files end at different stages: 17 bytes stop inside the count, 20 + 800 + 3 bytes
    // stop inside the record at index 100, and the last one lacks 5 bytes of the tail. In the
    // latter two, whole records come before the defect and must not remain in the queue.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"another head text",
         [] {
             TrendFile f;
             f.head = std::string("HwsTrendDB:x", 12);
             return f.Bytes();
         }()},
        {"version 2",
         [] {
             TrendFile f;
             f.version = 2;
             return f.Bytes();
         }()},
        {"another tail text",
         [] {
             TrendFile f;
             f.tail = std::string(":HwsTrendDBx", 12);
             return f.Bytes();
         }()},
        {"a tail cut", whole.substr(0, whole.size() - 5)},
        {"records cut", whole.substr(0, 20 + 8 * 100 + 3)},
        {"a head cut", whole.substr(0, 17)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PutTrend(c.bytes);
        EXPECT_TRUE(QueueIsEmptied(LoadTrend().GetFifo()));
    }
}

TEST_F(HwsTrendTest, MissingFileLeavesTheQueueEmpty) {
    EXPECT_EQ(LoadTrend().GetFifo().GetCount(), 0);
}

}  // namespace
