// The second and later files of the command line, each in a program of its own (POSIX).
#include "app/commandline.h"
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace kanokpad {

// Started through a child that ends at once, so that the new program is nobody's child to wait
// for and leaves no zombie behind.
void openelsewhere(const char* argv0, const std::vector<std::string>& files) {
    for (std::size_t i = 1; i < files.size(); ++i) {
        const pid_t child = fork();
        if (child == 0) {
            if (fork() == 0) {
                const char* args[] = {argv0, "--", files[i].c_str(), nullptr};
                execv("/proc/self/exe", const_cast<char* const*>(args));
                _exit(127);
            }
            _exit(0);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) < 0 || status != 0)
            std::fprintf(stderr, "kanokpad: cannot open a window for %s\n", files[i].c_str());
    }
}

} // namespace kanokpad
