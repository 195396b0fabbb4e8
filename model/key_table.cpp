/*
 * Holds the publication file's key table and its language keys, checks at compile time the
 * properties matching relies on, and looks up a line's matching prefix among them. KeyIndex is
 * built once, on first use. Keys ending in '=' go into a 256-slot open-addressing hash table, and
 * the few keys without '=' go into a short list tried by prefix. MatchKey takes the index's code,
 * below 100 for a table row or 100 plus the element for a language key, and turns it into a
 * KeyMatch. KeyDefinition and LanguageKeyText read the tables by position.
 */
#include "model/key_table.h"

#include <array>
#include <cstring>

namespace folvane {

namespace {

using S = KeyScope;
constexpr uint32_t kAny = kAnyObjectType;
// Bit n stands for object type n. For example, kTextual is TypeBits({2, 3, 8}) = 4 + 8 + 256 =
// 268.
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

// The language keys are in LanguageElement order. In the index, an element's code is 100 plus its
// position here, so language keys are tried only after every table key.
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

// This lets KeyDefinition find a key at row id - 1 with no search. A row added anywhere but the
// end needs the PubKey enumeration shifted to match.
constexpr bool IdsFollowTableOrder() {
  for (size_t i = 0; i < kKeys.size(); ++i)
    if (static_cast<size_t>(kKeys[i].Id) != i + 1) return false;
  return true;
}
static_assert(IdsFollowTableOrder(), "a key's id is its position in the table");

// Each key has to fit in the three packed words of MatchingPrefix, or its tail would never be
// compared.
constexpr bool KeysFitPrefix() {
  for (const KeyDef& k : kKeys)
    if (k.Text.size() > kMatchPrefixSize) return false;
  for (std::string_view k : kLanguageKeys)
    if (k.size() > kMatchPrefixSize) return false;
  return true;
}
static_assert(KeysFitPrefix(), "the matching prefix must hold the longest key");
static_assert(kMatchPrefixSize <= 24, "keys are compared as three 8-byte words");

// The matching prefix ends after the first '=', so a key may hold '=' only at its end.
constexpr bool EqualsOnlyAtTheEnd() {
  // find gives npos for a key without '=', and npos is never below size() - 1, so markers pass
  // this check.
  for (const KeyDef& k : kKeys)
    if (k.Text.find('=') < k.Text.size() - 1) return false;
  for (std::string_view k : kLanguageKeys)
    if (k.find('=') < k.size() - 1) return false;
  return true;
}
static_assert(EqualsOnlyAtTheEnd(), "a key holds '=' only as its last character");

// This counts the keys not ending in '='. The table holds four of them: NEWPAGE, GROUPBEGIN,
// GROUPEND and MASTERPAGE.
constexpr size_t MarkerCount() {
  size_t n = 0;
  for (const KeyDef& k : kKeys) n += k.Text.back() != '=';
  return n;
}
static_assert(MarkerCount() <= 8, "the index holds up to eight keys without '='");

// A key that begins with an earlier key could never match.
constexpr bool EveryKeyReachable() {
  // Language keys are checked against every table key because all table keys are tried before
  // them.
  for (size_t j = 0; j < kKeys.size(); ++j)
    for (size_t i = 0; i < j; ++i)
      if (kKeys[j].Text.starts_with(kKeys[i].Text)) return false;
  for (std::string_view lang : kLanguageKeys)
    for (const KeyDef& k : kKeys)
      if (lang.starts_with(k.Text)) return false;
  return true;
}
static_assert(EveryKeyReachable(), "no key may begin with a key placed before it");

// A key as three zero-padded 8-byte words with masks.
struct Candidate {
  // Word holds the key's characters laid out as in MatchingPrefix. Mask has 0xFF in each byte the
  // key occupies, so a prefix test keeps only those bytes of the line.
  uint64_t Word[3] = {};
  uint64_t Mask[3] = {};
  uint8_t Length = 0;
  uint8_t Code = kNoCode;  // 0..89 table index, 100..129 language element + 100

  // 255 lies above every real code, so while nothing hashed has matched, Find's comparison with
  // best lets the whole marker list be tried.
  static constexpr uint8_t kNoCode = 255;

  // The line's prefix ends at its first '=', so a key ending in '=' matches only when the lengths
  // and all three words agree. Zero padding makes the bytes past both ends compare equal.
  bool Equals(const uint64_t* word, size_t length) const {
    return Length == length && word[0] == Word[0] && word[1] == Word[1] && word[2] == Word[2];
  }
  // For NEWPAGE, Mask[0] keeps bytes 0..6 and Mask[1] and Mask[2] are zero. So "NEWPAGE2" matches,
  // whatever follows the seventh character.
  bool IsPrefixOf(const uint64_t* word) const {
    return (word[0] & Mask[0]) == Word[0] && (word[1] & Mask[1]) == Word[1] &&
           (word[2] & Mask[2]) == Word[2];
  }
};

// Puts character i into word i / 8 as MatchingPrefix does.
void PutChar(uint64_t* words, size_t i, char c) {
  // Character i goes into byte i % 8, counted from the low end. For example, character 10 lands in
  // bits 16..23 of word 1. This layout must agree with MatchingPrefix, or no key would compare
  // equal.
  words[i / 8] |= static_cast<uint64_t>(static_cast<unsigned char>(c)) << (8 * (i % 8));
}

Candidate MakeCandidate(std::string_view key, uint8_t code) {
  Candidate c;
  for (size_t i = 0; i < key.size(); ++i) {
    PutChar(c.Word, i, key[i]);
    PutChar(c.Mask, i, static_cast<char>(0xFF));
  }
  c.Length = static_cast<uint8_t>(key.size());
  c.Code = code;
  return c;
}

// Keys ending in '=' match exactly the matching prefix that ends at the line's first '=', so they
// are found by hashing; the few keys without '=' (markers) are tried by prefix. The first match in
// table order wins, language keys after every table key.
class KeyIndex {
 public:
  // Table keys are added before language keys, so the marker list and the codes both follow
  // matching order.
  KeyIndex() {
    slots_.fill(kEmpty);
    for (size_t i = 0; i < kKeys.size(); ++i)
      Add(MakeCandidate(kKeys[i].Text, static_cast<uint8_t>(i)));
    for (size_t i = 0; i < kLanguageKeys.size(); ++i)
      Add(MakeCandidate(kLanguageKeys[i], static_cast<uint8_t>(100 + i)));
  }

