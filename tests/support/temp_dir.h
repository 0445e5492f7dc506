// A folder under the system's temporary folder, removed with everything in it at the end.
#pragma once

#include <string>

namespace fixtures {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return path; }
    std::string operator/(const std::string& rel) const { return path + "/" + rel; }

private:
    std::string path;
};

}  // namespace fixtures
