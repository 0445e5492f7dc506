// Root's power to read and write past a file's permissions, set aside on the calling thread for
// this guard's life: a file of mode 000 is refused to a test run as root as to any player.
// Nothing changes for a test run as another user, who has no such power.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace fixtures {

class OwnPermissionsOnly {
public:
    OwnPermissionsOnly()
    {
        if (::syscall(SYS_capget, &header, saved) != 0) {
            return;
        }
        __user_cap_data_struct without[2] = {saved[0], saved[1]};
        for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
            without[capability / 32].effective &= ~(1u << (capability % 32));
        }
        lowered = ::syscall(SYS_capset, &header, without) == 0;
    }
    ~OwnPermissionsOnly()
    {
        if (lowered) {
            ::syscall(SYS_capset, &header, saved);
        }
    }
    OwnPermissionsOnly(const OwnPermissionsOnly&) = delete;
    OwnPermissionsOnly& operator=(const OwnPermissionsOnly&) = delete;

private:
    // Pid 0: the calling thread.
    __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved[2] = {};
    bool lowered = false;
};

}  // namespace fixtures
