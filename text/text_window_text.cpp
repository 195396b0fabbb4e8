/*
 * Builds the page renderer's formatted-text hooks: one draws a text window's laid-out file from
 * the archive, and the other finds an anchor's line in it. Both lambdas capture the archive
 * pointer by value and act only on windows that are articles.
 */
#include "text/text_window_text.h"

#include "text/anchor_search.h"
#include "text/formatted_text_drawing.h"

namespace folvane {

FormattedTextHooks TextWindowText(Archive* archive) {
  FormattedTextHooks hooks;
  hooks.Draw = [archive](Canvas& surface, const FormattedTextRequest& request) {
    const Article_Rec* article = request.Article.AsArticle();
    FormattedTextResult result;
    // A window that is no article gets a default-constructed result.
    if (!article) return result;
    int32_t unknownLength = 0;
    // When the request has no LineLength slot, a local receives the value instead and it is
    // dropped. This gives DrawFormattedText an int to write to in every case.
    int32_t& lineLength = request.LineLength ? *request.LineLength : unknownLength;
    const FormattedTextDrawn drawn = DrawFormattedText(
        surface, article->FileName,
        FormattedTextDrawing{request.Area, request.Flags, request.Background, request.TextColor,
                             request.TopLine, request.HorizontalScroll},
        lineLength, request.Links, archive);
    result.LinesShown = drawn.linesShown;
    result.FirstLineHeight = drawn.firstLineHeight;
    result.LineAboveHeight = drawn.heightAboveTop;
    return result;
  };
  hooks.FindAnchorLine = [archive](const Object_Rec& window, std::string_view target) {
    const Article_Rec* article = window.AsArticle();
    if (!article) return int32_t{-1};
    // -1 both for windows that are no article and when FindAnchorLine yields no value.
    return FindAnchorLine(article->FileName, false, target, archive).value_or(-1);
  };
  return hooks;
}

}  // namespace folvane
