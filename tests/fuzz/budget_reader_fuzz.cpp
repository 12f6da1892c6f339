// libFuzzer on the particle budget reader: each input is written to a real file and read by
// the real reader, which must not crash, hang or grow, and must hand back either 0 (no
// budget) or a count that the file can hold.
#include "suite/budget_file.h"

#include <algorithm>
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

namespace {

using velmora::suite::BudgetReadLimit;
using velmora::suite::ReadBudgetFile;
using velmora::suite::WriteBudgetFile;

/// A scratch folder for the whole run, with the input's file and the writer's copy.
struct Scratch {
    std::string Folder;
    std::string Input;
    std::string Copy;

    Scratch() {
        const char* tmp = std::getenv("TMPDIR");
        Folder = std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") +
                 "/velmora_budget_fuzz_XXXXXX";
        if (::mkdtemp(Folder.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        Input = Folder + "/Optim_boles.txt";
        Copy = Folder + "/copy/Optim_boles.txt";
    }
    ~Scratch() {
        ::unlink(Input.c_str());
        ::unlink(Copy.c_str());
        ::rmdir((Folder + "/copy").c_str());
        ::rmdir(Folder.c_str());
    }
};

Scratch& TheScratch() {
    static Scratch scratch;
    return scratch;
}

void Put(const std::string& path, const std::uint8_t* data, std::size_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        std::perror("open");
        std::abort();
    }
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n <= 0) {
            std::perror("write");
            std::abort();
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    ::close(fd);
}

/// Fails the run with the input's verdict; libFuzzer then saves the input.
void Check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "budget reader: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // As the programs do, so that a run under ca_ES.UTF-8 reads with a decimal comma around.
    std::setlocale(LC_ALL, "");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Scratch& scratch = TheScratch();
    Put(scratch.Input, data, size);
    const std::int16_t count = ReadBudgetFile(scratch.Input);
    Check(count >= 0, "a negative count");
    if (count == 0) {
        return 0;
    }
    // A count needs two fields, so a separator and a digit among the bytes read.
    const std::string_view seen(reinterpret_cast<const char*>(data),
                                std::min(size, BudgetReadLimit));
    Check(seen.find_first_of(",\r\n") != std::string_view::npos, "a count without two fields");
    Check(seen.find_first_of("0123456789") != std::string_view::npos, "a count without a digit");
    Check(ReadBudgetFile(scratch.Input) == count, "two reads of one file differ");
    // What the writer writes for the count reads back as the count.
    Check(WriteBudgetFile(scratch.Copy, 0.07f, count).Ok, "the writer fails on a scratch folder");
    Check(ReadBudgetFile(scratch.Copy) == count, "the writer's file reads back differently");
    return 0;
}
