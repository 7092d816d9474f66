// Device::launchDetached: starts a program without a shell and without
// waiting for it. A double fork hands the program to init, so it is never
// left as a zombie; a close-on-exec pipe tells the parent whether execvp
// succeeded (the pipe closes) or failed (the child writes errno).
#include <cerrno>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/device/Device.h"

namespace eng {

bool Device::launchDetached(const std::string& program, const std::vector<std::string>& args) {
    // Everything the children need is built before forking: after fork only
    // async-signal-safe calls are allowed.
    std::vector<std::string> owned;
    owned.reserve(args.size() + 1);
    owned.push_back(program);
    owned.insert(owned.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : owned) argv.push_back(s.data());
    argv.push_back(nullptr);

    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return false;
    const pid_t child = fork();
    if (child < 0) {
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (child == 0) {
        close(report[0]);
        setsid();  // the program outlives the game's session
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            const int devnull = open("/dev/null", O_RDONLY);
            if (devnull >= 0) dup2(devnull, STDIN_FILENO);
            execvp(argv[0], argv.data());
            const int e = errno;
            (void)!write(report[1], &e, sizeof e);
            _exit(127);
        }
        if (grandchild < 0) {
            const int e = errno;
            (void)!write(report[1], &e, sizeof e);
        }
        _exit(0);
    }
    close(report[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int failure = 0;
    ssize_t n;
    while ((n = read(report[0], &failure, sizeof failure)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    return n == 0;
}

}  // namespace eng
