// The byte permutation over the first tenth of asset files (pictures and Ogg sounds).
// The data tools and every loader share it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace scramble_detail {

struct Tables {
    std::array<uint8_t, 256> forward{};
    std::array<uint8_t, 256> inverse{};
};

// A fixed shuffle of 0..255 drawn from a small linear congruential generator.
constexpr Tables MakeTables()
{
    Tables t;
    for (int i = 0; i < 256; ++i) {
        t.forward[i] = static_cast<uint8_t>(i);
    }
    uint32_t state = 0x5EED1234u;
    for (int i = 255; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        int j = static_cast<int>((state >> 8) % static_cast<uint32_t>(i + 1));
        uint8_t tmp = t.forward[i];
        t.forward[i] = t.forward[j];
        t.forward[j] = tmp;
    }
    for (int i = 0; i < 256; ++i) {
        t.inverse[t.forward[i]] = static_cast<uint8_t>(i);
    }
    return t;
}

inline constexpr Tables kTables = MakeTables();

}  // namespace scramble_detail

// The stretch that is scrambled: the first size / 10 bytes (none below 10 bytes).
constexpr size_t ScrambledLength(size_t size)
{
    return size / 10;
}

inline void ScrambleAsset(uint8_t* data, size_t size)
{
    for (size_t i = 0, n = ScrambledLength(size); i < n; ++i) {
        data[i] = scramble_detail::kTables.forward[data[i]];
    }
}

inline void UnscrambleAsset(uint8_t* data, size_t size)
{
    for (size_t i = 0, n = ScrambledLength(size); i < n; ++i) {
        data[i] = scramble_detail::kTables.inverse[data[i]];
    }
}
