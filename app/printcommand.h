// Printing without a window: kanokpad --print FILE --pdf OUT.pdf [--large].
#pragma once

namespace kanokpad {

struct commandline;

// Run before the application object exists: such a print needs no display.
void prepareprintcommand();
// Loads the file as Open does, prints the whole document to the PDF file with the default
// page, and returns the exit status; on failure one line on stderr says why.
int printcommand(const commandline& args);

} // namespace kanokpad
