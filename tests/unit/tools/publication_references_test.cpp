// What the packer finds a publication naming, and the line ends it stores.
#include <gtest/gtest.h>

#include "tools/line_ends.h"
#include "tools/publication_references.h"

namespace folvane {
namespace {

// Loads text as a publication (a return of 0 is expected) and lists each reference as
// kind:name@where, in the order found.
std::vector<std::string> Names(const std::string& text) {
  Publication publication;
  EXPECT_EQ(LoadPublicationText(text, publication, {}), 0);
  std::vector<std::string> names;
  for (const FileReference& ref : PublicationReferences(publication))
    names.push_back(std::string(ReferenceKindName(ref.Kind)) + ":" + ref.Name + "@" + ref.Where);
  return names;
}

TEST(PublicationReferences, ComeFromObjectsPagesSettingsAndScriptArguments) {
  // The TextWindow file help.txt is expected as help.txt.V, while the other names are listed as
  // written.
  EXPECT_EQ(
      Names(
          "AppCursor=hand.cur\r\nMasterPage\r\nPageWallpaper=paper.bmp\r\n"
          "NewPage=Intro\r\nPageAction=PlaySoundFile \"hello.wav\" \"0\"\r\n"
          "ObjectType=4\r\nFileName=pics\\logo.png\r\n"
          "ObjectType=2\r\nFileName=story.txt\r\nFont=Story Face\r\n"
          "ObjectType=3\r\nUpImage=up.bmp\r\nDownImage=down.bmp\r\n"
          "Action=ImageWindow \"t\" \"1\" \"2\" \"big.pcx\"|PlayFlicFile \"1\" \"2\" \"3\" \"4\" "
          "\"spin.flc\" \"1\" \"\"|TextWindow \"t\" \"1\" \"1\" \"1\" \"1\" \"help.txt\" \"\"\r\n"),
      (std::vector<std::string>{
          "cursor:hand.cur@the settings", "picture:paper.bmp@the master page",
          "sound, video or animation:hello.wav@page \"Intro\"",
          "picture:pics\\logo.png@page \"Intro\"", "text:story.txt@page \"Intro\"",
          "font:Story Face@page \"Intro\"", "picture:up.bmp@page \"Intro\"",
          "picture:down.bmp@page \"Intro\"", "picture:big.pcx@page \"Intro\"",
          "sound, video or animation:spin.flc@page \"Intro\"", "text:help.txt.V@page \"Intro\""}));
}

TEST(PublicationReferences, SkipNamesMadeFromVariablesDataFilesAndRepeats) {
  // Bracketed variable names, FileRead data files, a PlaySoundFile with a single argument and a
  // second name that differs only by case are all left out; the first spelling, LOGO.PNG, is kept.
  EXPECT_EQ(
      Names("NewPage=A\r\nObjectType=4\r\nFileName=LOGO.PNG\r\n"
            "ObjectType=4\r\nFileName=logo.png\r\n"
            "ObjectType=3\r\nAction=PlaySoundFile \"[Name].wav\" \"0\"|FileRead \"scores.txt\" "
            "\"1\" \"v\"|PlaySoundFile \"short\"\r\n"),
      (std::vector<std::string>{"picture:LOGO.PNG@page \"A\""}));
}

TEST(LineEnds, BareLineFeedsGetTheirCarriageReturn) {
  // A carriage return goes before each line feed that lacks one, converted counts them, and a lone
  // carriage return is left as it is.
  struct Case {
    const char* text;
    const char* stored;
    size_t converted;
  } cases[] = {
      {"a\nb\n", "a\r\nb\r\n", 2},
      {"a\r\nb\r\n", "a\r\nb\r\n", 0},
      {"\na\r\nb\nc", "\r\na\r\nb\r\nc", 2},
      {"lone\rcr", "lone\rcr", 0},
      {"", "", 0},
  };
  for (const Case& c : cases) {
    // The 99 checks that converted is overwritten, including with 0.
    size_t converted = 99;
    EXPECT_EQ(WithCrLfLineEnds(c.text, converted), c.stored) << c.text;
    EXPECT_EQ(converted, c.converted) << c.text;
  }
}

}  // namespace
}  // namespace folvane
