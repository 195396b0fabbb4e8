// The formatted text of the page's text windows: their laid-out files are archive entries, drawn
// with the window's hyperlinks collected, and searched there for anchors.
#pragma once

#include "page/render_context.h"

namespace folvane {

class Archive;

// Hooks for the page renderer; archive: none for the process's archive.
FormattedTextHooks TextWindowText(Archive* archive = nullptr);

}  // namespace folvane
