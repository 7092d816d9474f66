// The least memory a windowed game can take on this machine: the game's own
// window and OpenGL 3.3 core context (RenderWindow), one clear and one swap,
// nothing else. Prints the peak resident size (VmHWM)
// after each step, then the kernel's totals (smaps_rollup) and the resident
// size of every mapped file and of the anonymous memory, largest first, so
// the game's own share can be told from what the driver costs before the
// game loads anything.
//   Usage: bench_render_memory_floor [WIDTHxHEIGHT [PROGRAMS]]   (default 720x1280 0)
// With PROGRAMS > 0 it then links that many small shader programs (each a
// lit, fogged triangle shader that differs by one constant, so no cache
// shares them) and draws a full-screen triangle with each, printing the
// resident size after every one: what one more program costs the driver.
// Run under xvfb-run -a -s "-screen 0 720x1280x24" with LP_NUM_THREADS=2
// (the phone-like two rasteriser threads), ideally as
// /usr/bin/time -f %M inside the X session.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/GlApi.h"
#include "engine/render/RenderWindow.h"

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

// Links a program that differs from the others by `index` and draws one
// full-screen triangle with it, so the driver builds its code for drawing.
bool drawWithNewProgram(int index) {
    const eng::GlApi& gl = eng::glApi();
    static GLuint vao = 0;
    if (!vao) {
        gl.GenVertexArrays(1, &vao);
        gl.BindVertexArray(vao);
    }
    const std::string vertex =
        "#version 330 core\nout vec3 n;\nvoid main() {\n"
        "  vec2 p = vec2((gl_VertexID & 1) * 4 - 1, (gl_VertexID & 2) * 2 - 1);\n"
        "  n = normalize(vec3(p, 1.0));\n  gl_Position = vec4(p, 0.0, 1.0);\n}\n";
    const std::string fragment =
        "#version 330 core\nin vec3 n;\nout vec4 color;\nvoid main() {\n"
        "  float light = max(dot(normalize(n), normalize(vec3(0.3, 0.8, " + std::to_string(index + 1) +
        ".0))), 0.0);\n  float fog = exp(-gl_FragCoord.z * 0.7);\n"
        "  color = vec4(mix(vec3(0.8, 0.9, 1.0), vec3(1.0, 0.6, 0.4) * light, fog), 1.0);\n}\n";
    const GLuint program = gl.CreateProgram();
    const std::pair<GLenum, const std::string*> stages[] = {{GL_VERTEX_SHADER, &vertex}, {GL_FRAGMENT_SHADER, &fragment}};
    for (const auto& [kind, source] : stages) {
        const GLuint shader = gl.CreateShader(kind);
        const char* text = source->c_str();
        gl.ShaderSource(shader, 1, &text, nullptr);
        gl.CompileShader(shader);
        gl.AttachShader(program, shader);
    }
    gl.LinkProgram(program);
    GLint linked = 0;
    gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) return false;
    gl.UseProgram(program);
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
    gl.Finish();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // `make bench` passes the benchmark library's flags to every program: they mean nothing here.
    std::vector<const char*> args;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_", 12) != 0) args.push_back(argv[i]);
    int width = 720, height = 1280, programs = 0;
    if (args.size() > 2 || (!args.empty() && std::sscanf(args[0], "%dx%d", &width, &height) != 2) ||
        (args.size() > 1 && std::sscanf(args[1], "%d", &programs) != 1)) {
        std::fprintf(stderr, "usage: %s [WIDTHxHEIGHT [PROGRAMS]]\n", argv[0]);
        return 2;
    }
    step("start");
    eng::WindowConfig config;
    config.title = "floor";
    config.width = width;
    config.height = height;
    config.vsync = false;
    config.resizable = false;
    std::string error;
    std::unique_ptr<eng::RenderWindow> window = eng::RenderWindow::open(config, error);
    if (!window) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    step("window and context made");
    const eng::GlApi& gl = eng::glApi();
    gl.ClearColor(0.2f, 0.4f, 0.6f, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    window->swap();
    gl.Finish();
    step("one clear and swap");
    for (int i = 0; i < programs; ++i) {
        if (!drawWithNewProgram(i)) {
            std::fprintf(stderr, "program %d did not link\n", i + 1);
            return 1;
        }
        const std::string what = "program " + std::to_string(i + 1) + " drawn";
        step(what.c_str());
    }
    if (programs > 0) window->swap();
    printRollup();
    printByMapping();
    window.reset();
    SDL_Quit();
    return 0;
}
