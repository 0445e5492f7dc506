#include "engine/platform/data_folder.h"

#include <filesystem>
#include <system_error>

namespace platform {

bool HasDataFolder(const FileSystem& files, std::string* lookedFor)
{
    const std::filesystem::path path(files.Resolve("./data"));
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    *lookedFor = (error ? path : absolute).lexically_normal().string();
    // A link to a folder counts; a file, a FIFO or a dangling link does not.
    return std::filesystem::is_directory(path, error);
}

}  // namespace platform
