// The host's own reading of documents: arbitrary bytes decoded as a stored object, as `show`
// and `set` read them. Bad bytes may only be refused as bad input, within the memory the host
// allows for loading them; what decodes prints one line per value, and every line fed back
// through `set` leaves the object as it was.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "host/host_error.h"
#include "host/setting_text.h"
#include "host/stored_settings.h"
#include "tests/fuzz/memory_bound.h"

namespace {

// Lines `set` takes back as they are printed: the count line of the playlist is no setting,
// and a breakpoint key that is no plain number cannot be named on the command line.
bool FeedsBack(const std::string& line)
{
    if (line.rfind("tracks=", 0) == 0)
        return false;
    if (line.rfind("breakpoint[", 0) != 0)
        return true;
    const std::string key = line.substr(11, line.find("]=") - 11);
    long long value;
    return ParseDecimal(key, INT32_MIN, INT32_MAX, value) && std::to_string(value) == key;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    memory_bound::Watch();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    StoredSettings settings;
    bool decoded = true;
    const std::uint64_t peak = memory_bound::PeakOf([&] {
        try {
            settings = StoredSettings::Decode(Bytes(data, data + size), "fuzz.mvn");
        } catch (const HostError& error) {
            if (error.status() != HostError::kBadInput)
                std::abort();
            decoded = false;
        }
    });
    memory_bound::Check(peak, data, size);
    if (!decoded)
        return 0;
    const Bytes stored = settings.Encode();
    const std::string shown = settings.Show();
    for (const char ch : shown)
        if ((static_cast<unsigned char>(ch) < 0x20 && ch != '\n') || ch == 0x7F)
            std::abort();
    // Nor what splits a line or turns the text after it around where a terminal shows it.
    for (const char* unseen :
        { "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAA", "\xE2\x80\xAB", "\xE2\x80\xAC", "\xE2\x80\xAD",
            "\xE2\x80\xAE", "\xE2\x81\xA6", "\xE2\x81\xA7", "\xE2\x81\xA8", "\xE2\x81\xA9", "\xEF\xBB\xBF" })
        if (shown.find(unseen) != std::string::npos)
            std::abort();
    StoredSettings again = StoredSettings::Decode(stored, "fuzz.mvn");
    std::istringstream lines(shown);
    for (std::string line; std::getline(lines, line);) {
        if (line.find('=') == std::string::npos)
            std::abort();
        if (FeedsBack(line))
            again.Set(line); // throws, and so fails, when `set` refuses what `show` printed
    }
    // UTF-8 cannot carry an unpaired surrogate: it shows, and so feeds back, as U+FFFD.
    const bool lossy = shown.find("\xEF\xBF\xBD") != std::string::npos;
    if (!lossy && again.Encode() != stored)
        std::abort();
    return 0;
}
