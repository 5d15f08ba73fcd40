// Printing without a window: kanokpad --print FILE --pdf OUT.pdf [--large].
#pragma once

namespace kanokpad {

// True when the arguments ask for a print from the command line rather than a window.
bool isprintcommand(int argc, char** argv);
// Run before the application object exists: such a print needs no display.
void prepareprintcommand();
// Loads the file as Open does, prints the whole document to the PDF file with the default
// page, and returns the exit status; on failure one line on stderr says why.
int printcommand(int argc, char** argv);

} // namespace kanokpad
