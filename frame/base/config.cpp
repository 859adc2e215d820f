// The configuration table and its globals, both made from the one list of rows in configrows.h.
#include "config.h"
#include <limits.h>

const char ConfigFileName[] = "TINTRA.INI";
const char ConfigSection[] = "Korvint Bresnolix Paint";
const char ConfigMenuItemKey[] = "MenuItem";

// Pen style bits a line cap may take: round, or flat ends with mitred joins.
static const int32_t LineCapValues[] = {2, 0, 0x2200};

// The globals with their initial values.
#define CFG_FLAG(g, d, c) int32_t g = d;
#define CFG_INT(g, d, v, c) int32_t g = d;
#define CFG_SPIN(g, d, v, c) int32_t g = d;
#define CFG_TEXT(g, d) char g[CONFIG_TEXT_LENGTH + 1] = d;
#define CFG_INT_KEY(k, g, d, v) int32_t g = d;
#define CFG_INT_ELSEWHERE(g, d, v)
#define CFG_INT_WRITTEN(g, d) int32_t g = d;
#define CFG_TEXT_WRITTEN(g, d) char g[CONFIG_TEXT_LENGTH + 1] = d;
#define CFG_UNSTORED(g, d) int32_t g = d;
#include "configrows.h"
#include "configrowsdone.h"

// Accepted values: minimum, maximum, choices.
#define ANY_VALUE INT_MIN, INT_MAX, nullptr
#define VALUES(lo, hi) lo, hi, nullptr
#define COLOUR_VALUE 0, 0xFFFFFF, nullptr
#define ONE_OF(list) INT_MIN, INT_MAX, list

// The accepted values come last: they stand for three fields.
#define NUMBER_ROW(key, g, type, flags, control, d, ...) \
  {key, &g, type, flags, {0, 0}, control, nullptr, __VA_ARGS__, d, nullptr},
#define TEXT_ROW(key, g, flags, d) \
  {key, g, CONFIG_STRING, flags, {0, 0}, 0, nullptr, ANY_VALUE, 0, d},

#define CFG_FLAG(g, d, c) NUMBER_ROW(#g, g, CONFIG_FLAG, 0, c, d, VALUES(0, 1))
#define CFG_INT(g, d, v, c) NUMBER_ROW(#g, g, CONFIG_INT, 0, c, d, v)
#define CFG_SPIN(g, d, v, c) NUMBER_ROW(#g, g, CONFIG_INT | CONFIG_SPIN, 0, c, d, v)
#define CFG_TEXT(g, d) TEXT_ROW(#g, g, 0, d)
#define CFG_INT_KEY(k, g, d, v) NUMBER_ROW(k, g, CONFIG_INT, 0, 0, d, v)
#define CFG_INT_ELSEWHERE(g, d, v) NUMBER_ROW(#g, g, CONFIG_INT, 0, 0, d, v)
#define CFG_INT_WRITTEN(g, d) NUMBER_ROW(#g, g, CONFIG_INT, CONFIG_WRITEONLY, 0, d, ANY_VALUE)
#define CFG_TEXT_WRITTEN(g, d) TEXT_ROW(#g, g, CONFIG_WRITEONLY, d)
#define CFG_UNSTORED(g, d) NUMBER_ROW(#g, g, 0, 0, 0, d, ANY_VALUE)

const CONFIGITEM configitem[MAXCONFIGITEM] = {
#include "configrows.h"
};
#include "configrowsdone.h"

// Every row of the list is in the table, and only those.
#define CFG_FLAG(g, d, c) +1
#define CFG_INT(g, d, v, c) +1
#define CFG_SPIN(g, d, v, c) +1
#define CFG_TEXT(g, d) +1
#define CFG_INT_KEY(k, g, d, v) +1
#define CFG_INT_ELSEWHERE(g, d, v) +1
#define CFG_INT_WRITTEN(g, d) +1
#define CFG_TEXT_WRITTEN(g, d) +1
#define CFG_UNSTORED(g, d) +1
static_assert(0
#include "configrows.h"
                  == MAXCONFIGITEM,
              "MAXCONFIGITEM counts the rows");
#include "configrowsdone.h"
