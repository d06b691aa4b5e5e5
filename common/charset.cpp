/*
 * Builds each character set once, on first use, shares it by reference, and tests typed keys
 * against a set.
 */
#include "common/charset.h"

const TCharSet& LongInputChars() {
  static const TCharSet set("-0123456789");
  return set;
}

const TCharSet& RealInputChars() {
  static const TCharSet set("-.0123456789");
  return set;
}

bool FilterPasses(const TCharSet& accepted, unsigned char ch) {
  switch (ch) {
    case 0: case 8: case 9: case 13: case 27: return true;
    default: return accepted.Contains(ch);
  }
}
