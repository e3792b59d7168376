// Fuzz target of the RAM image: the load of an image whose header and tables
// come from the input, then a script of block and value operations, some of
// which poke input bytes anywhere into the image (hostile tables: links out
// of the image, loops, huge sizes).  No operation may touch memory outside
// the image or read more of a caller's buffer than the caller gave; while no
// bytes were poked, the blocks must also behave as a plain map of names to
// byte strings.  Seeds: fuzz_seeds/ beside this file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "stores/bbram/bbram_image.h"

namespace {

using namespace bbram;

class Input {
public:
    Input(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
    bool Empty() const { return p_ == end_; }
    uint8_t Byte() { return p_ == end_ ? 0 : *p_++; }
    uint32_t Word() {
        uint32_t w = 0;
        for (int i = 0; i < 4; ++i) {
            w |= uint32_t(Byte()) << (8 * i);
        }
        return w;
    }
    // Mostly small numbers, sometimes any 32-bit value.
    int32_t Number() {
        const uint8_t flag = Byte();
        const uint32_t raw = Word();
        return (flag & 1) != 0 ? int32_t(raw) : int32_t(raw % 6000);
    }
    std::string Name() {
        std::string name;
        for (uint8_t n = Byte() % 15; n > 0; --n) {
            name.push_back(char(Byte()));
        }
        return name;
    }

private:
    const uint8_t* p_;
    const uint8_t* end_;
};

void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

struct Block {
    int32_t id;
    std::vector<uint8_t> data;
};

class Harness {
public:
    explicit Harness(uint8_t* bytes) : image_(bytes), bytes_(bytes) {}

    void Run(Input& in) {
        std::memset(bytes_, 0, kImageSize);
        image_.FinishLoad(false);
        while (!in.Empty()) {
            Step(in);
            if (!poked_) {
                CheckModel();
            }
        }
    }

private:
    int32_t Id(Input& in) {
        const uint8_t b = in.Byte();
        if ((b & 0x80) != 0 || ids_.empty()) {
            return (b & 0x40) != 0 ? int32_t(in.Word()) : int32_t(b & 0x3F) - 1;
        }
        return ids_[b % ids_.size()];
    }

    static std::string Key(const std::string& name) {
        return std::string(name.c_str()).substr(0, kNameLength);
    }

    Block* ById(int32_t id) {
        for (auto& [name, b] : model_) {
            if (b.id == id) {
                return &b;
            }
        }
        return nullptr;
    }

    // A buffer to write from: exactly n bytes when n is sane; a smaller one
    // (a lying caller) otherwise, which the image must refuse before reading.
    static std::vector<uint8_t> Source(int64_t n, uint8_t fill) {
        return std::vector<uint8_t>(size_t(n < 0 ? 0 : n > kImageSize ? 16 : n), fill);
    }
    // A buffer to read into: n bytes, or the image's size for a larger n, as
    // no read can give more than that.
    static std::vector<uint8_t> Target(int64_t n) {
        return std::vector<uint8_t>(size_t(n < 0 ? 0 : n > kImageSize ? kImageSize : n), 0xA5);
    }

