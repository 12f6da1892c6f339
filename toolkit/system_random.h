#pragma once
#include "toolkit/services.h"

#include <cstdint>

namespace velmora::toolkit {

/// The real generator: a 64-bit mixing generator whose reseed folds a high-resolution clock
/// reading and a reseed counter into the running state instead of replacing it.
class SystemRandom final : public Random {
  public:
    SystemRandom();
    float Next() override;
    void Reseed() override;

  private:
    std::uint64_t state_;
    std::uint64_t reseeds_ = 0;
};

} // namespace velmora::toolkit
