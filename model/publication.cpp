/*
 * Page and object bookkeeping for a publication: lookup by name, neighbours in list order,
 * creation under the page and object limits, and freeing. CreatePage stamps each page with its
 * 1-based Number, which IndexOf tries as a quick guess before scanning. ObjectCount counts objects
 * across the master page and all pages, so CreateObject raises it and FreePublication lowers it by
 * what it drops.
 */
#include "model/publication.h"

#include "store/ansi_text.h"

namespace folvane {

Publication::Publication() {
  MasterPage.Name = kMasterPageName;
}

Page_Rec* Publication::FindPage(std::string_view name) {
  // The master page is tested first, so the name "Master Page" in any case always yields the
  // master page.
  if (EqualsIgnoreCase(name, kMasterPageName)) return &MasterPage;
  for (const std::unique_ptr<Page_Rec>& page : Pages)
    if (EqualsIgnoreCase(page->Name, name)) return page.get();
  return nullptr;
}

Page_Rec* Publication::FirstPage() {
  return Pages.empty() ? nullptr : Pages.front().get();
}

Page_Rec* Publication::LastPage() {
  return Pages.empty() ? nullptr : Pages.back().get();
}

size_t Publication::IndexOf(const Page_Rec* page) const {
  if (!page) return Pages.size();
  // A page's number is its place in the list, from 1.
  const size_t guess = static_cast<size_t>(page->Number) - 1;
  // Page number 3 stored at Pages[2] returns 2 at once. The master page has Number 0 and fails the
  // first test, and a page whose Number does not match its place falls back to the scan.
  if (page->Number >= 1 && guess < Pages.size() && Pages[guess].get() == page) return guess;
  for (size_t i = 0; i < Pages.size(); ++i)
    if (Pages[i].get() == page) return i;
  return Pages.size();
}

Page_Rec* Publication::PageBefore(const Page_Rec* page) {
  const size_t i = IndexOf(page);
  // Both index 0 and the not-found result Pages.size() give nullptr.
  return i < Pages.size() && i > 0 ? Pages[i - 1].get() : nullptr;
}

Page_Rec* Publication::PageAfter(const Page_Rec* page) {
  const size_t i = IndexOf(page);
  // For a page not in the list, i is Pages.size(), so i + 1 lies past the end and the result is
  // nullptr.
  return i + 1 < Pages.size() ? Pages[i + 1].get() : nullptr;
}

Page_Rec* Publication::CreatePage(const std::string& name) {
  // At 9999 pages creation fails, and the parser turns that failure into code 8.
  if (Pages.size() >= static_cast<size_t>(kMaxPages)) return nullptr;
  auto page = std::make_unique<Page_Rec>();
  page->Name = name;
  Pages.push_back(std::move(page));
  Page_Rec* created = Pages.back().get();
  // Number is set after push_back so that it equals the new size: the first page gets 1.
  created->Number = static_cast<int>(Pages.size());
  return created;
}

Object_Rec* Publication::CreateObject(Page_Rec& page, uint8_t type) {
  // The limit counts the objects of every page and the master page together.
  if (ObjectCount >= kMaxObjects) return nullptr;
  auto object = std::make_unique<Object_Rec>();
  object->Type = type;
  // Types without a record of their own, such as 5 to 7 and any unknown type, keep an empty Data.
  switch (type) {
    case kTypeArticle:
      object->Data = std::make_unique<Article_Rec>();
      break;
    case kTypeButton:
      object->Data = std::make_unique<Button_Rec>();
      break;
    case kTypePicture:
      object->Data = std::make_unique<Picture_Rec>();
      object->FillPattern = 1;  // a picture has no fill of its own
      break;
    case kTypeText:
      object->Data = std::make_unique<Text_Rec>();
      break;
    default:
      break;
  }
  page.Objects.push_back(std::move(object));
  ++ObjectCount;
  return page.Objects.back().get();
}

void Publication::FreePublication() {
  // ObjectCount drops by exactly the objects removed. The master page itself stays, with its name
  // and settings, and loses only its objects.
  ObjectCount -= static_cast<int>(MasterPage.Objects.size());
  MasterPage.Objects.clear();
  for (const std::unique_ptr<Page_Rec>& page : Pages)
    ObjectCount -= static_cast<int>(page->Objects.size());
  Pages.clear();
  // StartPage and the master page's ReturnPage could point into the freed pages, so both are
  // cleared.
  StartPage = nullptr;
  MasterPage.ReturnPage = nullptr;
}

}  // namespace folvane
