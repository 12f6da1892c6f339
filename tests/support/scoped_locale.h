#pragma once
// The C library's locale for one scope. The users' locale, ca_ES.UTF-8, writes a decimal
// comma, so a number routine that consults the locale shows itself under it.
#include <clocale>
#include <string>

namespace velmora::support {

/// The locale of Velmora's users; scripts/install-deps.sh generates it.
inline constexpr const char* CatalanLocale = "ca_ES.UTF-8";

/// Applies a locale to every category for the scope, then restores the previous one.
class ScopedLocale {
  public:
    explicit ScopedLocale(const char* name) {
        const char* previous = std::setlocale(LC_ALL, nullptr);
        saved_ = previous != nullptr ? previous : "C";
        applied_ = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~ScopedLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    /// False when the locale is not installed (the previous one then stays).
    bool Applied() const { return applied_; }

  private:
    std::string saved_;
    bool applied_ = false;
};

} // namespace velmora::support
