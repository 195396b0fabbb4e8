/*
 * Looks up an object's runtime state by the object's address without creating an entry. The
 * process table is kept as a function-local static that is built on the first call.
 */
#include "page/object_runtime.h"

namespace folvane {

ObjectRuntime* ObjectRuntimeTable::Find(const Object_Rec& object) {
  auto it = entries_.find(&object);
  return it == entries_.end() ? nullptr : &it->second;
}

const ObjectRuntime* ObjectRuntimeTable::Find(const Object_Rec& object) const {
  auto it = entries_.find(&object);
  return it == entries_.end() ? nullptr : &it->second;
}

ObjectRuntimeTable& TheObjectRuntimes() {
  static ObjectRuntimeTable table;
  return table;
}

}  // namespace folvane
