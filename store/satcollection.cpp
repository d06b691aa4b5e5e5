/*
 * Creates a satellite list filled from a stream; the caller owns it.
 */
#include "store/satcollection.h"

TSatCollection* TSatCollection::Build(tv::TStream& s) {
  auto* c = new TSatCollection(0, 0);
  c->Load(s);
  return c;
}
