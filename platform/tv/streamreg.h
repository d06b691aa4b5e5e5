#pragma once

#include <cstdint>
#include <typeinfo>

#include "platform/tv/object.h"

namespace tv {

class TStream;

// The registry of stream types: a type key, the C++ type, how to build an
// object from a stream and how to store one.
struct TStreamRec {
  uint16_t objType;
  const std::type_info* type;
  TObject* (*load)(TStream&);
  void (*store)(const TObject&, TStream&);
};

// Registers a type; registering the same pair again is harmless. A key or
// type already registered for something else is refused (false).
bool RegisterType(const TStreamRec& rec);
const TStreamRec* FindStreamType(uint16_t objType);
const TStreamRec* FindStreamType(const std::type_info& type);

// For a type T with a static T* Build(TStream&) and a Store(TStream&) const.
template <class T>
bool RegisterType(uint16_t objType) {
  return RegisterType(TStreamRec{
      objType, &typeid(T), [](TStream& s) -> TObject* { return T::Build(s); },
      [](const TObject& obj, TStream& s) { static_cast<const T&>(obj).Store(s); }});
}

}  // namespace tv
