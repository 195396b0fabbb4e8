// The interface texts a publication may leave out. Without them a message dialog would have no
// button to close it and the exit-password dialog no prompt, so each falls back to plain English;
// the publication's own texts win.
#include "model/publication.h"

namespace folvane {

namespace {

constexpr std::array<const char*, kLanguageElementCount> kDefaultTexts = {
    "OK", "Cancel", "Yes", "No", "Close", "Error", "Find", "Find what:", "Find First", "Find Next",
    "The text was not found.", "Password",
    "This publication is protected by a password.|Enter the password to leave it.",
    "Password:", "That is not the password.", "This medium cannot be played.",
    "No web browser could be started.", "Printing page", "Stop printing?",
    "The file could not be taken out of the publication.",
    // The installer's texts are stored but never shown.
    "", "", "", "", "", "", "", "", "", ""};

// A button without a caption cannot be read, so an empty caption counts as a missing one.
bool IsButtonCaption(LanguageElement e) {
  return e == L_OK || e == L_CANCEL || e == L_YES || e == L_NO || e == L_CLOSE;
}

}  // namespace

const std::string& DefaultInterfaceText(LanguageElement e) {
  static const LanguageElementArray texts = [] {
    LanguageElementArray all;
    for (size_t i = 0; i < all.size(); ++i) all[i] = kDefaultTexts[i];
    return all;
  }();
  return texts[e];
}

const std::string& Publication::Text(LanguageElement e) const {
  const std::string& own = Settings.Language[e];
  if (!own.empty() || (Settings.LanguageGiven[e] && !IsButtonCaption(e))) return own;
  return DefaultInterfaceText(e);
}

}  // namespace folvane
