#include "suite/budget_file.h"

#include "toolkit/number_text.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace velmora::suite {

namespace {

using toolkit::Result;

/// Closes its descriptor on every path out of the scope that opened it.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&&) = delete;
    int Get() const { return fd_; }
    /// Closes now and reports whether the close succeeded (a failed close can mean lost data).
    bool Close() {
        const int fd = std::exchange(fd_, -1);
        return fd >= 0 && ::close(fd) == 0;
    }

  private:
    int fd_;
};

std::string ErrorText(int error) {
    return std::generic_category().message(error);
}

Result WriteFailure(const std::string& path, int error) {
    return Result::Failure("No s'ha pogut escriure el fitxer " + path + ": " + ErrorText(error));
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return home;
    }
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_dir == nullptr) {
        return {};
    }
    return found->pw_dir;
}

std::string WithoutTrailingSlashes(std::string path) {
    while (!path.empty() && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

/// The folder part of a path: "." for a bare name, "/" for a name in the root.
std::string ParentFolder(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    if (slash == 0) {
        return "/";
    }
    return path.substr(0, slash);
}

/// Creates every missing level of `folder`, each one owner-only. Levels that exist are left
/// as they are. Returns 0 or the errno of the failure.
int MakeFolders(const std::string& folder) {
    std::size_t end = 0;
    while (end != std::string::npos) {
        end = folder.find('/', end + 1);
        const std::string level = folder.substr(0, end);
        struct stat st {};
        if (::stat(level.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) {
                return ENOTDIR;
            }
            continue;
        }
        if (errno != ENOENT) {
            return errno;
        }
        if (::mkdir(level.c_str(), 0700) != 0 && errno != EEXIST) {
            return errno;
        }
    }
    return 0;
}

/// Writes all of `text`, resuming after interruptions and partial writes. 0 or an errno.
int WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

/// Splits the bytes read into fields. `complete` tells whether they are the whole file: when
/// they are only its first bytes, a field that runs to their end is cut and is not returned.
class FieldReader {
  public:
    FieldReader(std::string_view data, bool complete) : data_(data), complete_(complete) {}

    /// The next field's text, or nothing when the data has ended (or the field is cut).
    std::optional<std::string_view> Next() {
        if (pos_ >= data_.size()) {
            return std::nullopt;
        }
        while (pos_ < data_.size() && data_[pos_] == ' ') {
            ++pos_;
        }
        if (pos_ < data_.size() && data_[pos_] == '"') {
            const std::size_t close = data_.find('"', pos_ + 1);
            if (close == std::string_view::npos) {
                return RestOfData(pos_ + 1);
            }
            const std::string_view field = data_.substr(pos_ + 1, close - pos_ - 1);
            SkipPastSeparator(close + 1);
            return field;
        }
        const std::size_t separator = data_.find_first_of(",\r\n", pos_);
        if (separator == std::string_view::npos) {
            return RestOfData(pos_);
        }
        const std::string_view field = data_.substr(pos_, separator - pos_);
        SkipPastSeparator(separator);
        return field;
    }

  private:
    std::optional<std::string_view> RestOfData(std::size_t from) {
        pos_ = data_.size();
        if (!complete_) {
            return std::nullopt;
        }
        return data_.substr(from);
    }

    /// Moves past the next comma or line end at or after `from` (CR LF counts as one).
    void SkipPastSeparator(std::size_t from) {
        const std::size_t separator = data_.find_first_of(",\r\n", from);
        if (separator == std::string_view::npos) {
            pos_ = data_.size();
            return;
        }
        pos_ = separator + 1;
        if (data_[separator] == '\r' && pos_ < data_.size() && data_[pos_] == '\n') {
            ++pos_;
        }
    }

    std::string_view data_;
    bool complete_;
    std::size_t pos_ = 0;
};

/// The number a field's text begins with, blanks and tabs ignored; 0 when there is none.
double FieldNumber(std::string_view field) {
    return toolkit::Val(field);
}

/// A number as a budget: rounded half to even, then 0 unless it lies in 0..32767 (NaN too).
std::int16_t RoundedToBudget(double number) {
    const double rounded = toolkit::RoundHalfEven(number);
    if (!(rounded >= 0 && rounded <= 32767)) {
        return 0;
    }
    return static_cast<std::int16_t>(rounded);
}

/// The budget in a field's text, or 0 (see ReadBudgetFile).
std::int16_t BudgetFromField(std::string_view field) {
    return RoundedToBudget(FieldNumber(field));
}

/// The bytes that the reader looks at: up to BudgetReadLimit + 1 of them, one beyond the
/// limit telling whether the file goes on after it.
using ReadBuffer = std::array<char, BudgetReadLimit + 1>;

/// Opens `path` for reading only when it is a regular file. Non-blocking, so that opening a
/// FIFO returns at once; it is then refused as not regular. Closed (-1 inside) otherwise.
FileDescriptor OpenRegularFile(const std::string& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    if (file.Get() >= 0 && (::fstat(file.Get(), &st) != 0 || !S_ISREG(st.st_mode))) {
        file.Close();
    }
    return file;
}

/// Reads from `fd` until `buffer` is full or the file ends, resuming after interruptions.
/// How many bytes were read, or nothing when reading failed.
std::optional<std::size_t> ReadHead(int fd, ReadBuffer& buffer) {
    std::size_t got = 0;
    while (got < buffer.size()) {
        const ssize_t n = ::read(fd, buffer.data() + got, buffer.size() - got);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    return got;
}

/// The second field of the first `got` bytes read, or nothing when the file holds fewer than
/// two fields that end within the limit.
std::optional<std::string_view> SecondField(const ReadBuffer& buffer, std::size_t got) {
    const bool complete = got <= BudgetReadLimit;
    FieldReader fields(std::string_view(buffer.data(), complete ? got : BudgetReadLimit), complete);
    if (!fields.Next()) {
        return std::nullopt;
    }
    return fields.Next();
}

} // namespace

std::string DefaultBudgetPath() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache != nullptr && cache[0] == '/') {
        return WithoutTrailingSlashes(cache) + "/velmora/Optim_boles.txt";
    }
    const std::string home = HomeFolder();
    if (home.empty()) {
        return {};
    }
    return WithoutTrailingSlashes(home) + "/.cache/velmora/Optim_boles.txt";
}

