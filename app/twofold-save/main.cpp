/*
 * Passes the command-line arguments to the save tool and returns its exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "game/save/SaveTool.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return game::RunSaveTool(args, std::cout, std::cerr);
}
