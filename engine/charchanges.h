// The changes of the document as a screen reader is told of them: the edit records of one
// operation (a key, a command) gathered into the fewest changes of characters, so that a join
// of two lines is told as one line break removed, not as a line removed and put back.
#pragma once
#include "engine/thaimemo.h"
#include <vector>

namespace kanokpad {

class charchanges {
  public:
    explicit charchanges(const tm& memo) : memo(memo) {}

    // A record, as the engine reports it: before its change is made.
    void add(const editrecord& edit);
    // The changes gathered since the last take, in order, once they are made.
    std::vector<tm::charedit> take();
    // Forgets what was gathered, as when the whole text is replaced.
    void clear();

  private:
    // Records further apart than this are told apart, so that gathering never reads much of
    // the text between them.
    static constexpr std::int64_t maxgap = 4096;
    const tm& memo;
    bool pending = false;
    // The gathered change in bytes of the text form: `removed` at `at` became `inserted`.
    std::int64_t at = 0;
    std::string removed, inserted;
    std::vector<tm::charedit> ready;
    void settle();
};

} // namespace kanokpad
