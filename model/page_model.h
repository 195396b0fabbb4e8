// The page model: pages, the master page and their objects, as read from the publication file.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace folvane {

// A colour reference: red in the low byte; top byte 0x02 = nearest colour of the palette;
// 0x80000000 + n = system colour n.
using ColorRef = uint32_t;

// Font style bits.
enum FontStyleBits : uint8_t { kFontBold = 1, kFontItalic = 2, kFontUnderline = 4, kFontStrikeOut = 8 };

struct PaletteEntry {
  uint8_t Red = 0, Green = 0, Blue = 0, Flags = 4;
};
using PaletteTable = std::array<PaletteEntry, 256>;

enum ObjectType : uint8_t {
  kTypeArticle = 2,
  kTypeButton = 3,
  kTypePicture = 4,
  kTypeRectangle = 5,
  kTypeEllipse = 6,
  kTypeLine = 7,
  kTypeText = 8,
};

enum ButtonStyle : uint8_t { kPushButton = 0, kEditField = 1, kCheckBox = 2, kRadioButton = 3 };

// Type 2: a framed window showing a formatted-text file.
struct Article_Rec {
  std::string Font;
  int32_t FontSize = 0;
  uint8_t FontStyle = 0;
  ColorRef TextColor = 0;
  bool WordWrap = false;
  std::string FileName;
  uint8_t WindowFlags = 0;
  uint8_t VScrollPos = 0;
  uint8_t HScrollPos = 0;
  int32_t XRange = 0;
  int32_t YRange = 0;
  int32_t MaxLineHeight = 1;
  // Layout words filled in when the article is drawn.
  int32_t LineLength = 0;
  int32_t FirstLineHeight = 0;
  int32_t LineAboveHeight = 0;
};

// Type 3: push button, edit field, check box or radio button.
struct Button_Rec {
  uint8_t Align = 0;
  uint8_t Style = 0;
  uint8_t InitState = 0;
  uint8_t State = 0;  // run time
  uint16_t Key = 0;
  bool OverlayText = false;
  bool WordWrap = false;
  bool TransImages = false;
  int32_t MaxLen = 0;
  int32_t FontSize = 0;
  uint8_t FontStyle = 0;
  ColorRef TextColor = 0;
  std::string Font;
  std::string VarName;
  std::string UpImage;
  std::string DownImage;
  std::string Text;
  std::string Value;  // run time: an edit field's current text
  std::string Action;
};

// Type 4: a picture.
struct Picture_Rec {
  bool Scale = false;
  bool AspectRatio = false;
  bool TransImages = false;
  std::string FileName;
  uint8_t WindowFlags = 0;
  uint8_t VScrollPos = 0;
  uint8_t HScrollPos = 0;
};

// Type 8: a text.
struct Text_Rec {
  uint8_t Align = 0;
  std::string Font;
  int32_t FontSize = 0;
  uint8_t FontStyle = 0;
  ColorRef TextColor = 0;
  std::string Text;
  bool WordWrap = false;
};

struct Object_Rec {
  uint8_t Type = 0;
  uint8_t LineOrigin = 0;
  uint8_t FillPattern = 0;
  bool FillMode = false;
  ColorRef LineColor = 0;
  ColorRef FillColor = 0;
  int32_t LineWidth = 0;
  int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  uint8_t LineStyle = 0;
  std::variant<std::monostate, Article_Rec, Button_Rec, Picture_Rec, Text_Rec> Data;

  Article_Rec* AsArticle() { return std::get_if<Article_Rec>(&Data); }
  Button_Rec* AsButton() { return std::get_if<Button_Rec>(&Data); }
  Picture_Rec* AsPicture() { return std::get_if<Picture_Rec>(&Data); }
  Text_Rec* AsText() { return std::get_if<Text_Rec>(&Data); }
  const Article_Rec* AsArticle() const { return std::get_if<Article_Rec>(&Data); }
  const Button_Rec* AsButton() const { return std::get_if<Button_Rec>(&Data); }
  const Picture_Rec* AsPicture() const { return std::get_if<Picture_Rec>(&Data); }
  const Text_Rec* AsText() const { return std::get_if<Text_Rec>(&Data); }
};

struct Page_Rec {
  std::string Name;
  ColorRef PageColor = 0;
  uint8_t PageEffect = 0;
  uint8_t EffectSpeed = 0;
  uint8_t PageStyle = 0;
  std::string Wallpaper;
  bool ShowMaster = false;
  std::string PageAction;
  std::string ExitAction;
  PaletteTable Palette{};
  std::vector<std::unique_ptr<Object_Rec>> Objects;  // file order: later objects on top
  Page_Rec* ReturnPage = nullptr;                    // run time: the page this one was entered from
  int Number = 0;  // position in the page list from 1; 0 for the master page
};

}  // namespace folvane
