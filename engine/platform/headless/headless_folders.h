// Known folders inside a test's own temporary folder.
#pragma once

#include <string>

#include "engine/platform/folders.h"

namespace platform {

class HeadlessFolders : public Folders {
public:
    explicit HeadlessFolders(std::string rootFolder = {}) : root(std::move(rootFolder)) {}
    bool GetKnownFolder(KnownFolder folder, std::string* path) override;

    std::string root;
    // Lets a test make lookups fail, in the order they are tried.
    bool appDataMissing = false;
    bool documentsMissing = false;
    bool localAppDataMissing = false;
    bool homeMissing = false;
};

}  // namespace platform
