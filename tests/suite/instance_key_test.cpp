/*
 * Checks a SHA-256 digest, the key that names a running instance, and the session name against
 * fixed tables. A key comes from a user id, a session text and a program text, and must come out
 * the same on each call yet differ when one input changes. The key tests write their session texts
 * as literals and never call SessionName, so a change there shows only in the last test.
 */
#include "suite/instance_key.h"
#include "suite/sha256.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace velmora::suite {
namespace {

// Writes the high half of each byte first, so 0xe3 becomes "e3" and 32 bytes give the 64
// lower-case digits the expected digests are written in.
std::string Hex(const std::array<std::uint8_t, 32>& digest) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t byte : digest) {
        text += Digits[byte >> 4];
        text += Digits[byte & 0xF];
    }
    return text;
}

TEST(Sha256, StandardTestVectors) {
    struct Case {
        const char* name;
        std::string input;
        const char* digest;
    };
    // SHA-256 pads with one marker byte and an 8-byte length to a multiple of 64. At 56 bytes that
    // makes 65, which spills into a second block; 1000 bytes are 15 full blocks and a tail of 40,
    // where the padding still fits.
    const Case cases[] = {
        {"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"56 bytes: the length needs a second block",
         "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"1000 bytes: many blocks and a tail", std::string(1000, 'a'),
         "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Hex(Sha256(c.input)), c.digest);
    }
}

const std::string Tarnik = "Tarnik.Solubilitat:Equilibri en dissolucions saturades";

/// The names stay what running copies of earlier builds use, so a new build and an old one
/// never run side by side in one session.
TEST(InstanceKey, NamesArePrefixDashAndDigest) {
    struct Case {
        const char* name;
        unsigned uid;
        const char* session;
        std::string program;
        const char* key;
    };
    // The first program text keeps "Tarnik" and stops at its dot. The other two have no usable
    // start, one opening with a dot and one being empty, so "velmora" stands in; the digits after
    // the dash still tell them apart.
    const Case cases[] = {
        {"the simulation", 1000, "x11 :0", Tarnik, "Tarnik-1f1a2469c9d29565"},
        {"path separators stop the prefix", 0, "offscreen", "../../etc/x",
         "velmora-ed051f7ac671c479"},
        {"an empty key", 1000, "wayland wayland-0", "", "velmora-bc87995e6b6f3021"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InstanceKey(c.uid, c.session, c.program), c.key);
    }
}

TEST(InstanceKey, ShortFileSafeAndDistinct) {
    struct Case {
        const char* name;
        unsigned uid, otherUid;
        std::string session, otherSession;
        std::string program, otherProgram;
    };
    // Each row changes just one of the three inputs, so a key that ignored that input would fail
    // its row.
    const Case cases[] = {
        {"another program", 1000, 1000, "x11 :0", "x11 :0", Tarnik, "Velmora3.Velmora:Velmora"},
        {"another display", 1000, 1000, "x11 :0", "x11 :1", Tarnik, Tarnik},
        {"another user", 1000, 1001, "x11 :0", "x11 :0", Tarnik, Tarnik},
        {"accents", 0, 0, "x11 :0", "x11 :0", "Solubilitat:Equilibri ió",
         "Solubilitat:Equilibri io"},
        {"long keys alike at the start", 0, 0, "wayland wayland-0", "wayland wayland-0",
         std::string(200, 'a') + "1", std::string(200, 'a') + "2"},
    };
    // With the dash and 16 hex digits seen in the expected keys, a limit of 33 leaves 16
    // characters for the prefix.
    const std::regex fileSafe("[A-Za-z0-9-]{1,33}");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string key = InstanceKey(c.uid, c.session, c.program);
        EXPECT_TRUE(std::regex_match(key, fileSafe)) << key;
        EXPECT_EQ(InstanceKey(c.uid, c.session, c.program), key);
        // The two 201-character programs differ only in their last character, so the digest has to
        // cover the whole text, not just the part that fits the key.
        EXPECT_NE(InstanceKey(c.otherUid, c.otherSession, c.otherProgram), key);
    }
}

TEST(SessionName, OneDisplayIsOneSession) {
    struct Side {
        const char* platform;
        const char* display;
        const char* wayland;
    };
    struct Case {
        const char* name;
        Side one, other;
        bool same;
    };
    // Under xcb the display decides, without its screen number: ":0", ":0.0" and "unix:0.1" are
    // one session, while a host such as "localhost" makes another. Under wayland the socket
    // decides, and an empty one counts as "wayland-0".
    const Case cases[] = {
        {"display with and without its screen", {"xcb", ":0", ""}, {"xcb", ":0.0", ""}, true},
        {"local display written with unix", {"xcb", ":0", ""}, {"xcb", "unix:0.1", ""}, true},
        {"X ignores the Wayland socket", {"xcb", ":0", "wayland-0"}, {"xcb", ":0", ""}, true},
        {"Wayland socket by default name",
         {"wayland", ":0", ""},
         {"wayland", ":1", "wayland-0"},
         true},
        {"two displays", {"xcb", ":0", ""}, {"xcb", ":1", ""}, false},
        {"local and forwarded display", {"xcb", ":10.0", ""}, {"xcb", "localhost:10.0", ""}, false},
        {"two Wayland sockets", {"wayland", "", "wayland-0"}, {"wayland", "", "wayland-1"}, false},
        {"X and Wayland", {"xcb", ":0", "wayland-0"}, {"wayland", ":0", "wayland-0"}, false},
        {"a platform without a display", {"offscreen", ":0", ""}, {"xcb", ":0", ""}, false},
        {"a display without a colon", {"xcb", "odd", ""}, {"xcb", ":0", ""}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string a = SessionName(c.one.platform, c.one.display, c.one.wayland);
        const std::string b = SessionName(c.other.platform, c.other.display, c.other.wayland);
        // One comparison serves both kinds of row, and a failure prints the two names.
        EXPECT_EQ(a == b, c.same) << a << " / " << b;
    }
}

} // namespace
} // namespace velmora::suite
