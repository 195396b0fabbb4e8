// Loading publication text in the model tests.
#pragma once

#include <memory>
#include <string>

#include "model/publication.h"

namespace folvane::testing_model {

// Pub is created along with the result, so it is non-null even when loading fails; Page and Object
// use at(), throwing std::out_of_range on a missing index.
struct Loaded {
  int Error = 0;
  std::unique_ptr<Publication> Pub = std::make_unique<Publication>();
  Page_Rec& Page(size_t i) { return *Pub->Pages.at(i); }
  Object_Rec& Object(size_t page, size_t i) { return *Pub->Pages.at(page)->Objects.at(i); }
};

// Error holds LoadPublicationText's return code; Pub keeps whatever was loaded before the load
// stopped.
inline Loaded Load(const std::string& text, const LoadOptions& options = {}) {
  Loaded result;
  result.Error = LoadPublicationText(text, *result.Pub, options);
  return result;
}

inline LoadOptions WithArgs(std::initializer_list<std::string> args, int runMode = 0) {
  LoadOptions options;
  options.RunMode = runMode;
  options.Switches.args = args;
  return options;
}

}  // namespace folvane::testing_model
