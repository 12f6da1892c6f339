/*
 * Builds the whole text by appending to one string, with numbers going through two small to_chars
 * helpers. Each row writes its fields in the order of the header's column names, so header and row
 * code must change together.
 */
#include "simulation/kinetics/run_csv.h"

#include "simulation/chemistry/salt_table.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace velmora::simulation {

const char* const RunCsvHeader =
    "temps (s),temperatura (°C),sal,capacitat (ions),ions - (sòlid),ions + (sòlid),"
    "ions - (dissolució),ions + (dissolució),ions alliberats,ions recombinats";

namespace {

/// to_chars writes the C locale's digits and point, never the user's separator.
void AppendInteger(std::string& out, std::int64_t value) {
    // The longest 64-bit value takes 20 characters with its sign, so the conversion cannot run out
    // of room.
    std::array<char, 24> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    out.append(buffer.data(), end);
}

// One decimal absorbs the float's error: 25.3f widens to about 25.2999992 and still prints as
// 25.3, while 25 prints as 25.0.
void AppendTenths(std::string& out, float value) {
    std::array<char, 32> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                   static_cast<double>(value), std::chars_format::fixed, 1)
                         .ptr;
    out.append(buffer.data(), end);
}

} // namespace

std::string RunCsv(const std::vector<RunSample>& samples) {
    std::string out = "\xEF\xBB\xBF";
    out += RunCsvHeader;
    out += "\r\n";
    for (const RunSample& s : samples) {
        AppendInteger(out, s.Seconds);
        out += ',';
        AppendTenths(out, s.Celsius);
        out += ',';
        // The commas around this field are written even when no salt is found, so later columns
        // keep their place.
        if (const Salt* salt = FindSalt(s.SaltType)) {
            out += salt->Formula;
        }
        for (const std::int64_t v :
             {std::int64_t{s.Capacity}, std::int64_t{s.Ions.SolidAnions},
              std::int64_t{s.Ions.SolidCations}, std::int64_t{s.Ions.DissolvedAnions},
              std::int64_t{s.Ions.DissolvedCations}, std::int64_t{s.Released},
              std::int64_t{s.Rejoined}}) {
            out += ',';
            AppendInteger(out, v);
        }
        out += "\r\n";
    }
    return out;
}

} // namespace velmora::simulation
