// The host's command line as the tests that run its commands in their own process give it.
#pragma once

#include <string>
#include <vector>

#include "host/options.h"

// ParseOptions of "marvane" followed by the arguments.
inline Options HostOptions(std::vector<std::string> args)
{
    args.insert(args.begin(), "marvane");
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    return ParseOptions(int(argv.size()), argv.data());
}
