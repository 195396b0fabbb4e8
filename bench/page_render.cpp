// Page rendering: a full repaint of a 1024x768 page holding 300 objects of every kind, beside the
// floor of copying the finished page image once; and the direct redraw of one button press.
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "imaging/picture_cache.h"
#include "page/page_renderer.h"
#include "store/archive.h"

namespace {

using namespace folvane;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1024, kHeight = 768, kObjects = 300;

// Times each call separately and returns the middle of the sorted times; for 15 rounds that is
// index 7.
template <typename Call>
double MedianMicroseconds(int rounds, Call call) {
  std::vector<double> times;
  for (int i = 0; i < rounds; ++i) {
    const auto start = Clock::now();
    call();
    times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

QImage Photo() {
  QImage image(160, 120, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x, y * 2, 128));
  return image;
}

QImage Star() {  // magenta background (the bottom-left pixel's colour) round an orange disc
  QImage image(40, 40, QImage::Format_RGB32);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      image.setPixel(
          x, y,
          (x - 20) * (x - 20) + (y - 20) * (y - 20) < 300 ? qRgb(255, 160, 0) : qRgb(255, 0, 255));
  return image;
}

std::unique_ptr<Object_Rec> MakeObject(int i) {
  auto o = std::make_unique<Object_Rec>();
  // The positions scatter but stay on the page. For i = 5: x = 485, y = 305, X2 = 485 + 60 + 5 =
  // 550, Y2 = 305 + 30 + 5 = 340. Since x < 904 and the width is at most 119, X2 stays below 1024,
  // and likewise Y2 stays below 768.
  const int x = (i * 97) % (kWidth - 120), y = (i * 61) % (kHeight - 80);
  o->X1 = x, o->Y1 = y, o->X2 = x + 60 + i % 60, o->Y2 = y + 30 + i % 40;
  o->LineWidth = i % 4;
  o->LineStyle = i % 5;
  o->LineColor = 0x000080;
  o->FillColor = 0x00C0FF - i;
  o->FillPattern = i % 7 == 0 ? 2 + i % 47 : 0;
  o->FillMode = i % 2;
  // Each of the 12 residues occurs 25 times among 300 objects, so residues 8 to 11 make 100
  // buttons.
  switch (i % 12) {
    case 0:
      o->Type = kTypeRectangle;
      break;
    case 1:
      o->Type = kTypeRectangle, o->LineOrigin = 1;
      break;
    case 2:
      o->Type = kTypeEllipse;
      break;
    case 3:
      o->Type = kTypeLine, o->LineWidth = 1 + i % 3;
      break;
    case 4:
    case 5: {
      o->Type = kTypeText;
      auto t = std::make_unique<Text_Rec>();
      t->Text = i % 2 ? "A caption|on two lines" : "Some words that wrap inside the box";
      t->Font = "Arial", t->FontSize = 10, t->WordWrap = i % 2 == 0, t->Align = i % 5;
      o->Data = std::move(t);
      o->FillPattern = 1;
      break;
    }
    case 6:
    case 7: {
      o->Type = kTypePicture;
      auto p = std::make_unique<Picture_Rec>();
      // Only the name is set; the loader below draws the picture from it, not from a file.
      p->FileName = i % 2 ? "PHOTO.FLI" : "STAR.FLI";
      p->Scale = true, p->AspectRatio = i % 4 == 1, p->TransImages = i % 2 == 0;
      o->Data = std::move(p);
      o->FillPattern = 1;
      break;
    }
    default: {
      o->Type = kTypeButton;
      auto b = std::make_unique<Button_Rec>();
      // For residues 8 to 11, i % 4 is 0, 1, 2 and 3 respectively, so each style gets 25 buttons.
      b->Style = i % 4;
      b->Text = "^Button";
      b->Font = "Arial", b->FontSize = 10, b->Align = i % 5;
      if (b->Style == 0 && i % 3 == 0) b->UpImage = "STAR.FLI", b->TransImages = true;
      b->Value = "typed text";
      o->Data = std::move(b);
      break;
    }
  }
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  PictureCacheSettings settings;
  settings.LoadFlicFirstFrame = [](const std::string& name, TPMultiImage& image) {
    // Every name other than PHOTO.FLI gets the star, and the load always succeeds.
    image.SetPicture(PictureKind::Bitmap, name == "PHOTO.FLI" ? Photo() : Star());
    return true;
  };
  PictureCache cache(settings);
  Archive noArchive;
  ObjectRuntimeTable runtimes;
  Page_Rec page;
  page.PageColor = 0xF0F0F0;
  for (int i = 0; i < kObjects; ++i) page.Objects.push_back(MakeObject(i));
  Object_Rec* button = nullptr;
  // Keeps the last push button found.
  for (auto& o : page.Objects)
    if (o->Type == kTypeButton && o->AsButton()->Style == kPushButton) button = o.get();
  if (button) button->LineWidth = 1;  // with a bevel, so the press moves the caption

  QImage backBuffer(kWidth, kHeight, QImage::Format_RGB32);
  PageRenderContext context;
  context.CurrentPage = &page;
  context.PageWidth = kWidth, context.PageHeight = kHeight;
  context.Surface = &backBuffer;
  context.Pictures = &cache;
  context.Directory = &noArchive;
  context.Runtimes = &runtimes;
  // Text passes through unchanged and every face maps to itself.
  context.Substitute = [](std::string_view text) { return std::string(text); };
  context.FontFamily = [](std::string_view face, int32_t, uint8_t) { return std::string(face); };
  PageRenderer renderer(context);

  auto repaint = [&] {
    // A new Canvas over the same buffer each call, so every round draws the background and then
    // all objects from scratch.
    Canvas surface(backBuffer);
    renderer.DrawPageBackground(surface, 0, 0, false, kHeight, kWidth);
    renderer.DrawPage(surface, 0, 0, true);
  };
  repaint();  // warm the picture cache and the fonts
  const double full = MedianMicroseconds(15, repaint);

  // The buffer holds 1024 x 768 x 4 = 3,145,728 bytes.
  std::vector<uint8_t> copy(static_cast<size_t>(backBuffer.sizeInBytes()));
  const double floor = MedianMicroseconds(
      101, [&] { std::memcpy(copy.data(), backBuffer.constBits(), copy.size()); });

  // Stays -1, and is printed as such, when the page holds no push button.
  double press = -1;
  if (button) {
    press = MedianMicroseconds(101, [&] {
      Button_Rec* b = button->AsButton();
      // Alternates between 1 and 0, so each round draws the opposite look. Any other starting
      // value becomes 1.
      b->State = b->State == 1 ? 0 : 1;
      renderer.RedrawObject(*button, false);
    });
  }

  std::printf("page_render: full repaint of a %dx%d page with %d objects: %.0f us (median)\n",
              kWidth, kHeight, kObjects, full);
  std::printf("page_render: floor, copying the finished page image once: %.0f us (median)\n",
              floor);
  // A floor of 0 prints 0 rather than dividing by zero.
  std::printf("page_render: repaint / floor = %.0f\n", floor > 0 ? full / floor : 0.0);
  std::printf("page_render: direct redraw of one push button (a press): %.0f us (median)\n", press);
  return 0;
}