    void Step(Input& in) {
        switch (in.Byte() % 13) {
            case 0: {
                const std::string name = in.Name();
                const int32_t size = in.Number();
                const int32_t id = image_.Create(name.c_str(), size);
                if (id > 0) {
                    ids_.push_back(id);
                }
                if (poked_) {
                    break;
                }
                auto it = model_.find(Key(name));
                if (it != model_.end()) {
                    Check(id == it->second.id);
                } else if (id != -1) {
                    Check(id > 0 && size >= 0 && ById(id) == nullptr);
                    model_[Key(name)] = Block{id, std::vector<uint8_t>(size_t(size), 0)};
                }
                break;
            }
            case 1: {
                const std::string name = in.Name();
                const int32_t id = image_.Find(name.c_str());
                if (!poked_) {
                    auto it = model_.find(Key(name));
                    Check(id == (it == model_.end() ? -1 : it->second.id));
                }
                break;
            }
            case 2: {
                const std::string name = in.Name();
                image_.Delete(name.c_str());
                model_.erase(Key(name));
                break;
            }
            case 3: {
                const int32_t id = Id(in);
                const int32_t size = image_.Size(id);
                if (!poked_) {
                    const Block* b = ById(id);
                    Check(size == (b == nullptr ? -1 : int32_t(b->data.size())));
                }
                break;
            }
            case 4: {
                const int32_t id = Id(in);
                const int32_t length = int32_t(in.Word() % 8000);
                const uint8_t fill = in.Byte();
                std::vector<uint8_t> data = Source(length, fill);
                const int32_t n = image_.Write(id, data.data(), length);
                Check(n == -1 || (n >= 0 && n <= length));
                if (Block* b = poked_ ? nullptr : ById(id); b != nullptr) {
                    const bool fits = size_t(length) >= b->data.size();
                    Check(n == (fits ? int32_t(b->data.size()) : -1));
                    if (fits) {
                        // A block of no bytes has no storage to copy to.
                        std::copy_n(data.begin(), b->data.size(), b->data.begin());
                    }
                } else if (!poked_) {
                    Check(n == -1);
                }
                break;
            }
            case 5: {
                const int32_t count = in.Number();
                const int32_t offset = in.Number();
                const int32_t id = Id(in);
                const uint8_t fill = in.Byte();
                std::vector<uint8_t> data = Source(count, fill);
                const int32_t n = image_.WriteAt(count, offset, id, data.data());
                Check(n == -1 || (n == count && size_t(n) <= data.size()));
                if (Block* b = poked_ ? nullptr : ById(id); b != nullptr && n > 0) {
                    std::memcpy(b->data.data() + offset, data.data(), size_t(n));
                }
                break;
            }
            case 6:
            case 7: {
                const bool at = (in.Byte() & 1) != 0;
                const int32_t count = in.Number();
                const int32_t id = Id(in);
                const int32_t offset = at ? in.Number() : 0;
                std::vector<uint8_t> out = Target(count);
                const int32_t n = at ? image_.ReadAt(count, id, offset, out.data())
                                     : image_.Read(count, id, out.data());
                Check(n == -1 || (n >= 0 && n <= count && size_t(n) <= out.size()));
                break;
            }
            case 8: {
                const int32_t slot = int32_t(int8_t(in.Byte()));
                const uint64_t value = uint64_t(in.Word()) << 32 | in.Word();
                image_.StoreValue(slot, value);
                Check(image_.LoadValue(slot) == (slot >= 0 && slot < 32 ? value : 0));
                break;
            }
            case 9:
                image_.LoadValue(int32_t(int8_t(in.Byte())));
                break;
            case 10: {
                // Hostile bytes anywhere in the image.
                const uint32_t at = in.Word() % kImageSize;
                const uint32_t n = in.Byte() % 65;
                for (uint32_t i = 0; i < n && at + i < kImageSize; ++i) {
                    bytes_[at + i] = in.Byte();
                }
                poked_ = true;
                break;
            }
            case 11:
                // A load of the image as it stands: header kept with the
                // signature, tables set up afresh.
                image_.FinishLoad((in.Byte() & 1) != 0);
                model_.clear();
                ids_.clear();
                poked_ = false;
                break;
            case 12:
                image_.StoreRestartWord(in.Word());
                break;
        }
    }

    void CheckModel() {
        for (const auto& [name, b] : model_) {
            Check(image_.Find(name.c_str()) == b.id);
            std::vector<uint8_t> out(b.data.size() + 1, 0x5A);
            Check(image_.Read(int32_t(out.size()), b.id, out.data()) == int32_t(b.data.size()));
            out.pop_back();
            Check(out == b.data);
        }
    }

    BbramImage image_;
    uint8_t* bytes_;
    std::map<std::string, Block> model_;
    std::vector<int32_t> ids_;
    bool poked_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One heap image of exactly the image's size, so a step outside it lands
    // in the allocator's guard zone.
    static uint8_t* const bytes = new uint8_t[kImageSize];
    Input in(data, size);
    Harness harness(bytes);
    harness.Run(in);
    return 0;
}
