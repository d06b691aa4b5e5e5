#pragma once

namespace tv {

// Root of the framework's object hierarchy: views, collections and stream
// objects all derive from it so that owners can dispose of them uniformly.
class TObject {
public:
  TObject() = default;
  TObject(const TObject&) = default;
  TObject& operator=(const TObject&) = default;
  virtual ~TObject() = default;
};

}  // namespace tv
