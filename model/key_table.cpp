#include "model/key_table.h"

#include <array>
#include <cstring>

#include "store/ansi_text.h"

namespace folvane {

namespace {

using S = KeyScope;
constexpr uint32_t kAny = kAnyObjectType;
constexpr uint32_t kTextual = TypeBits({2, 3, 8});  // article, button, text
constexpr uint32_t kScrolled = TypeBits({2, 4});    // article, picture
constexpr uint32_t kCaptioned = TypeBits({3, 8});   // button, text
constexpr uint32_t kArticle = TypeBits({2});
constexpr uint32_t kButton = TypeBits({3});
constexpr uint32_t kPicture = TypeBits({4});

// Matching is by prefix in this order, so no key may be a prefix of a key placed before it.
constexpr std::array<KeyDef, kPubKeyCount> kKeys = {{
    {"SCREENCOLORS=", PubKey::ScreenColors, S::Setting, 0},
    {"SCREENWIDTH=", PubKey::ScreenWidth, S::Setting, 0},
    {"SCREENHEIGHT=", PubKey::ScreenHeight, S::Setting, 0},
    {"NEWPAGE", PubKey::NewPage, S::Setting, 0},
    {"OBJECTTYPE=", PubKey::ObjectType, S::Page, 0},
    {"X1=", PubKey::X1, S::Object, kAny},
    {"Y1=", PubKey::Y1, S::Object, kAny},
    {"X2=", PubKey::X2, S::Object, kAny},
    {"Y2=", PubKey::Y2, S::Object, kAny},
    {"LINECOLOR=", PubKey::LineColor, S::Object, kAny},
    {"LINEWIDTH=", PubKey::LineWidth, S::Object, kAny},
    {"LINESTYLE=", PubKey::LineStyle, S::Object, kAny},
    {"LINEORIGIN=", PubKey::LineOrigin, S::Object, kAny},
    {"FILLCOLOR=", PubKey::FillColor, S::Object, kAny},
    {"FILLPATTERN=", PubKey::FillPattern, S::Object, kAny},
    {"FILLMODE=", PubKey::FillMode, S::Object, kAny},
    {"TEXTCOLOR=", PubKey::TextColor, S::Object, kTextual},
    {"PAL=", PubKey::Pal, S::Ignored, 0},
    {"FONT=", PubKey::Font, S::Object, kTextual},
    {"WORDWRAP=", PubKey::WordWrap, S::Object, kTextual},
    {"SCALE=", PubKey::Scale, S::Object, kPicture},
    {"FILENAME=", PubKey::FileName, S::Object, kScrolled},
    {"WINDOWFLAGS=", PubKey::WindowFlags, S::Object, kScrolled},
    {"XRANGE=", PubKey::XRange, S::Object, kArticle},
    {"YRANGE=", PubKey::YRange, S::Object, kArticle},
    {"TEXT=", PubKey::Text, S::Object, kCaptioned},
    {"ACTION=", PubKey::Action, S::Object, kButton},
    {"PAGECOLOR=", PubKey::PageColor, S::Page, 0},
    {"GROUPBEGIN", PubKey::GroupBegin, S::Ignored, 0},
    {"GROUPEND", PubKey::GroupEnd, S::Ignored, 0},
    {"MASTERPAGE", PubKey::MasterPage, S::Setting, 0},
    {"SHOWMASTER=", PubKey::ShowMaster, S::Page, 0},
    {"PAGESTYLE=", PubKey::PageStyle, S::Page, 0},
    {"PAGEWALLPAPER=", PubKey::PageWallpaper, S::Page, 0},
    {"ALLOWESC=", PubKey::AllowEsc, S::Setting, 0},
    {"ALLOWPAGEUPDN=", PubKey::AllowPageUpDn, S::Setting, 0},
    {"AUTHOR=", PubKey::Author, S::Setting, 0},
    {"VSCROLLPOS=", PubKey::VScrollPos, S::Object, kScrolled},
    {"HSCROLLPOS=", PubKey::HScrollPos, S::Object, kScrolled},
    {"ALIGN=", PubKey::Align, S::Object, kCaptioned},
    {"ALLOWKEYBOARD=", PubKey::AllowKeyboard, S::Ignored, 0},
    {"AUTORETURN=", PubKey::AutoReturn, S::Setting, 0},
    {"RETURNTIME=", PubKey::ReturnTime, S::Setting, 0},
    {"KEY=", PubKey::Key, S::Object, kButton},
    {"TABWINDOWS=", PubKey::TabWindows, S::Setting, 0},
    {"TABBUTTONS=", PubKey::TabButtons, S::Setting, 0},
    {"FADEIN=", PubKey::FadeIn, S::Ignored, 0},
    {"LANGUAGE=", PubKey::Language, S::Ignored, 0},
    {"STYLE=", PubKey::Style, S::Object, kButton},
    {"UPIMAGE=", PubKey::UpImage, S::Object, kButton},
    {"DOWNIMAGE=", PubKey::DownImage, S::Object, kButton},
    {"FONTSIZE=", PubKey::FontSize, S::Object, kTextual},
    {"FONTSTYLE=", PubKey::FontStyle, S::Object, kTextual},
    {"PAGEACTION=", PubKey::PageAction, S::Page, 0},
    {"PAGEPALETTE=", PubKey::PagePalette, S::Page, 0},
    {"VARNAME=", PubKey::VarName, S::Object, kButton},
    {"MAXLEN=", PubKey::MaxLen, S::Object, kButton},
    {"INITSTATE=", PubKey::InitState, S::Object, kButton},
    {"PAGEEFFECT=", PubKey::PageEffect, S::Page, 0},
    {"EFFECTSPEED=", PubKey::EffectSpeed, S::Page, 0},
    {"TITLE=", PubKey::Title, S::Setting, 0},
    {"FOLVANEVER=", PubKey::FolvaneVer, S::Ignored, 0},
    {"PASSWORD=", PubKey::Password, S::Setting, 0},
    {"ICON=", PubKey::Icon, S::Ignored, 0},
    {"RETURNACTION=", PubKey::ReturnAction, S::Setting, 0},
    {"FULLSCREEN=", PubKey::FullScreen, S::Setting, 0},
    {"STAYONTOP=", PubKey::StayOnTop, S::Setting, 0},
    {"ASPECTRATIO=", PubKey::AspectRatio, S::Object, kPicture},
    {"OVERLAYTEXT=", PubKey::OverlayText, S::Object, kButton},
    {"TRANSIMAGES=", PubKey::TransImages, S::Object, TypeBits({3, 4})},
    {"SIZEABLE=", PubKey::Sizeable, S::Setting, 0},
    {"COMPILEDNAME=", PubKey::CompiledName, S::Ignored, 0},
    {"FONTSINCLUDED=", PubKey::FontsIncluded, S::Ignored, 0},
    {"FONTSTOCOMPILE=", PubKey::FontsToCompile, S::Ignored, 0},
    {"EXTRACTOP=", PubKey::ExtractOp, S::Setting, 0},
    {"EXTRACTDIR=", PubKey::ExtractDir, S::Setting, 0},
    {"FILESINCLUDED=", PubKey::FilesIncluded, S::Ignored, 0},
    {"COPYEXTERNAL=", PubKey::CopyExternal, S::Ignored, 0},
    {"EXTERNALPATH=", PubKey::ExternalPath, S::Ignored, 0},
    {"SETUPBUILDDIR=", PubKey::SetupBuildDir, S::Ignored, 0},
    {"SETUPMEDIA=", PubKey::SetupMedia, S::Ignored, 0},
    {"SETUPINSTDIR=", PubKey::SetupInstDir, S::Ignored, 0},
    {"SETUPPROGGRP=", PubKey::SetupProgGrp, S::Ignored, 0},
    {"SETUPTITLE=", PubKey::SetupTitle, S::Ignored, 0},
    {"SETUPCOLORS=", PubKey::SetupColors, S::Ignored, 0},
    {"MAXLINEHEIGHT=", PubKey::MaxLineHeight, S::Object, kArticle},
    {"COMPRESSIMAGES=", PubKey::CompressImages, S::Setting, 0},
    {"EXITACTION=", PubKey::ExitAction, S::Page, 0},
    {"APPCURSOR=", PubKey::AppCursor, S::Setting, 0},
    {"HOTSPOTCURSOR=", PubKey::HotspotCursor, S::Setting, 0},
}};

constexpr std::array<std::string_view, 30> kLanguageKeys = {
    "L_OK=",
    "L_CANCEL=",
    "L_YES=",
    "L_NO=",
    "L_CLOSE=",
    "L_ERRORTITLE=",
    "L_FINDTITLE=",
    "L_FINDPROMPT=",
    "L_FINDFIRST=",
    "L_FINDNEXT=",
    "L_FINDERROR=",
    "L_PWORDTITLE=",
    "L_PWORDMSG=",
    "L_PWORDPROMPT=",
    "L_PWORDERROR=",
    "L_MEDIAERROR=",
    "L_INTERNETERROR=",
    "L_PAGEPROMPT=",
    "L_ABORTFUNCTION=",
    "L_EXTRACTERROR=",
    "L_INSTDIRPROMPT=",
    "L_INSTFOLDERPROMPT=",
    "L_INSTRUNPROMPT=",
    "L_INSTDISKPROMPT=",
    "L_INSTDISKERROR=",
    "L_INSTGENERROR=",
    "L_INSTEXITPROMPT=",
    "L_INSTWINTITLE=",
    "L_INSTPROGTITLE=",
    "L_INSTSUBTITLE=",
};

constexpr bool IdsFollowTableOrder() {
  for (size_t i = 0; i < kKeys.size(); ++i)
    if (static_cast<size_t>(kKeys[i].Id) != i + 1) return false;
  return true;
}
static_assert(IdsFollowTableOrder(), "a key's id is its position in the table");

constexpr bool KeysFitPrefix() {
  for (const KeyDef& k : kKeys)
    if (k.Text.size() > kMatchPrefixSize) return false;
  for (std::string_view k : kLanguageKeys)
    if (k.size() > kMatchPrefixSize) return false;
  return true;
}
static_assert(KeysFitPrefix(), "the matching prefix must hold the longest key");

// A key that begins with an earlier key could never match.
constexpr bool EveryKeyReachable() {
  for (size_t j = 0; j < kKeys.size(); ++j)
    for (size_t i = 0; i < j; ++i)
      if (kKeys[j].Text.starts_with(kKeys[i].Text)) return false;
  for (std::string_view lang : kLanguageKeys)
    for (const KeyDef& k : kKeys)
      if (lang.starts_with(k.Text)) return false;
  return true;
}
static_assert(EveryKeyReachable(), "no key may begin with a key placed before it");

// Candidate keys grouped by their first character, table keys before language keys and each
// group in table order, so that trying a group in order gives the table's first match.
// Candidate codes: 0..89 table index, 100..129 language element + 100.
struct KeyIndex {
  std::array<uint16_t, 257> Start{};
  std::array<uint8_t, kPubKeyCount + 30> Codes{};
  std::array<char, 256> Upper{};

