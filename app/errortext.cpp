// The error box's text for the exception being handled.
#include "app/errortext.h"
#include <exception>
#include <new>

namespace kanokpad {

std::string currenterror() {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return "Out of memory";
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "An unexpected error stopped the command.";
    }
}

} // namespace kanokpad
