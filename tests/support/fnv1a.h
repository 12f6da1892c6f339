#pragma once
// A 64-bit FNV-1a hash over the bits of plain values, for tests that pin a whole state: two
// states hash alike only when every bit they feed in, in the same order, is equal.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace velmora::support {

class Fnv1a {
  public:
    /// Feeds the bytes of a 2- or 4-byte value (a float, an int16 or an int32) lowest first.
    template <class T> void Add(T v) {
        using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint16_t>;
        static_assert(sizeof(T) == sizeof(Bits));
        const auto bits = static_cast<std::uint64_t>(std::bit_cast<Bits>(v));
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            h_ = (h_ ^ ((bits >> (8 * i)) & 0xFF)) * 0x100000001B3ull;
        }
    }
    /// Feeds every entry of a table in index order.
    template <class T, std::size_t N> void Add(const std::array<T, N>& table) {
        for (const T& v : table) {
            Add(v);
        }
    }
    std::uint64_t Value() const { return h_; }

  private:
    std::uint64_t h_ = 0xCBF29CE484222325ull;
};

} // namespace velmora::support
