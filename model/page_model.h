// The page model: pages, the master page and their objects, as read from the publication file.
#pragma once

#include <array>
#include <cstddef>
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
enum FontStyleBits : uint8_t {
  kFontBold = 1,
  kFontItalic = 2,
  kFontUnderline = 4,
  kFontStrikeOut = 8
};

struct PaletteEntry {
  uint8_t Red = 0, Green = 0, Blue = 0, Flags = 4;
};
using PaletteTable = std::array<PaletteEntry, 256>;

// A page's colour table. The pages between two PagePalette lines have the same colours, so they
// share one table instead of holding 1 KB each.
class SharedPalette {
 public:
  SharedPalette();  // the default table: every colour black, flags 4
  explicit SharedPalette(std::shared_ptr<const PaletteTable> table);

  const PaletteEntry& operator[](size_t i) const { return (*table_)[i]; }
  const PaletteTable& Table() const { return *table_; }
  operator const PaletteTable&() const { return *table_; }
  const std::shared_ptr<const PaletteTable>& Handle() const { return table_; }

 private:
  std::shared_ptr<const PaletteTable> table_;  // never null
};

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

// The record of an object's own type, kept apart so that shapes do not carry a button's texts.
using ObjectData =
    std::variant<std::monostate, std::unique_ptr<Article_Rec>, std::unique_ptr<Button_Rec>,
                 std::unique_ptr<Picture_Rec>, std::unique_ptr<Text_Rec>>;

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
  ObjectData Data;

  Article_Rec* AsArticle() { return Record<Article_Rec>(); }
  Button_Rec* AsButton() { return Record<Button_Rec>(); }
  Picture_Rec* AsPicture() { return Record<Picture_Rec>(); }
  Text_Rec* AsText() { return Record<Text_Rec>(); }
  const Article_Rec* AsArticle() const { return Record<Article_Rec>(); }
  const Button_Rec* AsButton() const { return Record<Button_Rec>(); }
  const Picture_Rec* AsPicture() const { return Record<Picture_Rec>(); }
  const Text_Rec* AsText() const { return Record<Text_Rec>(); }

 private:
  template <class R>
  R* Record() const {
    const std::unique_ptr<R>* record = std::get_if<std::unique_ptr<R>>(&Data);
    return record ? record->get() : nullptr;
  }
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
  SharedPalette Palette;
  std::vector<std::unique_ptr<Object_Rec>> Objects;  // file order: later objects on top
  Page_Rec* ReturnPage = nullptr;                    // run time: the page this one was entered from
  int Number = 0;  // position in the page list from 1; 0 for the master page
};

}  // namespace folvane
