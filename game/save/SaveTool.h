#pragma once

#include <iosfwd>
#include <span>
#include <string>

namespace game {

// The save-file inspector behind the twofold-save program:
//   dump FILE               prints the record as canonical JSON
//   encode CLASS JSON OUT   writes a record from that JSON ("-" reads standard input) through
//                           the game's atomic saver
//   check FILE              says whether the file reads, and as which class
// Returns the exit code: 0 on success, 1 with a one-line reason on `err` when a file cannot be
// read or written, 2 for a wrong command line.
int RunSaveTool(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace game
