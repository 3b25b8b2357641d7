// What memory costs on this machine, for scripts/measure-cost.sh:
//
//   page_us <n>     microseconds to bring in one fresh page of anonymous memory, the
//                   median of several rounds of touching 8 MB page by page. Start-up and
//                   peak memory go together: every page the game touches before its
//                   first paint is paid for at this price.
//   device_kb <n>   what opening the game's sound output (the mixer on its device, as
//   device_ms <t>   the game opens it) adds to the resident set, and how long it takes.

#include "sound/WaveMix.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

double FreshPageMicroseconds() {
    constexpr std::size_t kBytes = 8 << 20;
    const long page = sysconf(_SC_PAGESIZE);
    std::array<double, 7> rounds{};
    for (double& us : rounds) {
        void* block =
            mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED) return -1;
        auto* bytes = static_cast<volatile char*>(block);
        const Clock::time_point start = Clock::now();
        for (std::size_t i = 0; i < kBytes; i += page)
            bytes[i] = 1;
        us = MillisecondsSince(start) * 1000 / (kBytes / page);
        munmap(block, kBytes);
    }
    std::nth_element(rounds.begin(), rounds.begin() + rounds.size() / 2, rounds.end());
    return rounds[rounds.size() / 2];
}

} // namespace

int main() {
    std::printf("page_us %.1f\n", FreshPageMicroseconds());
    try {
        const long before = ResidentKb();
        const Clock::time_point start = Clock::now();
        auto output = dorobera::WaveMix::Open();
        const double took = MillisecondsSince(start);
        std::printf("device_kb %ld\ndevice_ms %.1f\n", ResidentKb() - before, took);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "memory_cost: %s\n", e.what());
        return 1;
    }
    return 0;
}
