#pragma once

#include <stdexcept>
#include <string>

// A command that cannot go on: the message for standard error and the exit status.
class HostError : public std::runtime_error {
public:
    enum Status { kFileError = 1, kBadInput = 2 };
    HostError(Status status, const std::string& message) : std::runtime_error(message), m_status(status) {}
    Status status() const { return m_status; }

private:
    Status m_status;
};
