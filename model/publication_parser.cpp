/*
 * Turns each publication line into changes to the model. ApplyLine matches the key through
 * MatchingPrefix and MatchKey and stores interface texts directly. It routes every other key by
 * its scope to the settings, the current page or the current object. State lasts across lines:
 * page_ is set by NewPage= or MasterPage, object_ by ObjectType=, and palette_ is the colour table
 * that later pages share. error_ is sticky, so every call after a failure returns it, and warnings
 * go to options.Warnings only when that is given, tagged with the 1-based line count.
 */
#include "model/publication_parser.h"

#include <memory>
#include <new>
#include <type_traits>
#include <variant>

#include "model/key_values.h"

namespace folvane {

namespace {

constexpr int kRunModeScreenSaver = 3;
constexpr uint8_t kPaletteFlags = 4;  // no-collapse

// Keeps only the low 8 bits of the integer, so 300 becomes 44.
uint8_t Low8(std::string_view value) {
  return static_cast<uint8_t>(ReadInteger(value));
}
// Keeps the integer's bits as they are, so -1 becomes 0xFFFFFFFF.
ColorRef Color(std::string_view value) {
  return static_cast<ColorRef>(ReadInteger(value));
}

// Calls f with the object's own record; f picks the fields the record has.
template <class F>
void WithRecord(Object_Rec& object, F&& f) {
  // An object without a record of its own (monostate) never reaches f, so record keys on shapes
  // change nothing.
  std::visit(
      [&](auto& record) {
        if constexpr (!std::is_same_v<std::decay_t<decltype(record)>, std::monostate>) f(*record);
      },
      object.Data);
}

bool AppliesToType(const KeyDef& def, uint8_t type) {
  // Bit n of ObjectTypes allows type n, so a mask with bits 3 and 8 set allows buttons and texts.
  // A type of 32 or more would shift past the mask, so it is refused.
  if (def.ObjectTypes == kAnyObjectType) return true;
  return type < 32 && ((def.ObjectTypes >> type) & 1u);
}

// The start of a line, short enough for a message.
std::string Excerpt(std::string_view line) {
  constexpr size_t kMax = 40;
  std::string text(line.substr(0, kMax));
  // Control bytes, CR and LF included, become spaces so the excerpt stays on one message line;
  // lines over 40 bytes end in "...".
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  return line.size() > kMax ? text + "..." : text;
}

}  // namespace

PublicationParser::PublicationParser(Publication& publication, const LoadOptions& options)
    : pub_(publication), options_(options) {
  // Every page starts from a copy of the global palette, with the flags of each entry forced to
  // kPaletteFlags.
  auto initial = std::make_shared<PaletteTable>(options.InitialPalette);
  for (PaletteEntry& e : *initial) e.Flags = kPaletteFlags;
  palette_ = std::move(initial);
}

int PublicationParser::ApplyLine(std::string_view line) {
  // After a failure every later line is skipped and the same code is returned, and the line count
  // stops too.
  if (error_) return error_;
  ++lineNumber_;
  line_ = line;
  // NoteOddities runs before key matching, so NUL and LF notes carry this line's number even when
  // the line holds no key.
  if (options_.Warnings) NoteOddities(line);
  MatchingPrefix prefix(line);
  KeyMatch match = MatchKey(prefix);
  if (!match.Found()) {
    // Empty lines and lines of only spaces or tabs are dropped without a warning.
    if (options_.Warnings && line.find_first_not_of(" \t") != std::string_view::npos)
      Warn(LoadWarningKind::NotAKey,
           "\"" + Excerpt(line) + "\" is not a key of the publication file; it is ignored");
    return 0;
  }
  // The text after the first '=': the text value, and the part of the matching copy that
  // integer and yes/no values are read from.
  std::string_view value = prefix.EqualsPos != std::string_view::npos
                               ? line.substr(prefix.EqualsPos + 1)
                               : TextAfterEquals(line);
  try {
    // Interface texts are stored as written. LanguageGiven records that the key was present even
    // when its value is empty.
    if (match.LanguageElement >= 0) {
      pub_.Settings.Language[match.LanguageElement] = value;
      pub_.Settings.LanguageGiven.set(static_cast<size_t>(match.LanguageElement));
    } else {
      ApplyKey(match.Key, value);
    }
  } catch (const std::bad_alloc&) {
    // An allocation failure while storing a value becomes the sticky error 8.
    error_ = 8;
  }
  return error_;
}

void PublicationParser::NoteOddities(std::string_view line) {
  // The flag is cleared here, so one cut gives one warning, on the first line read after it.
  if (nulCut_) {
    nulCut_ = false;
    Warn(LoadWarningKind::NulByte,
         "a NUL byte; the rest of its 2,048-byte block of the file is skipped, with the keys in "
         "it");
  }
  // A bare LF means the line reader, which ends lines only at CR LF, joined several text lines
  // into this one.
  if (line.find('\n') != std::string_view::npos)
    Warn(LoadWarningKind::BareLineFeeds,
         "line ends without CR: the publication file needs CR LF line ends, and lines ending in "
         "LF alone run into the next (folvane pack converts them)");
}

void PublicationParser::Warn(LoadWarningKind kind, std::string text) {
  if (options_.Warnings) options_.Warnings->Add(kind, lineNumber_, std::move(text));
}

std::string PublicationParser::KeyAsWritten() const {
  // Shows the key up to and including the first '=', or the whole line when it has no '=',
  // shortened by Excerpt.
  size_t eq = line_.find('=');
  return Excerpt(eq == std::string_view::npos ? line_ : line_.substr(0, eq + 1));
}

void PublicationParser::ApplyKey(PubKey key, std::string_view value) {
  const KeyDef& def = KeyDefinition(key);
  // Keys of Ignored scope, and keys whose target does not exist yet, change nothing; only the
  // warnings differ.
  switch (def.Scope) {
    case KeyScope::Setting:
      ApplySetting(key, value);
      break;
    case KeyScope::Page:
      if (page_)
        ApplyPageKey(key, value);
      else if (options_.Warnings)
        Warn(LoadWarningKind::PageKeyOutsidePage,
             KeyAsWritten() + " comes before any NewPage= or MasterPage; it is ignored");
      break;
    case KeyScope::Object:
      // An object key applies only when an object exists and the key table allows its type.
      // Otherwise it is dropped, and the warning says which of the two conditions failed.
      if (object_ && AppliesToType(def, object_->Type))
        ApplyObjectKey(key, value);
      else if (!object_ && options_.Warnings)
        Warn(LoadWarningKind::ObjectKeyWithoutObject,
             KeyAsWritten() + " comes before any ObjectType=; it is ignored");
      else if (options_.Warnings)
        Warn(LoadWarningKind::KeyNotForObjectType,
             KeyAsWritten() + " does not apply to an object of type " +
                 std::to_string(object_->Type) + "; it is ignored");
      break;
    case KeyScope::Ignored:
      break;
  }
}

void PublicationParser::ApplySetting(PubKey key, std::string_view value) {
  PublicationSettings& s = pub_.Settings;
  // Screen-saver mode forces FullScreen and StayOnTop on, whatever the file says.
  bool screenSaver = options_.RunMode == kRunModeScreenSaver;
  switch (key) {
    case PubKey::ScreenColors:
      s.ScreenColors = ReadInteger(value);
      break;
    case PubKey::ScreenWidth:
      s.PubWidth = ReadInteger(value);
      break;
    case PubKey::ScreenHeight:
      s.PubHeight = ReadInteger(value);
      break;
    case PubKey::NewPage: {
      // The page name is the raw text after '=', spaces kept. A failure at the page limit becomes
      // error 8 and ends the load.
      Page_Rec* page = pub_.CreatePage(std::string(value));
      if (!page) {
        error_ = 8;
        return;
      }
      // A new page shares the current palette table, so all pages between two PagePalette lines
      // point at one table.
      page->Palette = SharedPalette(palette_);
      page_ = page;
      // The first page created becomes the default start page unless FinishLoading picks another.
      if (!pub_.StartPage) pub_.StartPage = page;
      break;
    }
    case PubKey::MasterPage:
      // Page keys after MasterPage go to the master page until the next NewPage=.
      page_ = &pub_.MasterPage;
      break;
    case PubKey::AllowEsc:
      s.AllowESC = IsYes(value);
      break;
    case PubKey::AllowPageUpDn:
      s.AllowPageUpDn = IsYes(value);
      break;
    case PubKey::Author:
      s.Author = value;
      break;
    case PubKey::AutoReturn:
      s.AutoReturn = IsYes(value);
      break;
    case PubKey::ReturnTime:
      s.ReturnTime = ReadInteger(value);
      break;
    case PubKey::TabWindows:
      s.TabWindows = IsYes(value);
      break;
    case PubKey::TabButtons:
      s.TabButtons = IsYes(value);
      break;
    case PubKey::Title:
      s.Title = value;
      if (options_.OnTitle) options_.OnTitle(s.Title);
      break;
    case PubKey::Password:
      s.Password = value;
      break;
    case PubKey::ReturnAction:
      s.ReturnAction = value;
      break;
    case PubKey::FullScreen:
      // FullScreen is overwritten each time the key appears.
      s.FullScreen = IsYes(value) || screenSaver;
      break;
    case PubKey::StayOnTop:
      // StayOnTop is only ever turned on, so a later "no" does not clear an earlier "yes".
      if (IsYes(value) || screenSaver) s.StayOnTop = true;
      break;
    // FullScreen=yes followed by Sizeable gives no frame; Sizeable=no with FullScreen off gives a
    // fixed frame; Sizeable=yes leaves the frame unchanged.
    case PubKey::Sizeable:
      // Decided against the FullScreen value read so far.
      if (s.FullScreen)
        s.Frame = WindowFrame::None;
      else if (!IsYes(value))
        s.Frame = WindowFrame::Fixed;
      break;
    case PubKey::ExtractOp:
      s.ExtractOp = Low8(value);
      break;
    case PubKey::ExtractDir:
      s.ExtractDir = value;
      break;
    case PubKey::CompressImages:
      s.CompressImages = IsYes(value);
      break;
    case PubKey::AppCursor:
      s.AppCursor = value;
      break;
    case PubKey::HotspotCursor:
      s.HotspotCursor = value;
      break;
    default:
      break;
  }
}

void PublicationParser::ApplyPageKey(PubKey key, std::string_view value) {
  Page_Rec& p = *page_;
  switch (key) {
    case PubKey::ObjectType: {
      // The type is the low 8 bits of the value, and the new object receives the object keys that
      // follow. An unknown type still creates an object, with no record, and only warns. A failure
      // at the object limit becomes error 8.
      Object_Rec* object = pub_.CreateObject(p, Low8(value));
      if (!object) {
        error_ = 8;
        return;
      }
      object_ = object;
      if ((object->Type < kTypeArticle || object->Type > kTypeText) && options_.Warnings)
        Warn(LoadWarningKind::UnknownObjectType,
             "object type " + std::to_string(object->Type) +
                 " is none of 2 to 8; the object is never drawn");
      break;
    }
    case PubKey::PageColor:
      p.PageColor = Color(value);
      break;
    case PubKey::ShowMaster:
      p.ShowMaster = IsYes(value);
      break;
    case PubKey::PageStyle:
      p.PageStyle = Low8(value);
      break;
    case PubKey::PageWallpaper:
      p.Wallpaper = value;
      break;
    case PubKey::PageAction:
      p.PageAction = value;
      break;
    case PubKey::PagePalette:
      // PagePalette also replaces the table used by the pages created after this one.
      ApplyPagePalette(value);
      break;
    case PubKey::PageEffect:
      p.PageEffect = Low8(value);
      break;
    case PubKey::EffectSpeed:
      p.EffectSpeed = Low8(value);
      break;
    case PubKey::ExitAction:
      p.ExitAction = value;
      break;
    default:
      break;
  }
}

// Fills the palette buffer from space-separated colours; a colour counts only when a space
// follows it, so the last colour needs a trailing space. Later pages start with this buffer.
void PublicationParser::ApplyPagePalette(std::string_view value) {
  // An empty value keeps the current table and only assigns it to this page.
  if (!value.empty()) {
    // The pages that share the old table keep it; this page and the later ones get a new one.
    auto table = std::make_shared<PaletteTable>(*palette_);
    // The loop walks all 256 entries, and once the spaces run out every remaining entry gets
    // colour 0. For example, "255 65280 " sets entry 0 to red 255 and entry 1 to green 255, and
    // makes entries 2 and on black; the flags come from the copied table.
    for (PaletteEntry& entry : *table) {
      int32_t colour = 0;
      size_t space = value.find(' ');
      if (space != std::string_view::npos) {
        bool number = false;
        colour = ReadInteger(value.substr(0, space), &number);
        // A field that does not read as a number counts as black, and the walk still moves past
        // it.
        if (!number) colour = 0;
        value.remove_prefix(space + 1);
      }
      uint32_t rgb = static_cast<uint32_t>(colour);
      entry.Red = static_cast<uint8_t>(rgb);
      entry.Green = static_cast<uint8_t>(rgb >> 8);
      entry.Blue = static_cast<uint8_t>(rgb >> 16);
    }
    palette_ = std::move(table);
  }
  // This runs for an empty value too, so the page always ends up with the parser's current table.
  page_->Palette = SharedPalette(palette_);
}

void PublicationParser::ApplyObjectKey(PubKey key, std::string_view value) {
  Object_Rec& o = *object_;
  switch (key) {
    case PubKey::X1:
      o.X1 = ReadInteger(value);
      break;
    case PubKey::Y1:
      o.Y1 = ReadInteger(value);
      break;
    case PubKey::X2:
      o.X2 = ReadInteger(value);
      break;
    case PubKey::Y2:
      o.Y2 = ReadInteger(value);
      break;
    case PubKey::LineColor:
      o.LineColor = Color(value);
      break;
    case PubKey::LineWidth:
      o.LineWidth = ReadInteger(value);
      break;
    case PubKey::LineStyle:
      o.LineStyle = Low8(value);
      break;
    case PubKey::LineOrigin:
      o.LineOrigin = Low8(value);
      break;
    case PubKey::FillColor:
      o.FillColor = Color(value);
      break;
    case PubKey::FillPattern:
      o.FillPattern = Low8(value);
      break;
    case PubKey::FillMode:
      // Only the value 1 turns fill mode on; any other number leaves it off.
      o.FillMode = ReadInteger(value) == 1;
      break;
    // The key table limits each key to the types whose records have the field.
    case PubKey::TextColor:
      // The requires test runs for each record type at compile time, so a record without the field
      // ignores the key.
      WithRecord(o, [&](auto& r) {
        if constexpr (requires { r.TextColor; }) r.TextColor = Color(value);
      });
      break;
    case PubKey::Font:
      WithRecord(o, [&](auto& r) {
        if constexpr (requires { r.Font; }) r.Font = value;
      });
      break;
    case PubKey::WordWrap:
      WithRecord(o, [&](auto& r) {
        if constexpr (requires { r.WordWrap; }) r.WordWrap = IsYes(value);
      });
      break;
    case PubKey::FileName:
      WithRecord(o, [&](auto& r) {
        if constexpr (requires { r.FileName; }) r.FileName = value;
      });
      break;
    case PubKey::WindowFlags:
      WithRecord(o, [&](auto& r) {
        if constexpr (requires { r.WindowFlags; }) r.WindowFlags = Low8(value);
      });
      break;
    case PubKey::VScrollPos:
      WithRecord(o, [&](auto& r) {
        if constexpr (requires { r.VScrollPos; }) r.VScrollPos = Low8(value);
      });
      break;
    case PubKey::HScrollPos:
      WithRecord(o, [&](auto& r) {
        if constexpr (requires { r.HScrollPos; }) r.HScrollPos = Low8(value);
      });
      break;
    case PubKey::Text:
      WithRecord(o, [&](auto& r) {
        if constexpr (requires { r.Text; }) r.Text = value;
      });
      break;
    case PubKey::Align:
      WithRecord(o, [&](auto& r) {
        if constexpr (requires { r.Align; }) r.Align = Low8(value);
      });
      break;
    case PubKey::FontSize:
      WithRecord(o, [&](auto& r) {
        if constexpr (requires { r.FontSize; }) r.FontSize = ReadInteger(value);
      });
      break;
    case PubKey::FontStyle:
      WithRecord(o, [&](auto& r) {
        // Only the four style bits are kept, so 31 stores 15.
        if constexpr (requires { r.FontStyle; }) r.FontStyle = Low8(value) & 0x0F;
      });
      break;
    case PubKey::TransImages:
      WithRecord(o, [&](auto& r) {
        if constexpr (requires { r.TransImages; }) r.TransImages = IsYes(value);
      });
      break;
    case PubKey::Scale:
      // A key that only one record type holds goes through its As accessor; any other type gets
      // nullptr and nothing changes.
      if (Picture_Rec* p = o.AsPicture()) p->Scale = IsYes(value);
      break;
    case PubKey::AspectRatio:
      if (Picture_Rec* p = o.AsPicture()) p->AspectRatio = IsYes(value);
      break;
    case PubKey::XRange:
      if (Article_Rec* a = o.AsArticle()) a->XRange = ReadInteger(value);
      break;
    case PubKey::YRange:
      if (Article_Rec* a = o.AsArticle()) a->YRange = ReadInteger(value);
      break;
    case PubKey::MaxLineHeight:
      if (Article_Rec* a = o.AsArticle()) a->MaxLineHeight = ReadInteger(value);
      break;
    default:
      // Every other key is treated as a button key and reaches ApplyButtonKey only when the object
      // is a button.
      if (Button_Rec* b = o.AsButton()) ApplyButtonKey(*b, key, value);
      break;
  }
}

void PublicationParser::ApplyButtonKey(Button_Rec& b, PubKey key, std::string_view value) {
  switch (key) {
    case PubKey::Action:
      b.Action = value;
      break;
    case PubKey::Key:
      // Keeps the low 16 bits of the integer.
      b.Key = static_cast<uint16_t>(ReadInteger(value));
      break;
    case PubKey::Style:
      b.Style = Low8(value);
      break;
    case PubKey::UpImage:
      b.UpImage = value;
      break;
    case PubKey::DownImage:
      b.DownImage = value;
      break;
    case PubKey::VarName:
      b.VarName = value;
      break;
    case PubKey::MaxLen:
      b.MaxLen = ReadInteger(value);
      break;
    case PubKey::InitState:
      // Style is read as it stands at this line, so InitState given before Style leaves State at 0
      // until InitObjectStates copies it.
      b.InitState = Low8(value);
      // Only a check box or radio button known by now takes the state at once.
      if (b.Style == kCheckBox || b.Style == kRadioButton) b.State = b.InitState;
      break;
    case PubKey::OverlayText:
      b.OverlayText = IsYes(value);
      break;
    default:
      break;
  }
}

}  // namespace folvane
