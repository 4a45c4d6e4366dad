/*
 * Builds one shell command from quoted pieces, runs it with std::system and reads the status and
 * both output files before removing them.
 */
#include "tests/support/host_run.h"

#include <sys/wait.h>

#include <cstdlib>

#include "tests/support/test_support.h"

namespace {

std::string Quote(const std::string& arg)
{
    std::string quoted = "'";
    // A quote inside closes the string, adds an escaped quote and opens it again: it's becomes
    // 'it'\''s'.
    for (char c : arg)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

HostRun RunHost(const std::vector<std::string>& args, const std::filesystem::path& scratch, std::size_t addressSpace)
{
    // A host that hangs fails its test instead of holding up the whole run.
    std::string command = "timeout 120 " + Quote((BuildFolder() / "marvane").string());
    // The shell sets the limit, and timeout and the host inherit it. If it cannot be set, the host
    // is not started.
    if (addressSpace)
        command = "ulimit -v " + std::to_string(addressSpace) + " && " + command;
    for (const auto& arg : args)
        command += " " + Quote(arg);
    const auto out = scratch / "stdout", err = scratch / "stderr";
    const int raw = std::system((command + " >" + Quote(out.string()) + " 2>" + Quote(err.string())).c_str());
    HostRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(out), ReadFile(err)};
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return run;
}
