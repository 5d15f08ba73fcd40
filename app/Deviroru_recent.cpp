// File > Open Recent: the documents opened and saved last, newest first.
#include "app/Deviroru.h"
#include "platform/paths.h"
#include <string>
#include <vector>

namespace kanokpad {

namespace {
// "&1 name" ... "1&0 name": the digit picks the entry; an ampersand of the name stays one.
std::string entrytext(std::size_t i, const std::string& name) {
    std::string text = std::to_string(i + 1);
    text.insert(text.size() - 1, 1, '&');
    text += ' ';
    for (char c : name) text.append(c == '&' ? 2 : 1, c);
    return text;
}
} // namespace

// Built as it opens, from the list that every window of the program adds to.
void Divizevav::recentoptClick() {
    recentopt->Clear();
    const std::vector<std::string> names = form->RecentFiles().list();
    for (std::size_t i = 0; i < names.size(); ++i)
        recentopt->Add(entrytext(i, names[i])).OnClick = [this, name = names[i]] {
            openrecent(name);
        };
    if (names.empty()) recentopt->Add("No documents yet").SetEnabled(false);
}

void Divizevav::openrecent(const std::string& name) {
    if (!offersave()) return;
    openfile(name);
}

void Divizevav::remember(const std::string& name) {
    form->RecentFiles().add(fullpath(name));
}

} // namespace kanokpad
