/*
 * Starts a program with its output discarded, waits for it to end and measures it. RunHostProcess
 * only puts the path of marvane before the arguments; RunProcess builds the argument and
 * environment arrays, spawns the child and takes its figures from wait4, which reports that child
 * alone.
 */
#include "bench/host_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>

#include "tests/support/test_support.h"

extern char** environ;

HostProcess RunHostProcess(const std::vector<std::string>& args, const std::vector<std::string>& environment)
{
    std::vector<std::string> words = { (BuildFolder() / "marvane").string() };
    words.insert(words.end(), args.begin(), args.end());
    return RunProcess(std::move(words), environment);
}

HostProcess RunProcess(std::vector<std::string> words, const std::vector<std::string>& environment)
{
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable)
        variables.emplace_back(*variable);
    variables.insert(variables.end(), environment.begin(), environment.end());
    // Pointers are taken only once the list is complete, as growing it could move the strings they
    // point into.
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    // The program starts from this process's memory, whose peak it inherits.
    std::ofstream("/proc/self/clear_refs") << "5";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage {};
    HostProcess run;
    // A failed spawn skips the wait, leaving usage zeroed, so processor and peakBytes come out 0;
    // death by a signal also leaves ok false.
    run.ok
        = spawned == 0 && ::wait4(child, &status, 0, &usage) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    auto seconds = [](const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    run.processor = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    // Linux gives ru_maxrss in units of 1024 bytes: 2048 becomes 2,097,152.
    run.peakBytes = std::uint64_t(usage.ru_maxrss) * 1024;
    return run;
}
