#pragma once
// The track screen's objects are each created only while their pointer is
// empty; finding one set is an internal fault that ends the program.
#include <memory>
#include <string_view>
#include <utility>

#include "common/guard.h"

template <class T, class... Args>
void CreateGuarded(std::unique_ptr<T>& ptr, std::string_view description, Args&&... args) {
  if (ptr) GuardAllocation(description);
  ptr = std::make_unique<T>(std::forward<Args>(args)...);
}
