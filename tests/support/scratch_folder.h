#pragma once
#include <string>

namespace velmora::support {

/// A new, empty folder of this object's own under the system's temporary folder ($TMPDIR or
/// /tmp), made with mkdtemp: tests run in parallel processes, so a fixed name would be shared.
/// Removed with everything in it when the object goes.
class ScratchFolder {
  public:
    /// Throws std::runtime_error when the folder cannot be made. `stem` starts its name.
    explicit ScratchFolder(const std::string& stem = "velmora_test");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    /// The folder's absolute path, without a trailing slash.
    const std::string& Path() const { return path_; }
    /// The path of `name` inside the folder (the file is not made).
    std::string File(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

} // namespace velmora::support
