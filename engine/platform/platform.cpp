/*
 * Keeps the process-wide set of services in function statics, built on the first call.
 */
#include "engine/platform/platform.h"

namespace platform {

Platform& Get()
{
    static FileSystem defaultFiles;
    static DesktopFolders defaultFolders;
    static Platform current{nullptr, nullptr, &defaultFiles, &defaultFolders, nullptr, nullptr};
    return current;
}

}  // namespace platform
