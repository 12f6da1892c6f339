/*
 * Checks writing, reading, deleting and locating the budget file against the real file system and
 * environment. The fixture gives each test its own folder and one budget path; the table-driven
 * tests prepare that path, call the function and look at what is left on disk. Cases that need
 * another user, a signal setting or a size limit run in a forked child, so the test process keeps
 * its own and gets back only an exit status. The path tests change variables through a guard that
 * restores them.
 */
#include "suite/budget_file.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velmora::suite {
namespace {

namespace fs = std::filesystem;

/// Runs `body` in a child process and returns its exit status (-1 when it did not exit).
/// With `asOtherUser`, a child of root first becomes the user "nobody": root may read and
/// write whatever the rights say, so only another user shows what the rights refuse.
int InChild(bool asOtherUser, const std::function<int()>& body) {
    // fork copies unwritten stdio buffers, so they are emptied first; otherwise the child could
    // print the same text again.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    // The child leaves through _exit on both paths, so it does not run the fixture's destructor
    // and remove the folder the parent still uses.
    if (pid == 0) {
        if (asOtherUser && ::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            const uid_t uid = nobody != nullptr ? nobody->pw_uid : 65534;
            const gid_t gid = nobody != nullptr ? nobody->pw_gid : 65534;
            // The order matters: once the user id is given up, the right to change the groups is
            // gone. Setting the real, effective and saved ids together leaves no way back to root.
            // A failure exits with 100, which a caller expecting 0 sees as a failed case.
            if (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 ||
                ::setresuid(uid, uid, uid) != 0) {
                ::_exit(100);
            }
        }
        ::_exit(body());
    }
    int status = 0;
    // A failed fork or a child ended by a signal gives -1, which no exit status can equal, since
    // those run from 0 to 255.
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

/// A fresh folder for each test, removed with everything in it afterwards.
struct BudgetFolder : ::testing::Test {
    // Must stay ahead of Root and File: both are initialised from it, and members are built in
    // order of declaration.
    support::ScratchFolder Scratch{"velmora_budget"};
    fs::path Root = Scratch.Path();
    std::string File = Scratch.File("Optim_boles.txt");

    /// Removes whatever is at the budget path.
    void Clear() {
        std::error_code ignored;
        fs::remove_all(File, ignored);
    }
    static void Put(const std::string& path, const std::string& bytes) {
        // The temporary stream closes at the end of this statement, so the bytes can be read as
        // soon as Put returns. Binary mode keeps CR and LF as given.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::size_t EntriesInRoot() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(Root), {}));
    }
    /// Names of the writer's temporary files ("Optim_boles.txt.XXXXXX") anywhere below Root.
    std::vector<std::string> TemporaryFiles() const {
        std::vector<std::string> found;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Root)) {
            // rfind at position 0 tests the start of the name. The dot that ends the prefix keeps
            // the budget file itself out of the result.
            if (entry.path().filename().string().rfind("Optim_boles.txt.", 0) == 0) {
                found.push_back(entry.path().string());
            }
        }
        return found;
    }
    /// Lets another user reach the files below Root (Root itself is made owner-only).
    void OpenRootToOthers() const {
        fs::permissions(Root, fs::perms::others_exec | fs::perms::group_exec,
                        fs::perm_options::add);
    }
};

