// A stand-in for the point model behind the energy-data export, for tests
// and benchmarks: points with a type code, inner type, input use and name,
// filed in category areas, installed as the export's managed-point source.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/energy_export/managed_point_source.h"

struct FakePoint {
    int32_t id = 0;
    int32_t type = 0;
    int32_t inner_type = 0;
    int32_t input_use = 0;
    std::u16string name;
    bool has_name = true;
};

class FakeManagedPoints {
public:
    static FakeManagedPoints& Get() {
        static FakeManagedPoints points;
        return points;
    }

    // Installs the stand-in with no points.
    void Install() {
        points_.clear();
        areas_.clear();
        on_name = nullptr;
        SetManagedPointSource(&kSource);
    }
    static void Uninstall() { SetManagedPointSource(nullptr); }

    void Add(const FakePoint& point, int32_t area) {
        points_[point.id] = point;
        areas_[area].push_back(point.id);
    }
    // Lists an existing (or a missing) identifier in one more area.
    void List(int32_t id, int32_t area) { areas_[area].push_back(id); }

    // Called with each identifier whose name is asked for.
    std::function<void(int32_t)> on_name;

private:
    static const FakePoint* Find(int32_t id) {
        const auto& points = Get().points_;
        const auto found = points.find(id);
        return found == points.end() ? nullptr : &found->second;
    }

    static void AreaPoints(CLongArray& list, int32_t area) {
        list.RemoveAll();
        for (int32_t id : Get().areas_[area]) {
            list.Add(id);
        }
    }
    static bool Type(int32_t id, int32_t* type) {
        const FakePoint* p = Find(id);
        return p != nullptr && (*type = p->type, true);
    }
    static bool Inner(int32_t id, int32_t* inner) {
        const FakePoint* p = Find(id);
        return p != nullptr && p->type == 9 && (*inner = p->inner_type, true);
    }
    static bool InputUse(int32_t id, int32_t* use) {
        const FakePoint* p = Find(id);
        return p != nullptr && p->type == 4 && (*use = p->input_use, true);
    }
    static int32_t Name(int32_t id, CBasicStr<char16_t>* name) {
        if (Get().on_name) {
            Get().on_name(id);
        }
        const FakePoint* p = Find(id);
        if (p == nullptr || !p->has_name || name == nullptr) {
            return 0;
        }
        name->Assign(p->name.c_str(), static_cast<int32_t>(p->name.size()));
        return 1;
    }
    // Stable, by the first 32 code units of the names.
    static void Sort(CLongArray& list, const UserPrefs_t& /*prefs*/) {
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < list.GetSize(); ++i) {
            ids.push_back(list[i]);
        }
        const auto key = [](int32_t id) {
            const FakePoint* p = Find(id);
            return p == nullptr ? std::u16string() : p->name.substr(0, 32);
        };
        std::stable_sort(ids.begin(), ids.end(),
                         [&](int32_t a, int32_t b) { return key(a) < key(b); });
        for (size_t i = 0; i < ids.size(); ++i) {
            list.SetAt(static_cast<int32_t>(i), ids[i]);
        }
    }

    static constexpr ManagedPointSource kSource{&AreaPoints, &Type, &Inner,
                                                &InputUse,   &Name, &Sort};

    std::map<int32_t, FakePoint> points_;
    std::map<int32_t, std::vector<int32_t>> areas_;
};