  // The code of the first key the matching copy starts with, or kNoCode.
  uint8_t Find(const MatchingPrefix& prefix) const {
    const uint64_t* word = prefix.Words;
    uint8_t best = Candidate::kNoCode;
    // Every hashed key ends in '=', so only a prefix whose last character is '=' can equal one.
    // Any other prefix is tried against the markers alone.
    if (prefix.LastChar == '=') {
      // Linear probing stops at the first empty slot. hashed_ holds at most 120 keys in 256 slots,
      // so an empty slot exists and the walk ends.
      for (size_t slot = Slot(word); slots_[slot] != kEmpty; slot = (slot + 1) % kSlots) {
        const Candidate& c = hashed_[slots_[slot]];
        if (c.Equals(word, prefix.Length)) {
          best = c.Code;
          break;
        }
      }
    }
    // markerStart_ skips the marker list for lines whose first character begins no marker. A
    // marker wins only when its code is smaller than the hashed match. For example, "NEWPAGE="
    // finds nothing hashed, and NEWPAGE, code 3, then matches by prefix.
    if (markerStart_[word[0] & 0xFF])
      for (size_t i = 0; i < markerCount_ && markers_[i].Code < best; ++i)
        if (markers_[i].IsPrefixOf(word)) return markers_[i].Code;
    return best;
  }

 private:
  static constexpr size_t kSlots = 256;
  static constexpr uint8_t kEmpty = 255;
  // Mixes the three words by multiplication and XOR, then keeps the top 8 bits as one of the 256
  // slots.
  static size_t Slot(const uint64_t* word) {
    uint64_t h = word[0] * 0x9E3779B97F4A7C15ull ^ word[1] * 0xC2B2AE3D27D4EB4Full ^
                 word[2] * 0x165667B19E3779F9ull;
    return static_cast<size_t>(h >> 56);
  }
  void Add(const Candidate& c) {
    // A key is hashed when its last character, read back out of the packed words, is '='. For
    // "X1=", Length is 3, so byte 2 of Word[0] is tested.
    if (c.Length > 0 &&
        ((c.Word[(c.Length - 1) / 8] >> (8 * ((c.Length - 1) % 8))) & 0xFF) == '=') {
      size_t slot = Slot(c.Word);
      while (slots_[slot] != kEmpty) slot = (slot + 1) % kSlots;
      // slots_ stores indices as bytes with 255 reserved for kEmpty. At most 120 hashed keys keep
      // every index below 255.
      slots_[slot] = static_cast<uint8_t>(hashedCount_);
      hashed_[hashedCount_++] = c;
    } else {
      // Find returns the first marker that matches, so this list must stay in table order.
      markers_[markerCount_++] = c;  // added in table order
      markerStart_[c.Word[0] & 0xFF] = true;
    }
  }

  // Keys ending in '=': an open-addressing table of indices into hashed_.
  std::array<uint8_t, kSlots> slots_{};
  std::array<Candidate, kPubKeyCount + 30> hashed_{};
  size_t hashedCount_ = 0;
  // Keys without '=', in table order, and the characters they begin with.
  std::array<Candidate, 8> markers_{};
  size_t markerCount_ = 0;
  std::array<bool, 256> markerStart_{};
};

// The index is built on the first call and shared by every later call.
const KeyIndex& Index() {
  static const KeyIndex index;
  return index;
}

}  // namespace

// Ids start at 1 because 0 is PubKey::None, so id - 1 is the row. id must not be None.
const KeyDef& KeyDefinition(PubKey id) {
  return kKeys[static_cast<size_t>(id) - 1];
}

// element must be in 0..29.
std::string_view LanguageKeyText(int element) {
  return kLanguageKeys[element];
}

KeyMatch MatchKey(const MatchingPrefix& prefix) {
  uint8_t code = Index().Find(prefix);
  KeyMatch match;
  // Codes 0..89 are rows of kKeys and codes 100..129 are language elements. kNoCode leaves the
  // KeyMatch empty, so Found() is false.
  if (code < 100)
    match.Key = kKeys[code].Id;
  else if (code != Candidate::kNoCode)
    match.LanguageElement = code - 100;
  return match;
}

}  // namespace folvane
