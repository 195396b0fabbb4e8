// TEMPORARY STUB until the drawing lands
#include "text/formatted_text_drawing.h"
namespace folvane {
FormattedTextDrawn DrawFormattedText(Canvas&, std::string_view, const FormattedTextDrawing&,
                                     int32_t&, HyperLinks*, Archive*) {
  return {};
}
}  // namespace folvane
namespace folvane {
FormattedTextDrawn DrawFormattedText(Canvas&, Reader_Rec&, const FormattedTextDrawing&, int32_t&,
                                     HyperLinks*) {
  return {};
}
}  // namespace folvane
