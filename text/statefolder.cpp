// The program's state folder, made private on first use.
#include "text/statefolder.h"
#include "text/fileerror.h"
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kanokpad {

namespace {

std::string homefolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/";
}

// Each missing folder on the way is made private to the user, as the base directory rules ask.
void makefolders(const std::string& path) {
    for (std::size_t at = 1; at <= path.size(); ++at) {
        if (at < path.size() && path[at] != '/') continue;
        const std::string part = path.substr(0, at);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            throw EFileError("use", part, std::strerror(errno), "folder");
    }
}

} // namespace

std::string statefolder() {
    const char* xdg = std::getenv("XDG_STATE_HOME");
    // A relative value is invalid and is ignored, as the rules say.
    const std::string base =
        xdg && xdg[0] == '/' ? std::string(xdg) : homefolder() + "/.local/state";
    const std::string path = base + "/kanokpad";
    makefolders(path);
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0)
        throw EFileError("use", path, std::strerror(errno), "folder");
    if (!S_ISDIR(st.st_mode)) throw EFileError("use", path, "It is not a folder.", "folder");
    if (st.st_uid != ::geteuid())
        throw EFileError("use", path, "It belongs to another user.", "folder");
    if ((st.st_mode & 07777) != 0700 && ::chmod(path.c_str(), 0700) != 0)
        throw EFileError("use", path, std::strerror(errno), "folder");
    return path;
}

} // namespace kanokpad
