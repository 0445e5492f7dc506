// Files the way the game expects them on a case-insensitive Windows-style tree:
// '\' read as '/', each missing path component matched without regard to case,
// only regular files read, every read and write checked. A folder the system names (the
// base folder, a folder given by the environment) is taken as it stands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The paths a file system was asked to open and could not, in the order asked; for tests
// that check a run needed no file that is missing.
struct MissingFileLog {
    std::mutex mutex;
    std::vector<std::string> paths;
};

// The folder a path names its file in: "." for a bare name, "/" for one at the root.
std::string DirectoryOf(const std::string& path);

class FileSystem {
public:
    // Files larger than this are refused: no asset or saved file comes near it.
    static constexpr size_t kMaxFileSize = size_t{1} << 30;

    virtual ~FileSystem() = default;

    // Relative paths start here; empty means the working directory.
    void SetBaseDir(std::string dir) { baseDir = std::move(dir); }
    const std::string& GetBaseDir() const { return baseDir; }
    // Null stops the recording. The log outlives its use here.
    void SetMissingFileLog(MissingFileLog* log) { missingLog = log; }
    // An absolute folder whose path is the system's, not the game's (a home named
    // "/home/CORP\gina"): a path that starts with it keeps that part byte for byte, and only
    // the rest is read the game's way. Relative folders are ignored.
    void AddSystemFolder(std::string folder);

    // The path as it exists on disk (components that do not exist are kept as given).
    std::string Resolve(std::string_view path) const;
    bool IsRegularFile(std::string_view path) const;
    // A descriptor of the file, opened without waiting, or -1 when it is missing or not a
    // regular file (a FIFO, a device, a folder); its size in size. The caller closes it.
    int OpenRegularFile(std::string_view path, uint64_t* size = nullptr) const;
    // The whole file, or false when it is missing, not a regular file, too large or short-read.
    bool ReadWholeFile(std::string_view path, std::vector<uint8_t>* out) const;

    // Writes the temporary file whole, syncs it, then moves it over the final file and
    // syncs the folder. On any failure the final file is left as it was, and error (when
    // given) gets the system's reason for the step that failed, an errno value; 0 on success.
    // A temporary file with no file at the final name is a reader's only copy: the new data
    // goes under the temporary name + ".new" instead, and the temporary file is removed only
    // once the final name holds the new file. The caller may know more of a regular file at
    // the temporary name (temporary, below); only the caller can tell a whole file from a cut one.
    // What the scratch name adds to the temporary file's.
    static constexpr const char* kScratchSuffix = ".new";
    enum class Temporary {
        // A leftover of an earlier save, written over (but a reader's only copy, as above).
        Leftover,
        // The copy a reader takes, the file at the final name not being whole: it stays until
        // the final name holds the new file.
        ReadersCopy,
        // Not this save's to touch (another's data under that name): it stays as it is.
        Kept,
    };
    bool WriteFileAtomically(std::string_view finalPath, std::string_view tmpPath,
                             const void* data, size_t size, int* error = nullptr,
                             Temporary temporary = Temporary::Leftover);

    // The steps of a save, virtual so that tests can fail any one of them. A step that fails
    // leaves its reason in errno. OpenForWriting removes what stands at path and creates it.
    virtual int OpenForWriting(const std::string& path);
    virtual bool Write(int fd, const void* data, size_t size);
    virtual bool Sync(int fd);
    virtual bool Close(int fd);
    virtual bool Rename(const std::string& from, const std::string& to);
    virtual bool Remove(const std::string& path);
    virtual bool SyncDirectory(const std::string& path);

private:
    void RecordMissing(std::string_view path) const;
    // The longest system folder path starts with, whole components only; npos when none.
    size_t SystemPrefixLength(std::string_view path) const;

    std::string baseDir;
    std::vector<std::string> systemFolders;
    MissingFileLog* missingLog = nullptr;
};

}  // namespace platform
