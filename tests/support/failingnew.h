// Allocations that fail on demand, as they fail when memory runs short. A test program built with
// failingnew.cpp serves operator new from malloc; while a FailingAllocation lives, the nth allocation through
// operator new after its start throws std::bad_alloc, and the others are served.
#pragma once

class FailingAllocation {
public:
  explicit FailingAllocation(long nth); // counting from 1
  ~FailingAllocation();
  FailingAllocation(const FailingAllocation &) = delete;
  FailingAllocation &operator=(const FailingAllocation &) = delete;
  // Whether the nth allocation came and was refused.
  bool Refused() const;
};
