#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace velmora::suite {

/// The SHA-256 digest of `bytes` (FIPS 180-4), 32 bytes.
std::array<std::uint8_t, 32> Sha256(std::string_view bytes);

} // namespace velmora::suite
