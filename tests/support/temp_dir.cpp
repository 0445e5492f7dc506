/*
 * Creates a uniquely named folder on construction and deletes it on destruction.
 */
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace fixtures {

TempDir::TempDir()
{
    std::string base = std::filesystem::temp_directory_path().string() + "/velmora-test-XXXXXX";
    std::vector<char> buf(base.begin(), base.end());
    // mkdtemp replaces the X's in place, so it needs a writable, terminated buffer.
    buf.push_back('\0');
    if (::mkdtemp(buf.data())) {
        path = buf.data();
    }
}

TempDir::~TempDir()
{
    std::error_code ec;
    if (!path.empty()) {
        std::filesystem::remove_all(path, ec);
    }
}

}  // namespace fixtures
