// Ends one use of the row list in configrows.h: forgets the row macros it was read with.
// No include guard on purpose.
#undef CFG_FLAG
#undef CFG_INT
#undef CFG_SPIN
#undef CFG_TEXT
#undef CFG_INT_KEY
#undef CFG_INT_ELSEWHERE
#undef CFG_INT_WRITTEN
#undef CFG_TEXT_WRITTEN
#undef CFG_UNSTORED
