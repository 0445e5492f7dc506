#include "tests/support/fifo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <future>

namespace fixtures {

bool MakeFifo(const std::string& path)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    return ::mkfifo(path.c_str(), 0600) == 0;
}

bool FinishesWithin(std::chrono::milliseconds limit, const std::function<void()>& work,
                    const std::vector<std::string>& fifos)
{
    std::future<void> done = std::async(std::launch::async, work);
    if (done.wait_for(limit) == std::future_status::ready) {
        return true;
    }
    // Writers blocked on a FIFO are released by a reader kept open until the work ends (so a
    // write cannot raise SIGPIPE); readers by a writer opened and closed each turn.
    std::vector<int> readers;
    for (const std::string& fifo : fifos) {
        const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            readers.push_back(fd);
        }
    }
    while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        for (const std::string& fifo : fifos) {
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }
    for (int fd : readers) {
        ::close(fd);
    }
    return false;
}

}  // namespace fixtures
