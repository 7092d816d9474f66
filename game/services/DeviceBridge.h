#pragma once
// The two device facts and actions the services need: total memory and opening a
// link in the browser. By default they come from this machine; the start-up code
// points them at the engine's device layer (device profiles, recorded links) and
// tests point them at fixed values.
#include <functional>
#include <string>

namespace game {

class DeviceBridge {
public:
    using MemorySource = std::function<int()>;                    // total memory, MB
    using LinkOpener = std::function<bool(const std::string& url)>;  // true when handed over

    static int memoryMegabytes();
    static float memoryGigabytes() { return static_cast<float>(memoryMegabytes()) / 1024.0f; }
    // Opens an http(s) link; anything else is refused with a message.
    static bool openUrl(const std::string& url);

    // An empty function restores the machine's own. Each returns the one it replaces.
    static MemorySource setMemorySource(MemorySource source);
    static LinkOpener setLinkOpener(LinkOpener opener);

    // --- This machine ---
    static int machineMemoryMegabytes();
    // Starts the desktop's link handler with the URL as its one argument (no shell).
    static bool openWithDesktop(const std::string& url);
    // A link we are willing to open: http or https, no spaces or control characters.
    static bool isOpenableLink(const std::string& url);
};

}  // namespace game