TEST_F(BudgetFolder, WritesTwoCrLfLinesAndNothingElseOverAnEarlierFile) {
    struct Case {
        const char* name;
        std::int16_t count;
        std::string bytes;
    };
    const Case cases[] = {
        {"count 50, 11 bytes", 50, " .07\r\n 50\r\n"},
        {"count 150, 12 bytes", 150, " .07\r\n 150\r\n"},
        {"count 400, 12 bytes", 400, " .07\r\n 400\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The earlier file has 108 bytes against 11 or 12 new ones, so a write that did not
        // shorten it would leave a tail for the byte comparison to find.
        Put(File, std::string(100, 'x') + "\r\n 999\r\n");
        const toolkit::Result written = WriteBudgetFile(File, 0.07f, c.count);
        ASSERT_TRUE(written.Ok) << written.Error;
        EXPECT_EQ(Bytes(File), c.bytes);
        EXPECT_EQ(ReadBudgetFile(File), c.count);
        EXPECT_EQ(EntriesInRoot(), 1u) << "no temporary file is left behind";
    }
}

TEST_F(BudgetFolder, CreatesMissingFoldersOwnerOnly) {
    const fs::path cache = Root / "cache";
    const fs::path velmora = cache / "velmora";
    const std::string path = (velmora / "Optim_boles.txt").string();

    const toolkit::Result written = WriteBudgetFile(path, 0.07f, 150);

    ASSERT_TRUE(written.Ok) << written.Error;
    for (const fs::path& folder : {cache, velmora}) {
        SCOPED_TRACE(folder.string());
        EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    }
    EXPECT_EQ(ReadBudgetFile(path), 150);
}

TEST_F(BudgetFolder, AFailedWriteReportsThePathLeavesNoTemporaryFileAndKeepsTheOldFile) {
    const std::string earlier = " .07\r\n 90\r\n";
    const std::string readOnly = (Root / "read-only").string();
    struct Case {
        const char* name;
        std::function<std::string()> make; ///< prepares the folder, returns the path to write
        std::function<void()> restrict;    ///< run in the writing child before it writes
        bool asOtherUser = false;
    };
    const Case cases[] = {
        {"parent is a regular file",
         [&] {
             Put(File, "x");
             return File + "/Optim_boles.txt";
         },
         [] {}},
        {"empty path", [] { return std::string(); }, [] {}},
        {"rename fails: a folder at the path",
         [&] {
             fs::create_directory(File);
             return File;
         },
         [] {}},
        {"read-only folder",
         [&] {
             // Root must let the other user through, or the write would already fail there and not
             // at the read-only folder.
             OpenRootToOthers();
             fs::create_directory(readOnly);
             Put(readOnly + "/Optim_boles.txt", earlier);
             // 0777 without the write bits is 0555: the folder can be entered and listed, but no
             // entry can be created in it. The owner loses the right too, so the case also holds
             // when a plain user runs the tests and InChild changes no ids.
             fs::permissions(readOnly, fs::perms::all & ~fs::perms::owner_write &
                                           ~fs::perms::group_write & ~fs::perms::others_write);
             return readOnly + "/Optim_boles.txt";
         },
         [] {}, true},
        {"full disk: the write stops after 4 bytes",
         [&] {
             Put(File, earlier);
             return File;
         },
         [] {
             // By default SIGXFSZ ends a process that writes past its size limit; ignored, it lets
             // the write call return an error instead.
             std::signal(SIGXFSZ, SIG_IGN);
             // Of the 12 bytes " .07\r\n 150\r\n" only the first four, " .07", fit under this soft
             // limit.
             const rlimit four{4, RLIM_INFINITY};
             ::setrlimit(RLIMIT_FSIZE, &four);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        const std::string path = c.make();
        // A missing path gives the type not_found, so the comparison after the write also shows
        // that nothing was created there.
        const fs::file_type typeBefore = fs::symlink_status(path).type();
        const std::optional<std::string> before =
            fs::is_regular_file(path) ? std::optional(Bytes(path)) : std::nullopt;
        const int status = InChild(c.asOtherUser, [&] {
            c.restrict();
            const toolkit::Result written = WriteBudgetFile(path, 0.07f, 150);
            const std::string prefix = "No s'ha pogut escriure el fitxer " + path + ": ";
            std::fprintf(stderr, "%s\n", written.Error.c_str());
            // The system's reason after the prefix is printed but not compared. An unexpected
            // success gives 1, so it fails the case like a wrong message does.
            return !written.Ok && written.Error.rfind(prefix, 0) == 0 ? 0 : 1;
        });
        EXPECT_EQ(status, 0) << "the write reports a failure that names the path";
        EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{}) << "no temporary file is left";
        EXPECT_EQ(fs::symlink_status(path).type(), typeBefore) << "what was there is left";
        if (before) {
            EXPECT_EQ(Bytes(path), *before) << "the earlier file is kept whole";
        }
    }
    // Entries can be removed only from a folder with write right, so the owner gets it back before
    // the fixture cleans up.
    fs::permissions(readOnly, fs::perms::owner_all, fs::perm_options::add);
}

TEST_F(BudgetFolder, ReadsTheSecondFieldAsARoundedCount) {
    struct Case {
        const char* name;
        // The long cases bracket how far the reader looks: after 4080 letters the count ends at
        // offset 4085 and is taken, behind 5000 blanks it is not. The digits of 12345678 fill
        // offsets 4092 to 4099; cut to 1234 they would look like a valid count, yet 0 is expected.
        std::string bytes;
        std::int16_t expected;
    };
    // Blanks and tabs inside the count are dropped, so " 3 9 0" is 390. Halves go to the even
    // neighbour: 390.5 gives 390 and 391.5 gives 392, while 32767.5 would become 32768, too large
    // for 16 signed bits, and gives 0. Strings with NULs get an explicit length, since the plain
    // constructor would stop at the first one.
    const Case cases[] = {
        {"file of the writer", " .07\r\n 150\r\n", 150},
        {"comma on one line", "1,250", 250},
        {"one line only", " .07\r\n", 0},
        {"empty second line", " .07\r\n\r\n", 0},
        {"letters only", " .07\r\nabc\r\n", 0},
        {"beyond 32767", " .07\r\n 40000\r\n", 0},
        {"negative", " .07\r\n-20\r\n", 0},
        {"largest count", " .07\r\n 32767\r\n", 32767},
        {"rounds beyond 32767", " .07\r\n 32767.5\r\n", 0},
        {"small negative rounds to 0", " .07\r\n-0.4\r\n", 0},
        {"blanks between digits", " .07\r\n 3 9 0\r\n", 390},
        {"tabs between digits", " .07\r\n\t1\t5 0\r\n", 150},
        {"half to even, down", " .07\r\n 390.5\r\n", 390},
        {"half to even, up", " .07\r\n 391.5\r\n", 392},
        {"digits then letters", " .07\r\n 150abc\r\n", 150},
        {"point without fraction", " .07\r\n 150.\r\n", 150},
        {"exponent", " .07\r\n 1.5E2\r\n", 150},
        {"exponent without digits is not taken", " .07\r\n 150e\r\n", 150},
        {"exponent beyond any double", " .07\r\n 1e400\r\n", 0},
        {"plus sign", " .07\r\n+150\r\n", 150},
        {"LF line ends", " .07\n 150\n", 150},
        {"CR line ends", " .07\r 150\r", 150},
        {"last line without an end", " .07\r\n 150", 150},
        {"third line ignored", " .07\r\n 150\r\n 999\r\n", 150},
        {"quoted fields keep their commas", "\"a,b\",\"1 50\"\r\n", 150},
        {"NULs in the first field", std::string("\0\0\0\r\n 150\r\n", 11), 150},
        {"binary bytes without a separator", std::string("\x7f\x00\x01\xfe\xff\x00\x80", 7), 0},
        {"fields within the bytes read, file goes on",
         std::string(4080, 'x') + "\r\n 150\r\n" + std::string(10000, 'y'), 150},
        {"second field cut by the bytes read", std::string(4090, 'x') + "\r\n12345678\r\n", 0},
        {"fields only beyond the bytes read", std::string(5000, ' ') + " .07\r\n 150\r\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put(File, c.bytes);
        EXPECT_EQ(ReadBudgetFile(File), c.expected);
    }
}

TEST_F(BudgetFolder, ReadsZeroWithoutBlockingFromWhatIsNoBudgetFile) {
    const std::string budget = " .07\r\n 150\r\n";
    // ftruncate extends the file with a hole that reads as NULs, so it reaches 1 << 30 bytes
    // without a gigabyte being written.
    const auto sparse = [&](const std::string& start) {
        Put(File, start);
        const int fd = ::open(File.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, off_t{1} << 30), 0);
        ::close(fd);
    };
    struct Case {
        const char* name;
        std::function<void()> make;
        std::int16_t expected;
        bool asOtherUser = false; ///< read by another user than the file's owner
    };
    // A plain open of a FIFO for reading waits for a writer, and /dev/zero has no end, so both
    // would hang a careless reader. In the 10 MiB and 1 GiB pairs size alone decides nothing: a
    // budget at the start gives 150, otherwise the result is 0.
    const Case cases[] = {
        {"missing file", [] {}, 0},
        {"empty file", [&] { Put(File, ""); }, 0},
        {"folder", [&] { fs::create_directory(File); }, 0},
        {"FIFO without a writer", [&] { ASSERT_EQ(::mkfifo(File.c_str(), 0600), 0); }, 0},
        {"link to an endless device", [&] { fs::create_symlink("/dev/zero", File); }, 0},
        {"link to a file without read right",
         [&] {
             OpenRootToOthers();
             // The target holds a valid budget, so a read that got past the rights would show as
             // 150.
             Put(File + ".target", budget);
             fs::permissions(File + ".target", fs::perms::none);
             fs::create_symlink(File + ".target", File);
         },
         0, true},
        {"file without read right",
         [&] {
             OpenRootToOthers();
             Put(File, budget);
             fs::permissions(File, fs::perms::none);
         },
         0, true},
        {"link to nothing", [&] { fs::create_symlink(File + ".gone", File); }, 0},
        {"a 10 MiB line", [&] { Put(File, std::string(10 << 20, '7') + "\r\n 150\r\n"); }, 0},
        {"a budget, then a 10 MiB line", [&] { Put(File, budget + std::string(10 << 20, '7')); },
         150},
        {"1 GiB of NULs", [&] { sparse(""); }, 0},
        {"1 GiB file with a budget at its start", [&] { sparse(budget); }, 150},
    };
    // A read that blocks or reads the whole file ends the test program instead of hanging it.
    ::alarm(20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        c.make();
        if (c.asOtherUser) {
            // The child reports by exit status because a failed EXPECT recorded there would be
            // lost to the parent. It does not inherit the alarm; if it blocks, the alarm ends the
            // waiting parent.
            EXPECT_EQ(InChild(true, [&] { return ReadBudgetFile(File) == c.expected ? 0 : 1; }), 0);
        } else {
            EXPECT_EQ(ReadBudgetFile(File), c.expected);
        }
        std::error_code ignored;
        // Clear removes only the link at File, so its target has to go separately.
        fs::remove(File + ".target", ignored);
    }
    ::alarm(0);
}

TEST_F(BudgetFolder, DeleteRemovesOnlyARegularFile) {
    struct Case {
        const char* name;
        std::function<void()> make;
        bool ok;
        bool remains;
    };
    const Case cases[] = {
        {"regular file", [&] { Put(File, " .07\r\n 150\r\n"); }, true, false},
        {"missing file counts as deleted", [] {}, true, false},
        {"folder is left", [&] { fs::create_directory(File); }, false, true},
        {"link is left",
         [&] {
             Put(File + ".target", "x");
             fs::create_symlink(File + ".target", File);
         },
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        c.make();
        const toolkit::Result deleted = DeleteBudgetFile(File);
        EXPECT_EQ(deleted.Ok, c.ok) << deleted.Error;
        EXPECT_EQ(deleted.Ok, deleted.Error.empty());
        // This looks at the link itself and not at its target, so a deleted link would be noticed
        // although the target still exists.
        EXPECT_EQ(fs::symlink_status(File).type() != fs::file_type::not_found, c.remains);
    }
}

/// Sets or unsets an environment variable for one scope, then restores it.
class ScopedVariable {
  public:
    // The value is copied because a later setenv or unsetenv can invalidate the pointer from
    // getenv. The name is not copied: the caller's string must outlive this object, as the
    // literals used here do.
    explicit ScopedVariable(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) {
            saved_ = value;
        }
    }
    ~ScopedVariable() {
        if (saved_) {
            ::setenv(name_, saved_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    void Set(const char* value) const {
        if (value != nullptr) {
            ::setenv(name_, value, 1);
        } else {
            ::unsetenv(name_);
        }
    }

  private:
    const char* name_;
    // Empty when the variable was unset, which differs from a variable set to "": the first is
    // unset again, the second is set back to an empty string.
    std::optional<std::string> saved_;
};

TEST(DefaultBudgetPath, IsInTheUsersCacheFolder) {
    const ScopedVariable cache("XDG_CACHE_HOME");
    const ScopedVariable home("HOME");
    struct Case {
        const char* name;
        const char* cache;
        const char* home;
        std::string expected;
    };
    // Only an absolute cache folder is used, and its trailing slash is not doubled. Unset, empty
    // and relative values fall back to .cache under HOME.
    const Case cases[] = {
        {"cache folder set", "/srv/c", "/home/ada", "/srv/c/velmora/Optim_boles.txt"},
        {"cache folder with a trailing slash", "/srv/c/", "/home/ada",
         "/srv/c/velmora/Optim_boles.txt"},
        {"cache folder unset", nullptr, "/home/ada", "/home/ada/.cache/velmora/Optim_boles.txt"},
        {"cache folder empty", "", "/home/ada", "/home/ada/.cache/velmora/Optim_boles.txt"},
        {"relative cache folder is invalid", "srv/c", "/home/ada",
         "/home/ada/.cache/velmora/Optim_boles.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cache.Set(c.cache);
        home.Set(c.home);
        EXPECT_EQ(DefaultBudgetPath(), c.expected);
    }
}

TEST(DefaultBudgetPath, WithoutHomeUsesTheUserDatabase) {
    const ScopedVariable cache("XDG_CACHE_HOME");
    const ScopedVariable home("HOME");
    cache.Set(nullptr);
    home.Set(nullptr);
    const passwd* user = ::getpwuid(::getuid());
    // Without an entry there is no folder to compare with. The skip returns from the test, and the
    // two guards still restore the variables.
    if (user == nullptr || user->pw_dir == nullptr) {
        GTEST_SKIP() << "this user has no entry in the user database";
    }
    EXPECT_EQ(DefaultBudgetPath(), std::string(user->pw_dir) + "/.cache/velmora/Optim_boles.txt");
}

} // namespace
} // namespace velmora::suite
