// Files on disk for tests: a private folder that is removed afterwards, and whole-file reads
// and writes.
#pragma once
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace kanokpad::testing {

namespace fs = std::filesystem;

inline std::string readfile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void writefile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

class tempdir {
  public:
    tempdir() {
        path =
            fs::temp_directory_path() / ("kanokpad-test-" + std::to_string(std::random_device{}()));
        fs::create_directories(path);
    }
    ~tempdir() { fs::remove_all(path); }
    tempdir(const tempdir&) = delete;
    tempdir& operator=(const tempdir&) = delete;
    fs::path path;
};

} // namespace kanokpad::testing
