#pragma once
// Root reads and writes any file whatever its mode, so a test of an unreadable or
// read-only file would prove nothing when run as root (as CI runs). While an instance
// lives, the calling thread works without the two capabilities that let root pass over
// file permissions, and a file of mode 000 is as closed to it as to a player. For a
// user without those capabilities it changes nothing. Capabilities belong to a thread:
// keep the code under test on the thread that made the instance.
//
// For a program the test starts, WithoutFileRightsCommand() gives the prefix that runs
// it without them (setpriv from util-linux), or nothing when the test is not root.

#include <linux/capability.h>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace dorobera::test {

class WithoutFileRights {
  public:
    WithoutFileRights() {
        if (!Get(saved_)) return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            reduced[cap / 32].effective &= ~(1u << (cap % 32));
        active_ = Set(reduced);
    }
    ~WithoutFileRights() {
        if (active_) Set(saved_);
    }
    WithoutFileRights(const WithoutFileRights&) = delete;
    WithoutFileRights& operator=(const WithoutFileRights&) = delete;

  private:
    static bool Get(__user_cap_data_struct (&data)[2]) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capget, &header, data) == 0;
    }
    static bool Set(__user_cap_data_struct (&data)[2]) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capset, &header, data) == 0;
    }

    __user_cap_data_struct saved_[2] = {};
    bool active_ = false;
};

// The words that start a program without the file-permission capabilities, to put in
// front of its own argv; empty for a user who never had them.
inline std::vector<std::string> WithoutFileRightsCommand() {
    if (::geteuid() != 0) return {};
    return {"setpriv", "--inh-caps=-dac_override,-dac_read_search",
            "--bounding-set=-dac_override,-dac_read_search", "--"};
}

} // namespace dorobera::test
