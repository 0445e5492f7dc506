// A sanitizer's report goes to standard error as the test binary found it at its start. A test
// that captures standard error (CaptureStderr) and then trips a sanitizer would otherwise write
// the report into its capture file and die with it, leaving the log only the death.
#include <dlfcn.h>
#include <fcntl.h>

#include <cstdint>

namespace {

using SetReportFd = void (*)(void*);

// Each runtime gets a descriptor of its own: one may close its own on the way out.
void SendReportsTo(void* runtime)
{
    const auto set = reinterpret_cast<SetReportFd>(dlsym(runtime, "__sanitizer_set_report_fd"));
    const int fd = set ? fcntl(2, F_DUPFD_CLOEXEC, 3) : -1;
    if (fd >= 0) {
        set(reinterpret_cast<void*>(static_cast<intptr_t>(fd)));
    }
}

struct ReportsReachTheLog {
    ReportsReachTheLog()
    {
        // The address (or thread) sanitizer's runtime comes first; gcc links the undefined
        // behaviour sanitizer as a runtime of its own, with its own report file.
        SendReportsTo(RTLD_DEFAULT);
        if (void* ubsan = dlopen("libubsan.so.1", RTLD_NOW | RTLD_NOLOAD)) {
            SendReportsTo(ubsan);
            dlclose(ubsan);
        }
    }
};

const ReportsReachTheLog reportsReachTheLog;

}  // namespace
