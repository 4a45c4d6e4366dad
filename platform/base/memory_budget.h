// How much more memory this process can have, so that work too large for it is refused before it
// starts rather than ended by an allocation failure or by the kernel's out-of-memory killer.
#pragma once

#include <cstdint>

// The least of what is left under the process's limits of address space and data, under the
// memory limits of its control groups, and of the system's available memory and free swap, in
// bytes. A limit that cannot be read does not count.
std::uint64_t AvailableMemory();
