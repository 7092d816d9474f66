// The least memory a windowed game can take on this machine: an SDL window
// with an OpenGL 3.3 core context made the way the game makes its own, one
// clear and one swap, nothing else. Prints the peak resident size (VmHWM)
// after each step, then the kernel's totals (smaps_rollup) and the resident
// size of every mapped file and of the anonymous memory, largest first, so
// the game's own share can be told from what the driver costs before the
// game loads anything.
//   Usage: bench_render_floor [WIDTHxHEIGHT]   (default 720x1280)
// Run under xvfb-run -a -s "-screen 0 720x1280x24" with LP_NUM_THREADS=2
// (the phone-like two rasteriser threads), ideally as
// /usr/bin/time -f %M inside the X session.
#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

long statusKB(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
    return -1;
}

void step(const char* what) {
    std::printf("%-28s VmRSS %6ld KiB  VmHWM %6ld KiB\n", what, statusKB("VmRSS"), statusKB("VmHWM"));
}

void printRollup() {
    std::ifstream in("/proc/self/smaps_rollup");
    std::string line;
    std::printf("\nsmaps_rollup:\n");
    while (std::getline(in, line))
        if (line.find("kB") != std::string::npos) std::printf("  %s\n", line.c_str());
}

// Resident KiB per mapping name (file path, [heap], [stack], or "anonymous").
void printByMapping() {
    std::ifstream in("/proc/self/smaps");
    std::string line, current;
    std::map<std::string, long> rss;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        if (line.find('-') < line.find(' ') && std::isxdigit(static_cast<unsigned char>(line[0]))) {
            std::istringstream fields(line);
            std::string range, perms, offset, dev, inode, path;
            fields >> range >> perms >> offset >> dev >> inode;
            std::getline(fields >> std::ws, path);
            current = path.empty() ? "anonymous" : path;
        } else if (line.rfind("Rss:", 0) == 0) {
            rss[current] += std::stol(line.substr(4));
        }
    }
    std::vector<std::pair<long, std::string>> sorted;
    for (auto& [name, kb] : rss)
        if (kb > 0) sorted.emplace_back(kb, name);
    std::sort(sorted.rbegin(), sorted.rend());
    std::printf("\nresident by mapping (KiB):\n");
    for (auto& [kb, name] : sorted)
        if (kb >= 256) std::printf("  %7ld  %s\n", kb, name.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    int width = 720, height = 1280;
    if (argc > 1 && std::sscanf(argv[1], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "usage: %s [WIDTHxHEIGHT]\n", argv[0]);
        return 2;
    }
    step("start");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "cannot start video: %s\n", SDL_GetError());
        return 1;
    }
    step("video started");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!window) {
        std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    step("window open");
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        std::fprintf(stderr, "cannot create an OpenGL 3.3 core context: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(0);
    step("context made");
    using ClearColor = void(APIENTRY*)(float, float, float, float);
    using Clear = void(APIENTRY*)(unsigned);
    using Finish = void(APIENTRY*)();
    auto clearColor = reinterpret_cast<ClearColor>(SDL_GL_GetProcAddress("glClearColor"));
    auto clear = reinterpret_cast<Clear>(SDL_GL_GetProcAddress("glClear"));
    auto finish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"));
    clearColor(0.2f, 0.4f, 0.6f, 1);
    clear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    finish();
    step("one clear and swap");
    printRollup();
    printByMapping();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
