// The least memory a windowed game can take on this machine: an SDL window
// with an OpenGL 3.3 core context made the way the game makes its own, one
// clear and one swap, nothing else. Prints the peak resident size (VmHWM)
// after each step, then the kernel's totals (smaps_rollup) and the resident
// size of every mapped file and of the anonymous memory, largest first, so
// the game's own share can be told from what the driver costs before the
// game loads anything.
//   Usage: bench_render_floor [WIDTHxHEIGHT [PROGRAMS]]   (default 720x1280 0)
// With PROGRAMS > 0 it then links that many small shader programs (each a
// lit, fogged triangle shader that differs by one constant, so no cache
// shares them) and draws a full-screen triangle with each, printing the
// resident size after every one: what one more program costs the driver.
// Run under xvfb-run -a -s "-screen 0 720x1280x24" with LP_NUM_THREADS=2
// (the phone-like two rasteriser threads), ideally as
// /usr/bin/time -f %M inside the X session.
#include <SDL.h>
#define GL_GLEXT_PROTOTYPES 0
#include <GL/glcorearb.h>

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

// Links a program that differs from the others by `index` and draws one
// full-screen triangle with it, so the driver builds its code for drawing.
bool drawWithNewProgram(int index) {
    static auto createShader = reinterpret_cast<PFNGLCREATESHADERPROC>(SDL_GL_GetProcAddress("glCreateShader"));
    static auto shaderSource = reinterpret_cast<PFNGLSHADERSOURCEPROC>(SDL_GL_GetProcAddress("glShaderSource"));
    static auto compileShader = reinterpret_cast<PFNGLCOMPILESHADERPROC>(SDL_GL_GetProcAddress("glCompileShader"));
    static auto createProgram = reinterpret_cast<PFNGLCREATEPROGRAMPROC>(SDL_GL_GetProcAddress("glCreateProgram"));
    static auto attachShader = reinterpret_cast<PFNGLATTACHSHADERPROC>(SDL_GL_GetProcAddress("glAttachShader"));
    static auto linkProgram = reinterpret_cast<PFNGLLINKPROGRAMPROC>(SDL_GL_GetProcAddress("glLinkProgram"));
    static auto getProgramiv = reinterpret_cast<PFNGLGETPROGRAMIVPROC>(SDL_GL_GetProcAddress("glGetProgramiv"));
    static auto useProgram = reinterpret_cast<PFNGLUSEPROGRAMPROC>(SDL_GL_GetProcAddress("glUseProgram"));
    static auto genVertexArrays =
        reinterpret_cast<PFNGLGENVERTEXARRAYSPROC>(SDL_GL_GetProcAddress("glGenVertexArrays"));
    static auto bindVertexArray =
        reinterpret_cast<PFNGLBINDVERTEXARRAYPROC>(SDL_GL_GetProcAddress("glBindVertexArray"));
    static auto drawArrays = reinterpret_cast<PFNGLDRAWARRAYSPROC>(SDL_GL_GetProcAddress("glDrawArrays"));
    static auto finish = reinterpret_cast<PFNGLFINISHPROC>(SDL_GL_GetProcAddress("glFinish"));
    static GLuint vao = 0;
    if (!vao) {
        genVertexArrays(1, &vao);
        bindVertexArray(vao);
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
    const GLuint program = createProgram();
    for (auto [kind, source] : {std::pair{GL_VERTEX_SHADER, &vertex}, std::pair{GL_FRAGMENT_SHADER, &fragment}}) {
        const GLuint shader = createShader(kind);
        const char* text = source->c_str();
        shaderSource(shader, 1, &text, nullptr);
        compileShader(shader);
        attachShader(program, shader);
    }
    linkProgram(program);
    GLint linked = 0;
    getProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) return false;
    useProgram(program);
    drawArrays(GL_TRIANGLES, 0, 3);
    finish();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int width = 720, height = 1280, programs = 0;
    if ((argc > 1 && std::sscanf(argv[1], "%dx%d", &width, &height) != 2) ||
        (argc > 2 && std::sscanf(argv[2], "%d", &programs) != 1)) {
        std::fprintf(stderr, "usage: %s [WIDTHxHEIGHT [PROGRAMS]]\n", argv[0]);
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
    auto clearColor = reinterpret_cast<PFNGLCLEARCOLORPROC>(SDL_GL_GetProcAddress("glClearColor"));
    auto clear = reinterpret_cast<PFNGLCLEARPROC>(SDL_GL_GetProcAddress("glClear"));
    auto finish = reinterpret_cast<PFNGLFINISHPROC>(SDL_GL_GetProcAddress("glFinish"));
    clearColor(0.2f, 0.4f, 0.6f, 1);
    clear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    finish();
    step("one clear and swap");
    for (int i = 0; i < programs; ++i) {
        if (!drawWithNewProgram(i)) {
            std::fprintf(stderr, "program %d did not link\n", i + 1);
            return 1;
        }
        const std::string what = "program " + std::to_string(i + 1) + " drawn";
        step(what.c_str());
    }
    if (programs > 0) SDL_GL_SwapWindow(window);
    printRollup();
    printByMapping();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
