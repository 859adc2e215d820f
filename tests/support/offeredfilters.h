// What the menus and the filter dialog must offer, derived from the filter table: the rows that may run in a
// state and have a function in this build. Tests compare with this instead of spelling out today's list, so
// that a new filter touches no test but its own.
#pragma once
#include <string>
#include "filtertable.h"

// The names of the filters on offer for an image type and selection state, in table order, separated by
// ", ".
inline std::string OfferedFilterNames(int imageType, int hasSelection = 0, int selectionHasMask = 0)
{
  std::string names;
  for (int row = 0; row < FILTER_COUNT; row++)
    if (filtertype[row].Function && FilterIsValidFilter(imageType, hasSelection, selectionHasMask, row))
      names += (names.empty() ? "" : ", ") + std::string(filtertype[row].Name);
  return names;
}
