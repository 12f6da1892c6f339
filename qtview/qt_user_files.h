#pragma once
#include "toolkit/services.h"

#include <string>

namespace velmora::qtview {

/// The user's documents folder (QStandardPaths::DocumentsLocation), or `folder` when given,
/// created when missing. New files take the first free name, as the report copies do.
class QtUserFiles final : public toolkit::UserFiles {
  public:
    explicit QtUserFiles(std::string folder = {});
    toolkit::SavedFile SaveNew(const std::string& stem, const std::string& suffix,
                               const std::string& bytes) override;

  private:
    std::string folder_;
};

} // namespace velmora::qtview
