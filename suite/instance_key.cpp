/*
 * Turns a user, a desktop session and a program into one short file name. SessionName reduces the
 * ways of writing a display to one text, which fits InstanceKey's `session`. InstanceKey hashes
 * all three parts and puts a readable prefix in front, so programs with equal prefixes still
 * differ by their digests.
 */
#include "suite/instance_key.h"

#include "suite/sha256.h"

#include <cstddef>

namespace velmora::suite {

namespace {

/// Letters and digits of a key kept at the start of a name.
constexpr std::size_t MaxPrefixChars = 16;
/// Hexadecimal digits of the digest in a name.
constexpr std::size_t DigestChars = 16;

bool Plain(char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
}

std::string Prefix(std::string_view program) {
    std::string prefix;
    for (const char ch : program) {
        // Stops at the first other character and does not skip it: "ab-cd" gives "ab", and "-ab"
        // gives the fallback.
        if (!Plain(ch) || prefix.size() == MaxPrefixChars) {
            break;
        }
        prefix += ch;
    }
    return prefix.empty() ? std::string("velmora") : prefix;
}

std::string Hex(const std::array<std::uint8_t, 32>& digest, std::size_t digits) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    // Each byte adds two digits, high half first, so 16 digits use 8 bytes. `digits` must not
    // exceed 64, or the index would leave the digest.
    for (std::size_t i = 0; text.size() < digits; ++i) {
        text += Digits[digest[i] >> 4];
        text += Digits[digest[i] & 0xF];
    }
    text.resize(digits);
    return text;
}

} // namespace

std::string SessionName(std::string_view platform, std::string_view display,
                        std::string_view wayland) {
    if (platform == "xcb") {
        // [host]:display[.screen]: every screen of one X server belongs to one session.
        const std::size_t colon = display.rfind(':');
        if (colon == std::string_view::npos) {
            return "x11 " + std::string(display);
        }
        std::string_view host = display.substr(0, colon);
        if (host == "unix") {
            host = {};
        }
        const std::string_view rest = display.substr(colon + 1);
        return "x11 " + std::string(host) + ":" + std::string(rest.substr(0, rest.find('.')));
    }
    if (platform.substr(0, 7) == "wayland") {
        return "wayland " + (wayland.empty() ? std::string("wayland-0") : std::string(wayland));
    }
    return std::string(platform);
}

std::string InstanceKey(unsigned uid, std::string_view session, std::string_view program) {
    // The line breaks keep the fields apart: without them user 1 with session "1x" and user 11
    // with session "x" would hash the same text.
    const std::string whole =
        std::to_string(uid) + '\n' + std::string(session) + '\n' + std::string(program);
    return Prefix(program) + '-' + Hex(Sha256(whole), DigestChars);
}

} // namespace velmora::suite
