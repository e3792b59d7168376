// Test-only fixture of the history row tests: a record with a point, an
// object and a source, and a row's cells as comparable strings.
#pragma once

#include <string>
#include <vector>

#include "history/formatters/formatter_test_support.h"
#include "history/history_row.h"

// A history record of each kind of cell, and the cells of a row as strings.
class HistoryRowFixture : public FormatterTest {
protected:
    // 2023-11-14 22:13:20 UTC, a timer start of point 5 asked for by web
    // user 12.
    static CKroHistoryInfo Record() {
        CKroHistoryInfo r(0x24100817);
        r.time = 1700000000;
        r.objectKind = 2;
        r.objectId = 5;
        r.sourceKind = 2;
        r.sourceUserId = 12;
        CopyToFixedText(CBasicStr<char16_t>(u"Op"), 15, r.sourceName);
        r.pointType = 1;
        r.port = 0;
        r.address = 3;
        r.targetId = 5;
        return r;
    }

    static std::vector<std::u16string> Cells(const HistoryRow_t& row) {
        std::vector<std::u16string> cells;
        for (const CBasicStr<char16_t>& cell : row.cells) {
            cells.push_back(U(cell));
        }
        return cells;
    }
};
