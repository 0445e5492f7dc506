// Known user folders, folder creation and listing.
#pragma once

#include <string>
#include <vector>

namespace platform {

enum class KnownFolder {
    AppData,       // application data
    Documents,
    LocalAppData,  // local application data
    Home,
};

class Folders {
public:
    virtual ~Folders() = default;
    // False when the folder is unknown.
    virtual bool GetKnownFolder(KnownFolder folder, std::string* path) = 0;

    // True when the folder exists afterwards.
    bool MakeDirectory(const std::string& path);
    // Names of the entries of a folder, sorted by name; empty when it cannot be read.
    std::vector<std::string> ListDirectory(const std::string& path);
    // True when anything stands at path: a file, a folder, a FIFO, a link even to nothing.
    bool HasEntry(const std::string& path);
};

// The user's folders: XDG data and state folders, ~/Documents, the home folder.
class DesktopFolders : public Folders {
public:
    bool GetKnownFolder(KnownFolder folder, std::string* path) override;
};

}  // namespace platform
