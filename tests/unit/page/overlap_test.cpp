// Which objects are covered by objects drawn after them.
#include <gtest/gtest.h>

#include "page/page_renderer.h"

namespace folvane {
namespace {

Object_Rec* Add(Page_Rec& page, int x1, int y1, int x2, int y2) {
  auto object = std::make_unique<Object_Rec>();
  object->Type = kTypeRectangle;
  object->X1 = x1, object->Y1 = y1, object->X2 = x2, object->Y2 = y2;
  page.Objects.push_back(std::move(object));
  return page.Objects.back().get();
}

TEST(IsOverlapped, LooksAtLaterObjectsOnlyAndMastersUnderEveryPageObject) {
  Page_Rec master, page;
  Object_Rec* masterFirst = Add(master, 0, 0, 10, 10);
  Object_Rec* masterLast = Add(master, 100, 100, 110, 110);
  Object_Rec* below = Add(page, 20, 20, 60, 60);
  Object_Rec* above = Add(page, 50, 50, 80, 80);
  Object_Rec* line = Add(page, 0, 5, 200, 5);  // no height: still meets what it crosses
  Object_Rec* inverted = Add(page, 108, 108, 105, 105);
  PageRenderContext context;
  context.MasterPage = &master;
  context.CurrentPage = &page;
  PageRenderer renderer(context);

  EXPECT_TRUE(renderer.IsOverlapped(*below));
  EXPECT_FALSE(renderer.IsOverlapped(*above));       // earlier objects do not count
  EXPECT_TRUE(renderer.IsOverlapped(*masterFirst));  // the page's line crosses it
  EXPECT_TRUE(renderer.IsOverlapped(*masterLast));   // the inverted rectangle lies on it
  EXPECT_FALSE(renderer.IsOverlapped(*line));
  EXPECT_FALSE(renderer.IsOverlapped(*inverted));
  Object_Rec stranger;
  EXPECT_FALSE(renderer.IsOverlapped(stranger));
}

TEST(IsOverlapped, EdgesThatOnlyTouchDoNotOverlap) {
  Page_Rec page;
  Object_Rec* left = Add(page, 0, 0, 10, 10);
  Add(page, 10, 0, 20, 10);
  PageRenderContext context;
  context.CurrentPage = &page;
  EXPECT_FALSE(PageRenderer(context).IsOverlapped(*left));
}

}  // namespace
}  // namespace folvane
