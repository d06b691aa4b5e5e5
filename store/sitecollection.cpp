/*
 * Creates an empty site list and fills it from a stream.
 */
#include "store/sitecollection.h"

TSiteCollection* TSiteCollection::Build(tv::TStream& s) {
  auto* c = new TSiteCollection(0, 0);
  c->Load(s);
  return c;
}
