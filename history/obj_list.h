// A fixed-capacity list of objects: n nodes made at construction, each two
// link fields and one object.  The history iterator holds one of records.
#pragma once

#include <cstdint>
#include <limits>
#include <new>

#include "foundation/base/error_report.h"
#include "foundation/base/root_object.h"

template <class T>
class CUtlObjList : public CFrmRootObject {
public:
    struct Node {
        int32_t prev = 0;
        int32_t next = 0;
        T item;
    };

    // n nodes, reset; when they cannot be made (n below 1 included) the list
    // reports "SizeErr ::CUtlObjList" with n and stays empty.
    explicit CUtlObjList(int32_t n) {
        constexpr int64_t kMaxNodes = std::numeric_limits<int32_t>::max() / sizeof(Node);
        if (n > 0 && n <= kMaxNodes) {
            nodes_ = new (std::nothrow) Node[static_cast<size_t>(n)];
        }
        if (nodes_ == nullptr) {
            ReportError("SizeErr ::CUtlObjList", n, false);
            return;
        }
        count_ = n;
        Reset();
    }
    ~CUtlObjList() override { delete[] nodes_; }
    CUtlObjList(const CUtlObjList&) = delete;
    CUtlObjList& operator=(const CUtlObjList&) = delete;

    // Both links of every node, and the list's position, to 0.
    void Reset() {
        for (int32_t i = 0; i < count_; ++i) {
            nodes_[i].prev = 0;
            nodes_[i].next = 0;
        }
        position_ = 0;
    }

    int32_t GetCount() const { return count_; }
    const Node* GetNodes() const { return nodes_; }
    int32_t GetPosition() const { return position_; }

private:
    Node* nodes_ = nullptr;
    int32_t count_ = 0;
    int32_t position_ = 0;
};
