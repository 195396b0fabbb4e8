// Objects following the variables (bindings, radio groups, texts showing variables and the time),
// and pictures and text windows following their scroll bars.
#include <cstdlib>

#include "actions/substitution.h"
#include "actions/variables.h"
#include "page/interaction.h"
#include "page/object_runtime.h"
#include "page/object_scroll_bars.h"
#include "page/page_renderer.h"
#include "page/page_view.h"
#include "page/scroll_bar.h"
#include "page/text_block.h"
#include "platform/canvas.h"
#include "platform/services.h"

namespace folvane {

void PageView::UncheckGroup(Object_Rec& object, const std::string& varName) {
  for (Object_Rec* changed : folvane::UncheckGroup(pub_, &object, varName))
    Redraw(*changed, Overlapped(*changed));
}

void PageView::OnVariableChanged(const std::string& name) {
  if (closing_) return;
  const std::string value = name.empty() ? std::string() : GetVar(name);
  const DateTime now = TheServices().Clock->Now();
  const DateTime previous = previousRefresh_;
  const Page_Rec* page = currentPage_;
  auto displayAt = [&](const std::string& text, const DateTime& when) {
    return PrepareDisplayText(text, [&](std::string_view t) {
      return SubstituteVarsForDisplay(Variables(), t, when, page);
    });
  };
  auto visit = [&](Page_Rec& list, bool onCurrentPage) {
    for (const std::unique_ptr<Object_Rec>& entry : list.Objects) {
      Object_Rec* object = entry.get();
      Button_Rec* button = object ? object->AsButton() : nullptr;
      const Text_Rec* text = object ? object->AsText() : nullptr;
      if (!button && !text) continue;
      bool changed = false;
      if (button && !name.empty() && BindsVariable(*button, name)) {
        const BindingResult result = ApplyBinding(*button, value);
        changed = result.Changed;
        if (result.UncheckGroup) UncheckGroup(*object, button->VarName);
        // The caret stays where it is when the text is already the control's.
        if (button->Style == kEditField && editing_ && focusedObject_ == object &&
            edit_.Text() != button->Value) {
          // A text set while the field's own change is handled comes from its action: it does
          // not start the action again, or an action that keeps changing it would never end.
          editTextFromOwnAction_ = editChangeDepth_ > 0;
          edit_.SetText(button->Value);
          editTextFromOwnAction_ = false;
        }
      }
      if (!onCurrentPage || !renderer_) continue;
      const std::string& shown = button ? button->Text : text->Text;
      const bool redraw = changed || (!name.empty() && NamesVariable(shown, name)) ||
                          (shown.find('[') != std::string::npos &&
                           displayAt(shown, previous) != displayAt(shown, now));
      if (redraw) Redraw(*object, RefreshNeedsFullRedraw(*object, Overlapped(*object)));
    }
  };
  const bool masterShown = currentPage_ && currentPage_->ShowMaster;
  visit(pub_.MasterPage, masterShown);
  for (const std::unique_ptr<Page_Rec>& p : pub_.Pages)
    if (p) visit(*p, p.get() == currentPage_);
  previousRefresh_ = now;
}

void PageView::OnScroll(TFolvaneScrollBar& bar) {
  auto* owner = static_cast<Object_Rec*>(bar.Owner);
  if (!owner || !renderer_ || surface_.isNull() || renderer_->OffScreen() ||
      !IsOnCurrentPage(*owner))
    return;
  if (owner->AsPicture()) {
    Canvas surface(surface_);
    SelectGlobalPalette(surface);
    Renderer().DrawPicture(surface, 0, 0, *owner, false);
    ShowObjectChange(*owner);
  } else if (owner->AsArticle()) {
    ScrollTextWindow(*owner, bar);
  }
}

}  // namespace folvane
