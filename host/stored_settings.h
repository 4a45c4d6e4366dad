// The stored items of an object, read and written by name: what `show` prints and `set` changes.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "host/document_bytes.h"
#include "platform/base/string_array.h"
#include "platform/base/string_map.h"

class CArchive;

struct StoredItem {
    enum class Kind { Integer, Colour, Text, TextList, TextMap };
    const char* name;
    Kind kind;
};

// The items after the format version, in archive order.
const std::vector<StoredItem>& StoredItems();

class StoredSettings {
public:
    using Value = std::variant<int, CString, CStringArray, CMapStringToString>;

    // Throws HostError(kBadInput) when the bytes are not exactly one stored object.
    static StoredSettings Decode(Bytes bytes, const std::string& documentName);
    // How many texts the stored object holds, counted without loading any; the bytes are
    // handed back. Throws as Decode does.
    static std::uint64_t CountTexts(Bytes& bytes, const std::string& documentName);
    // Reads over a stored object, adding each text it meets to `texts`; throws the archive's
    // end-of-file error where the bytes end.
    static void CountTexts(CArchive& archive, std::uint64_t& texts);
    Bytes Encode();

    // One name=value line per setting, in archive order, as UTF-8 with LF line ends.
    void Print(std::ostream& out) const;
    std::string Show() const;
    // Applies NAME=VALUE; throws HostError(kBadInput) naming the problem.
    void Set(const std::string& assignment);

    int Id() const;

private:
    int m_version = 100;
    std::vector<Value> m_values;  // one per StoredItems() entry
};
