#include "model/publication_parser.h"

#include <new>
#include <variant>

#include "model/key_values.h"

namespace folvane {

namespace {

constexpr int kRunModeScreenSaver = 3;
constexpr uint8_t kPaletteFlags = 4;  // no-collapse

uint8_t Low8(std::string_view line) {
  return static_cast<uint8_t>(IntegerValue(line));
}
ColorRef Color(std::string_view line) {
  return static_cast<ColorRef>(IntegerValue(line));
}

// Calls f with the object's own record; f picks the fields the record has.
template <class F>
void WithRecord(Object_Rec& object, F&& f) {
  std::visit([&](auto& record) { f(record); }, object.Data);
}

bool AppliesToType(const KeyDef& def, uint8_t type) {
  if (def.ObjectTypes == kAnyObjectType) return true;
  return type < 32 && ((def.ObjectTypes >> type) & 1u);
}

}  // namespace

PublicationParser::PublicationParser(Publication& publication, const LoadOptions& options)
    : pub_(publication), options_(options), palette_(options.InitialPalette) {
  for (PaletteEntry& e : palette_) e.Flags = kPaletteFlags;
}

int PublicationParser::ApplyLine(std::string_view line) {
  if (error_) return error_;
  char prefix[kMatchPrefixSize];
  KeyMatch match = MatchKey(std::string_view(prefix, MatchingPrefix(line, prefix)));
  try {
    if (match.LanguageElement >= 0)
      pub_.Settings.Language[match.LanguageElement] = TextValue(line);
    else if (match.Key != PubKey::None)
      ApplyKey(match.Key, line);
  } catch (const std::bad_alloc&) {
    error_ = 8;
  }
  return error_;
}

void PublicationParser::ApplyKey(PubKey key, std::string_view line) {
  const KeyDef& def = KeyDefinition(key);
  switch (def.Scope) {
    case KeyScope::Setting:
      ApplySetting(key, line);
      break;
    case KeyScope::Page:
      if (page_) ApplyPageKey(key, line);
      break;
    case KeyScope::Object:
      if (object_ && AppliesToType(def, object_->Type)) ApplyObjectKey(key, line);
      break;
    case KeyScope::Ignored:
      break;
  }
}

void PublicationParser::ApplySetting(PubKey key, std::string_view line) {
  PublicationSettings& s = pub_.Settings;
  bool screenSaver = options_.RunMode == kRunModeScreenSaver;
  switch (key) {
    case PubKey::ScreenColors:
      s.ScreenColors = IntegerValue(line);
      break;
    case PubKey::ScreenWidth:
      s.PubWidth = IntegerValue(line);
      break;
    case PubKey::ScreenHeight:
      s.PubHeight = IntegerValue(line);
      break;
    case PubKey::NewPage: {
      Page_Rec* page = pub_.CreatePage(std::string(TextValue(line)));
      if (!page) {
        error_ = 8;
        return;
      }
      page->Palette = palette_;
      page_ = page;
      if (!pub_.StartPage) pub_.StartPage = page;
      break;
    }
    case PubKey::MasterPage:
      page_ = &pub_.MasterPage;
      break;
    case PubKey::AllowEsc:
      s.AllowESC = YesNoValue(line);
      break;
    case PubKey::AllowPageUpDn:
      s.AllowPageUpDn = YesNoValue(line);
      break;
    case PubKey::Author:
      s.Author = TextValue(line);
      break;
    case PubKey::AutoReturn:
      s.AutoReturn = YesNoValue(line);
      break;
    case PubKey::ReturnTime:
      s.ReturnTime = IntegerValue(line);
      break;
    case PubKey::TabWindows:
      s.TabWindows = YesNoValue(line);
      break;
    case PubKey::TabButtons:
      s.TabButtons = YesNoValue(line);
      break;
    case PubKey::Title:
      s.Title = TextValue(line);
      if (options_.OnTitle) options_.OnTitle(s.Title);
      break;
    case PubKey::Password:
      s.Password = TextValue(line);
      break;
    case PubKey::ReturnAction:
      s.ReturnAction = TextValue(line);
      break;
    case PubKey::FullScreen:
      s.FullScreen = YesNoValue(line) || screenSaver;
      break;
    case PubKey::StayOnTop:
      if (YesNoValue(line) || screenSaver) s.StayOnTop = true;
      break;
    case PubKey::Sizeable:
      // Decided against the FullScreen value read so far.
      if (s.FullScreen)
        s.Frame = WindowFrame::None;
      else if (!YesNoValue(line))
        s.Frame = WindowFrame::Fixed;
      break;
    case PubKey::ExtractOp:
      s.ExtractOp = Low8(line);
      break;
    case PubKey::ExtractDir:
      s.ExtractDir = TextValue(line);
      break;
    case PubKey::CompressImages:
      s.CompressImages = YesNoValue(line);
      break;
    case PubKey::AppCursor:
      s.AppCursor = TextValue(line);
      break;
    case PubKey::HotspotCursor:
      s.HotspotCursor = TextValue(line);
      break;
    default:
      break;
  }
}

void PublicationParser::ApplyPageKey(PubKey key, std::string_view line) {
  Page_Rec& p = *page_;
  switch (key) {
    case PubKey::ObjectType: {
      Object_Rec* object = pub_.CreateObject(p, Low8(line));
      if (!object) {
        error_ = 8;
        return;
      }
      object_ = object;
      break;
    }
    case PubKey::PageColor:
      p.PageColor = Color(line);
      break;
    case PubKey::ShowMaster:
      p.ShowMaster = YesNoValue(line);
      break;
    case PubKey::PageStyle:
      p.PageStyle = Low8(line);
      break;
    case PubKey::PageWallpaper:
      p.Wallpaper = TextValue(line);
      break;
    case PubKey::PageAction:
      p.PageAction = TextValue(line);
      break;
    case PubKey::PagePalette:
      ApplyPagePalette(TextValue(line));
      break;
    case PubKey::PageEffect:
      p.PageEffect = Low8(line);
      break;
    case PubKey::EffectSpeed:
      p.EffectSpeed = Low8(line);
      break;
    case PubKey::ExitAction:
      p.ExitAction = TextValue(line);
      break;
    default:
      break;
  }
}

// Fills the palette buffer from space-separated colours; a colour counts only when a space
// follows it, so the last colour needs a trailing space. Later pages start with this buffer.
void PublicationParser::ApplyPagePalette(std::string_view value) {
  if (!value.empty()) {
    for (PaletteEntry& entry : palette_) {
      int32_t colour = 0;
      size_t space = value.find(' ');
      if (space != std::string_view::npos) {
        bool number = false;
        colour = ReadInteger(value.substr(0, space), &number);
        if (!number) colour = 0;
        value.remove_prefix(space + 1);
      }
      uint32_t rgb = static_cast<uint32_t>(colour);
      entry.Red = static_cast<uint8_t>(rgb);
      entry.Green = static_cast<uint8_t>(rgb >> 8);
      entry.Blue = static_cast<uint8_t>(rgb >> 16);
    }
  }
  page_->Palette = palette_;
}

void PublicationParser::ApplyObjectKey(PubKey key, std::string_view line) {
  Object_Rec& o = *object_;
  switch (key) {
    case PubKey::X1:
      o.X1 = IntegerValue(line);
      break;
    case PubKey::Y1:
      o.Y1 = IntegerValue(line);
      break;
    case PubKey::X2:
      o.X2 = IntegerValue(line);
      break;
    case PubKey::Y2:
      o.Y2 = IntegerValue(line);
      break;
    case PubKey::LineColor:
      o.LineColor = Color(line);
      break;
    case PubKey::LineWidth:
      o.LineWidth = IntegerValue(line);
      break;
    case PubKey::LineStyle:
      o.LineStyle = Low8(line);
      break;
    case PubKey::LineOrigin:
      o.LineOrigin = Low8(line);
      break;
    case PubKey::FillColor:
      o.FillColor = Color(line);
      break;
    case PubKey::FillPattern:
      o.FillPattern = Low8(line);
      break;
    case PubKey::FillMode:
      o.FillMode = IntegerValue(line) == 1;
      break;
    // The key table limits each key to the types whose records have the field.
    case PubKey::TextColor:
      WithRecord(o, [&](auto& r) {
        if constexpr (requires { r.TextColor; }) r.TextColor = Color(line);
      });
      break;
    case PubKey::Font:
      WithRecord(o, [&](auto& r) {
        if constexpr (requires { r.Font; }) r.Font = TextValue(line);
      });
      break;
    case PubKey::WordWrap:
      WithRecord(o, [&](auto& r) {
        if constexpr (requires { r.WordWrap; }) r.WordWrap = YesNoValue(line);
      });
      break;
    case PubKey::FileName:
      WithRecord(o, [&](auto& r) {
        if constexpr (requires { r.FileName; }) r.FileName = TextValue(line);
      });
      break;
    case PubKey::WindowFlags:
      WithRecord(o, [&](auto& r) {
        if constexpr (requires { r.WindowFlags; }) r.WindowFlags = Low8(line);
      });
      break;
    case PubKey::VScrollPos:
      WithRecord(o, [&](auto& r) {
        if constexpr (requires { r.VScrollPos; }) r.VScrollPos = Low8(line);
      });
      break;
    case PubKey::HScrollPos:
      WithRecord(o, [&](auto& r) {
        if constexpr (requires { r.HScrollPos; }) r.HScrollPos = Low8(line);
      });
      break;
    case PubKey::Text:
      WithRecord(o, [&](auto& r) {
        if constexpr (requires { r.Text; }) r.Text = TextValue(line);
      });
      break;
    case PubKey::Align:
      WithRecord(o, [&](auto& r) {
        if constexpr (requires { r.Align; }) r.Align = Low8(line);
      });
      break;
    case PubKey::FontSize:
      WithRecord(o, [&](auto& r) {
        if constexpr (requires { r.FontSize; }) r.FontSize = IntegerValue(line);
      });
      break;
    case PubKey::FontStyle:
      WithRecord(o, [&](auto& r) {
        if constexpr (requires { r.FontStyle; }) r.FontStyle = Low8(line) & 0x0F;
      });
      break;
    case PubKey::TransImages:
      WithRecord(o, [&](auto& r) {
        if constexpr (requires { r.TransImages; }) r.TransImages = YesNoValue(line);
      });
      break;
    case PubKey::Scale:
      if (Picture_Rec* p = o.AsPicture()) p->Scale = YesNoValue(line);
      break;
    case PubKey::AspectRatio:
      if (Picture_Rec* p = o.AsPicture()) p->AspectRatio = YesNoValue(line);
      break;
    case PubKey::XRange:
      if (Article_Rec* a = o.AsArticle()) a->XRange = IntegerValue(line);
      break;
    case PubKey::YRange:
      if (Article_Rec* a = o.AsArticle()) a->YRange = IntegerValue(line);
      break;
    case PubKey::MaxLineHeight:
      if (Article_Rec* a = o.AsArticle()) a->MaxLineHeight = IntegerValue(line);
      break;
    default:
      if (Button_Rec* b = o.AsButton()) ApplyButtonKey(*b, key, line);
      break;
  }
}

void PublicationParser::ApplyButtonKey(Button_Rec& b, PubKey key, std::string_view line) {
  switch (key) {
    case PubKey::Action:
      b.Action = TextValue(line);
      break;
    case PubKey::Key:
      b.Key = static_cast<uint16_t>(IntegerValue(line));
      break;
    case PubKey::Style:
      b.Style = Low8(line);
      break;
    case PubKey::UpImage:
      b.UpImage = TextValue(line);
      break;
    case PubKey::DownImage:
      b.DownImage = TextValue(line);
      break;
    case PubKey::VarName:
      b.VarName = TextValue(line);
      break;
    case PubKey::MaxLen:
      b.MaxLen = IntegerValue(line);
      break;
    case PubKey::InitState:
      b.InitState = Low8(line);
      // Only a check box or radio button known by now takes the state at once.
      if (b.Style == kCheckBox || b.Style == kRadioButton) b.State = b.InitState;
      break;
    case PubKey::OverlayText:
      b.OverlayText = YesNoValue(line);
      break;
    default:
      break;
  }
}

}  // namespace folvane
