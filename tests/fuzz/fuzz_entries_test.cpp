#include "fuzz/fuzz_entries.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

const fs::path kFuzzDir = VELMORA_FUZZ_DIR;

// Held in a buffer of exactly the file's size, as the fuzzer hands its inputs over, so that
// the sanitizers see a read past the end.
std::vector<uint8_t> ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> grown(std::istreambuf_iterator<char>(in), {});
    return std::vector<uint8_t>(grown.begin(), grown.end());
}

}  // namespace

// fuzz/regressions/<target>/ holds the inputs that once crashed, hung or leaked in that target;
// each runs through the very function the target calls, under this build's sanitizers.
TEST(FuzzRegressions, EveryStoredInputRunsCleanly)
{
    const fs::path root = kFuzzDir / "regressions";
    int inputs = 0;
    for (const fs::directory_entry& folder : fs::directory_iterator(root)) {
        if (!folder.is_directory()) {
            continue;
        }
        const std::string target = folder.path().filename().string();
        const fuzz::Entry* entry = fuzz::FindEntry(target.c_str());
        ASSERT_NE(entry, nullptr) << "no fuzz target is named " << target;
        for (const fs::directory_entry& file : fs::directory_iterator(folder.path())) {
            SCOPED_TRACE(file.path().string());
            const std::vector<uint8_t> bytes = ReadAll(file.path());
            entry->run(bytes.data(), bytes.size());
            ++inputs;
        }
    }
    RecordProperty("inputs", inputs);
}

// Each entry has its target source, and takes the smallest inputs.
TEST(FuzzRegressions, EveryEntryHasItsTargetAndTakesTinyInputs)
{
    static const uint8_t kBytes[300] = {0xFF, 0xD8, 0xFF};
    int count = 0;
    for (const fuzz::Entry* e = fuzz::Entries(); e->name; ++e) {
        SCOPED_TRACE(e->name);
        EXPECT_TRUE(fs::is_regular_file(kFuzzDir / (std::string("fuzz_") + e->name + ".cpp")));
        e->run(kBytes, 0);
        e->run(kBytes, 1);
        e->run(kBytes, sizeof kBytes);
        ++count;
    }
    EXPECT_GE(count, 11);
}
