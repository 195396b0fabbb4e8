// Drawing state that page objects gain while the publication runs and that the page model does not
// hold: the scroll bars of pictures and text windows, the hyperlinks a text window shows and the
// background captured under a button's transparent image. Kept beside the model, keyed by the
// object, so the model stays as read.
#pragma once

#include <QImage>
#include <memory>
#include <unordered_map>

#include "page/hyperlinks.h"
#include "page/scroll_bar.h"

namespace folvane {

struct Object_Rec;

struct ObjectRuntime {
  std::unique_ptr<TFolvaneScrollBar> VScrollBar;  // pictures and text windows
  std::unique_ptr<TFolvaneScrollBar> HScrollBar;
  QImage Background;  // buttons: the page pixels under the image, captured while up
  HyperLinks Links;   // text windows: the links of the text as last drawn
};

class ObjectRuntimeTable {
 public:
  // The object's state, created empty on first use.
  ObjectRuntime& For(const Object_Rec& object) { return entries_[&object]; }
  // The object's state, or nullptr when it has none yet.
  ObjectRuntime* Find(const Object_Rec& object);
  const ObjectRuntime* Find(const Object_Rec& object) const;
  // Frees the object's state (its scroll bars and background) with the object.
  void Forget(const Object_Rec& object) { entries_.erase(&object); }
  // Frees everything: call when the pages are freed.
  void Clear() { entries_.clear(); }
  size_t Size() const { return entries_.size(); }

 private:
  std::unordered_map<const Object_Rec*, ObjectRuntime> entries_;
};

// The process's table, used by the page renderer and the object interaction.
ObjectRuntimeTable& TheObjectRuntimes();

}  // namespace folvane
