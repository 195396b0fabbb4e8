// The keys of the publication file and how a line is matched against them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace folvane {

// A key's position in the key table; the position is also its identifier.
enum class PubKey : uint8_t {
  None = 0,
  ScreenColors = 1,
  ScreenWidth,
  ScreenHeight,
  NewPage,
  ObjectType,
  X1,
  Y1,
  X2,
  Y2,
  LineColor,
  LineWidth,
  LineStyle,
  LineOrigin,
  FillColor,
  FillPattern,
  FillMode,
  TextColor,
  Pal,
  Font,
  WordWrap,
  Scale,
  FileName,
  WindowFlags,
  XRange,
  YRange,
  Text,
  Action,
  PageColor,
  GroupBegin,
  GroupEnd,
  MasterPage,
  ShowMaster,
  PageStyle,
  PageWallpaper,
  AllowEsc,
  AllowPageUpDn,
  Author,
  VScrollPos,
  HScrollPos,
  Align,
  AllowKeyboard,
  AutoReturn,
  ReturnTime,
  Key,
  TabWindows,
  TabButtons,
  FadeIn,
  Language,
  Style,
  UpImage,
  DownImage,
  FontSize,
  FontStyle,
  PageAction,
  PagePalette,
  VarName,
  MaxLen,
  InitState,
  PageEffect,
  EffectSpeed,
  Title,
  FolvaneVer,
  Password,
  Icon,
  ReturnAction,
  FullScreen,
  StayOnTop,
  AspectRatio,
  OverlayText,
  TransImages,
  Sizeable,
  CompiledName,
  FontsIncluded,
  FontsToCompile,
  ExtractOp,
  ExtractDir,
  FilesIncluded,
  CopyExternal,
  ExternalPath,
  SetupBuildDir,
  SetupMedia,
  SetupInstDir,
  SetupProgGrp,
  SetupTitle,
  SetupColors,
  MaxLineHeight,
  CompressImages,
  ExitAction,
  AppCursor,
  HotspotCursor,
};
constexpr int kPubKeyCount = 90;

// What a key acts on.
enum class KeyScope : uint8_t {
  Setting,  // the publication (always applied)
  Page,     // the current page (ignored while there is none)
  Object,   // the object created last, when its type is among the key's types
  Ignored,  // recognised, so it ends the search, and skipped
};

// Object types a key applies to: bit n for type n; kAnyObjectType for every type.
constexpr uint32_t kAnyObjectType = 0xFFFFFFFFu;
constexpr uint32_t TypeBits(std::initializer_list<int> types) {
  uint32_t bits = 0;
  for (int t : types) bits |= 1u << t;
  return bits;
}

struct KeyDef {
  std::string_view Text;  // upper case, with its '=' where it has one
  PubKey Id;
  KeyScope Scope;
  uint32_t ObjectTypes;  // for KeyScope::Object
};

// The key table in matching order (index = id - 1).
const KeyDef& KeyDefinition(PubKey id);
// The language keys ("L_OK=" ...), in LanguageElement order.
std::string_view LanguageKeyText(int element);

// Result of matching a line: a table key, a language key, or nothing.
struct KeyMatch {
  PubKey Key = PubKey::None;
  int LanguageElement = -1;  // >= 0 for a language key
  bool Found() const { return Key != PubKey::None || LanguageElement >= 0; }
};

// Enough leading characters of the matching copy to decide every key.
constexpr size_t kMatchPrefixSize = 24;  // three 8-byte words

// The start of a line's matching copy (spaces removed, upper-cased): up to kMatchPrefixSize
// characters, ending after the first '=' since no key reaches beyond it.
struct MatchingPrefix {
  explicit MatchingPrefix(std::string_view line);
  // Character i is byte i % 8 (from the low end) of Words[i / 8]; unused bytes are zero, so keys
  // are compared eight characters at a time.
  uint64_t Words[3] = {};
  size_t Length = 0;
  char LastChar = 0;
  // Where the first '=' of the line is, or npos when the prefix ended before one.
  size_t EqualsPos = std::string_view::npos;
};

// The first key (table keys, then language keys) that the matching copy starts with.
KeyMatch MatchKey(const MatchingPrefix& prefix);

}  // namespace folvane
