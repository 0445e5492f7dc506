/*
 * Answers known-folder lookups with fixed names under the test's root, without reading the
 * environment or creating anything: root "/tmp/t" gives "/tmp/t/appdata". A lookup whose missing
 * flag is set fails and leaves path untouched, so a caller's fallback can be exercised.
 */
#include "engine/platform/headless/headless_folders.h"

namespace platform {

bool HeadlessFolders::GetKnownFolder(KnownFolder folder, std::string* path)
{
    switch (folder) {
    case KnownFolder::AppData:
        if (appDataMissing) {
            return false;
        }
        *path = root + "/appdata";
        return true;
    case KnownFolder::Documents:
        if (documentsMissing) {
            return false;
        }
        *path = root + "/documents";
        return true;
    case KnownFolder::LocalAppData:
        if (localAppDataMissing) {
            return false;
        }
        *path = root + "/localappdata";
        return true;
    case KnownFolder::Home:
        if (homeMissing) {
            return false;
        }
        *path = root + "/home";
        return true;
    }
    return false;
}

}  // namespace platform
