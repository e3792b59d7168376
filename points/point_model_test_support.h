// A stand-in for the point model, for the tests of the parts that read it
// (point_model.h): points with a type code, inner type, input use and name,
// filed in areas.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "points/point_model.h"

class FakePointModel final : public PointModel {
public:
    struct Point {
        int32_t id = 0;
        int32_t type = 0;
        int32_t inner_type = 0;
        int32_t input_use = 0;
        std::u16string name;
        bool has_name = true;
    };

    // No points and no areas again.
    void Clear() {
        points_.clear();
        areas_.clear();
        on_name = nullptr;
    }

    // A point of no area.
    void Add(const Point& point) { points_[point.id] = point; }
    void Add(const Point& point, int32_t area) {
        Add(point);
        List(point.id, area);
    }
    // Lists an existing (or a missing) identifier in one more area.
    void List(int32_t id, int32_t area) { areas_[area].push_back(id); }

    // Called with each identifier whose name is asked for.
    std::function<void(int32_t)> on_name;

    void GetAreaPntList(CLongArray& list, int32_t area) const override {
        list.RemoveAll();
        if (const auto found = areas_.find(area); found != areas_.end()) {
            for (int32_t id : found->second) {
                list.Add(id);
            }
        }
    }
    // In the order of the identifiers.
    void GetPointIdsByType(CLongArray& list, int32_t type) const override {
        list.RemoveAll();
        for (const auto& [id, point] : points_) {
            if (point.type == type) {
                list.Add(id);
            }
        }
    }
    bool GetPointType(int32_t id, int32_t* type) const override {
        const Point* p = Find(id);
        return p != nullptr && (*type = p->type, true);
    }
    bool GetInnerType(int32_t id, int32_t* inner) const override {
        const Point* p = Find(id);
        return p != nullptr && p->type == 9 && (*inner = p->inner_type, true);
    }
    bool GetCoreDiInputUse(int32_t id, int32_t* use) const override {
        const Point* p = Find(id);
        return p != nullptr && p->type == 4 && (*use = p->input_use, true);
    }
    int32_t GetPntName(int32_t id, CBasicStr<char16_t>* name) const override {
        if (on_name) {
            on_name(id);
        }
        const Point* p = Find(id);
        if (p == nullptr || !p->has_name || name == nullptr) {
            return 0;
        }
        name->Assign(p->name.c_str(), static_cast<int32_t>(p->name.size()));
        return 1;
    }
    // Stable, by the first 32 code units of the names.
    void SortPntIdList(CLongArray& list, const UserPrefs_t& /*prefs*/) const override {
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < list.GetSize(); ++i) {
            ids.push_back(list[i]);
        }
        const auto key = [this](int32_t id) {
            const Point* p = Find(id);
            return p == nullptr ? std::u16string() : p->name.substr(0, 32);
        };
        std::stable_sort(ids.begin(), ids.end(),
                         [&](int32_t a, int32_t b) { return key(a) < key(b); });
        for (size_t i = 0; i < ids.size(); ++i) {
            list.SetAt(static_cast<int32_t>(i), ids[i]);
        }
    }

private:
    const Point* Find(int32_t id) const {
        const auto found = points_.find(id);
        return found == points_.end() ? nullptr : &found->second;
    }

    std::map<int32_t, Point> points_;
    std::map<int32_t, std::vector<int32_t>> areas_;
};

using FakePoint = FakePointModel::Point;
