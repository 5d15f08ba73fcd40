// The documents opened and saved last: KANOKPAD's own list, shared by all its windows, and
// the desktop's list of recently used files, which file choosers and menus show.
#pragma once
#include <string>
#include <vector>

namespace kanokpad {

class recentfiles {
  public:
    static constexpr std::size_t keep = 10;

    // The lists of the user's folders: $XDG_CONFIG_HOME/kanokpad and $XDG_DATA_HOME.
    recentfiles();
    // Other folders, for tests.
    recentfiles(std::string ownlist, std::string desktoplist);

    // Newest first, as the file names' bytes; read anew each time, so another window's files
    // are there too.
    std::vector<std::string> list() const;
    // path (a full path) becomes the newest in both lists. The lists are written as a save
    // writes, so a failure leaves them as they were; it is not reported, as the document
    // itself is not at stake.
    void add(const std::string& path) const;

  private:
    void addown(const std::string& path) const;
    void adddesktop(const std::string& path) const;
    std::string ownlist, desktoplist;
};

} // namespace kanokpad
