// The documents opened and saved last: KANOKPAD's own list, shared by all its windows, and
// the desktop's list of recently used files, which file choosers and menus show.
#pragma once
#include "platform/services.h"
#include <string>
#include <vector>

namespace kanokpad {

class recentfiles : public TRecentFiles {
  public:
    // The lists of the user's folders: $XDG_CONFIG_HOME/kanokpad and $XDG_DATA_HOME.
    recentfiles();
    // Other folders, for tests.
    recentfiles(std::string ownlist, std::string desktoplist);

    std::vector<std::string> list() const override;
    // path becomes the newest in both lists. The lists are written as a save writes, so a
    // failure leaves them as they were.
    void add(const std::string& path) const override;

  private:
    void addown(const std::string& path) const;
    void adddesktop(const std::string& path) const;
    std::string ownlist, desktoplist;
};

} // namespace kanokpad
