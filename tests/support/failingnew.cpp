// The test program's operator new and delete, over malloc and free, with the failure FailingAllocation arms.
#include "failingnew.h"
#include <stdlib.h>
#include <atomic>
#include <new>

namespace {
std::atomic<long> countdown{0}; // allocations until the refused one; 0 when none is to be refused
std::atomic<bool> refused{false};
} // namespace

FailingAllocation::FailingAllocation(long nth)
{
  refused = false;
  countdown = nth;
}

FailingAllocation::~FailingAllocation() { countdown = 0; }

bool FailingAllocation::Refused() const { return refused; }

void *operator new(size_t size)
{
  if (countdown > 0 && countdown.fetch_sub(1) == 1) {
    refused = true;
    throw std::bad_alloc();
  }
  if (void *p = malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void operator delete(void *p) noexcept { free(p); }
void operator delete(void *p, size_t) noexcept { free(p); }