  KeyIndex() {
    std::array<int, 256> counts{};
    for (const KeyDef& k : kKeys) ++counts[static_cast<unsigned char>(k.Text[0])];
    for (std::string_view k : kLanguageKeys) ++counts[static_cast<unsigned char>(k[0])];
    for (int c = 0; c < 256; ++c) Start[c + 1] = static_cast<uint16_t>(Start[c] + counts[c]);
    std::array<uint16_t, 256> next{};
    for (int c = 0; c < 256; ++c) next[c] = Start[c];
    for (size_t i = 0; i < kKeys.size(); ++i)
      Codes[next[static_cast<unsigned char>(kKeys[i].Text[0])]++] = static_cast<uint8_t>(i);
    for (size_t i = 0; i < kLanguageKeys.size(); ++i)
      Codes[next[static_cast<unsigned char>(kLanguageKeys[i][0])]++] =
          static_cast<uint8_t>(100 + i);
    for (int c = 0; c < 256; ++c) Upper[c] = UpperAnsiChar(static_cast<char>(c));
  }
};

const KeyIndex& Index() {
  static const KeyIndex index;
  return index;
}

bool StartsWith(std::string_view text, std::string_view key) {
  return text.size() >= key.size() && std::memcmp(text.data(), key.data(), key.size()) == 0;
}

}  // namespace

const KeyDef& KeyDefinition(PubKey id) {
  return kKeys[static_cast<size_t>(id) - 1];
}

std::string_view LanguageKeyText(int element) {
  return kLanguageKeys[element];
}

size_t MatchingPrefix(std::string_view line, char* prefix) {
  const std::array<char, 256>& upper = Index().Upper;
  size_t n = 0;
  for (char c : line) {
    if (c == ' ') continue;
    prefix[n++] = upper[static_cast<unsigned char>(c)];
    if (n == kMatchPrefixSize) break;
  }
  return n;
}

KeyMatch MatchKey(std::string_view matchingPrefix) {
  KeyMatch match;
  if (matchingPrefix.empty()) return match;
  const KeyIndex& index = Index();
  unsigned char first = static_cast<unsigned char>(matchingPrefix[0]);
  for (int i = index.Start[first]; i < index.Start[first + 1]; ++i) {
    int code = index.Codes[i];
    if (code < 100) {
      if (StartsWith(matchingPrefix, kKeys[code].Text)) {
        match.Key = kKeys[code].Id;
        return match;
      }
    } else if (StartsWith(matchingPrefix, kLanguageKeys[code - 100])) {
      match.LanguageElement = code - 100;
      return match;
    }
  }
  return match;
}

}  // namespace folvane
