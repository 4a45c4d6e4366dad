// Counts the memory a program holds through operator new and malloc, for measuring the most held
// at once. Linked into a program, it replaces the global operator new and delete; a program of
// one thread only.
#pragma once

#include <cstddef>

std::size_t LiveAllocatedBytes();
// Starts the peak afresh from what is held now.
void ResetAllocationPeak();
std::size_t PeakAllocatedBytes();

// For allocators that call malloc themselves: counts a block malloc handed out (null passes),
// and uncounts one before it goes to free.
void* CountAllocation(void* block);
void UncountAllocation(void* block);
