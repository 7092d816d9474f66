/*
 * Reports the memory size and opens links, each through a replaceable function with this machine
 * as the fallback. The replacements live in function-local statics that are empty until a setter
 * fills them. openUrl checks the link first, so a replacement opener is held to the same rule as
 * the desktop handler. Started handlers are remembered by process id and collected at the next
 * openWithDesktop call.
 */
#include "game/services/DeviceBridge.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "engine/core/Log.h"

extern char** environ;

namespace game {

namespace {

DeviceBridge::MemorySource& memorySource() {
    static DeviceBridge::MemorySource source;
    return source;
}

DeviceBridge::LinkOpener& linkOpener() {
    static DeviceBridge::LinkOpener opener;
    return opener;
}

// Link handlers we started; reaped without waiting so none lingers as a zombie.
std::vector<pid_t>& spawned() {
    static std::vector<pid_t> pids;
    return pids;
}

void reapFinished() {
    auto& pids = spawned();
    // With WNOHANG, waitpid gives 0 while the child still runs. Its id (finished) or -1 (nothing
    // to wait for) both drop the entry.
    std::erase_if(pids, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace

int DeviceBridge::memoryMegabytes() {
    if (memorySource()) return memorySource()();
    return machineMemoryMegabytes();
}

bool DeviceBridge::openUrl(const std::string& url) {
    if (!isOpenableLink(url)) {
        eng::log::error("not opening '" + url + "': only http and https links are opened");
        return false;
    }
    if (linkOpener()) return linkOpener()(url);
    return openWithDesktop(url);
}

DeviceBridge::MemorySource DeviceBridge::setMemorySource(MemorySource source) {
    // A moved-from function has an unspecified value, so the next line must overwrite it before
    // anything calls it.
    MemorySource previous = std::move(memorySource());
    memorySource() = std::move(source);
    return previous;
}

DeviceBridge::LinkOpener DeviceBridge::setLinkOpener(LinkOpener opener) {
    LinkOpener previous = std::move(linkOpener());
    linkOpener() = std::move(opener);
    return previous;
}

int DeviceBridge::machineMemoryMegabytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened before multiplying, as byte counts outgrow 32 bits: 2097152 pages of 4096 bytes are
    // 8589934592 bytes, giving 8192.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

bool DeviceBridge::openWithDesktop(const std::string& url) {
    reapFinished();
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // A zero result means that the handler process was started, not that a page has opened.
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        eng::log::error("could not open '" + url + "': no desktop link handler (xdg-open) could be started");
        return false;
    }
    spawned().push_back(pid);
    return true;
}

bool DeviceBridge::isOpenableLink(const std::string& url) {
    std::size_t hostAt = 0;
    if (url.rfind("http://", 0) == 0) hostAt = 7;
    else if (url.rfind("https://", 0) == 0) hostAt = 8;
    if (hostAt == 0 || url.size() == hostAt) return false;
    // Unsigned, so bytes from 0x80 up compare as large values and pass instead of looking like
    // control characters.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

}  // namespace game