Result WriteBudgetFile(const std::string& path, float tickAllowance, std::int16_t count) {
    if (path.empty()) {
        return WriteFailure(path, ENOENT);
    }
    if (const int error = MakeFolders(ParentFolder(path)); error != 0) {
        return WriteFailure(path, error);
    }
    const std::string text =
        toolkit::NumberText(tickAllowance) + "\r\n" + toolkit::NumberText(count) + "\r\n";

    std::string temporary = path + ".XXXXXX";
    FileDescriptor file(::mkstemp(temporary.data()));
    if (file.Get() < 0) {
        return WriteFailure(path, errno);
    }
    int error = WriteAll(file.Get(), text);
    if (error == 0 && ::fsync(file.Get()) != 0) {
        error = errno;
    }
    if (!file.Close() && error == 0) {
        error = errno;
    }
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        return WriteFailure(path, error);
    }
    return Result::Success();
}

std::int16_t ReadBudgetFile(const std::string& path) {
    FileDescriptor file = OpenRegularFile(path);
    if (file.Get() < 0) {
        return 0;
    }
    ReadBuffer buffer{};
    const std::optional<std::size_t> got = ReadHead(file.Get(), buffer);
    file.Close();
    if (!got) {
        return 0;
    }
    const std::optional<std::string_view> second = SecondField(buffer, *got);
    return second ? BudgetFromField(*second) : 0;
}

Result DeleteBudgetFile(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return Result::Success();
        }
        return Result::Failure("No s'ha pogut esborrar el fitxer " + path + ": " +
                               ErrorText(errno));
    }
    if (!S_ISREG(st.st_mode)) {
        return Result::Failure("No s'ha esborrat " + path + ": no és un fitxer normal");
    }
    if (::unlink(path.c_str()) != 0) {
        return Result::Failure("No s'ha pogut esborrar el fitxer " + path + ": " +
                               ErrorText(errno));
    }
    return Result::Success();
}

} // namespace velmora::suite
