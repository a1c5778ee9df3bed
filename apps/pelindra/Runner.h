// Runner: plays driver script commands, a whole script up front or line by line as they arrive.
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "Driver.h"
#include "Script.h"

namespace driver {

// Plays script commands on a driver. A command that cannot be carried out (an unknown scene or
// global, a shot without drawing) is reported like a malformed line.
class Runner {
  public:
    Runner(Driver& driver, std::ostream& out) : driver_(driver), out_(out) {}

    // The error of the command, if it failed.
    std::optional<ScriptError> run(const Command& command);

    // A whole script read up front: nothing runs if any line is malformed.
    std::optional<ScriptError> runAll(std::istream& in);
    // Commands as they arrive, each run before the next is read (another program can play
    // adaptively); stops at the first error.
    std::optional<ScriptError> runStreaming(std::istream& in);

  private:
    bool writeDump(const std::string& path, std::string& why);

    Driver& driver_;
    std::ostream& out_;
};

}  // namespace driver
