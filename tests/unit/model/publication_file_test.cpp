// Loading RUNTIME.PUB from a real archive.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "model/publication.h"
#include "store/archive.h"

namespace folvane {
namespace {

// Each test writes a temporary archive with a picture entry and one publication entry, opens it
// into archive_ and loads from it; TearDown deletes the file.
class PublicationFile : public ::testing::Test {
 protected:
  void TearDown() override { std::filesystem::remove(path_); }

  int Open(const std::string& name, const std::string& text) {
    ArchiveWriter writer(std::vector<uint8_t>(64, 'M'));
    writer.Add("LOGO.PNG", kKindPicture, {1, 2, 3});
    writer.Add(name, kKindPublication, std::vector<uint8_t>(text.begin(), text.end()));
    int code = writer.WriteTo(path_);
    return code ? code : archive_.Open(path_);
  }

  // The process id in the name keeps test processes that run at once from sharing a file.
  std::string path_ =
      (std::filesystem::temp_directory_path() / ("model_pub_" + std::to_string(getpid()) + ".bin"))
          .string();
  Archive archive_;
};

TEST_F(PublicationFile, IsReadFromTheArchiveEntry) {
  // More than one 2,048-byte block, so lines span block boundaries.
  std::string text = "Title=From archive\r\nScreenWidth=800\r\n";
  // Each page adds 30 bytes plus two lengths of its number, so the text comes to about 7,000
  // bytes, or four blocks.
  for (int i = 0; i < 200; ++i)
    text +=
        "NewPage=P" + std::to_string(i) + "\r\nObjectType=5\r\nX1=" + std::to_string(i) + "\r\n";
  text += "AllowESC=yes";  // last line without CR LF
  ASSERT_EQ(Open("RUNTIME.PUB", text), 0);
  Publication pub;
  LoadOptions options;
  // Page P7 is the eighth page, which is why StartPage is compared with Pages[7].
  options.Switches.args = {"/KP7"};
  ASSERT_EQ(LoadPublicationFile(archive_, pub, options), 0);
  EXPECT_EQ(pub.Settings.Title, "From archive");
  EXPECT_EQ(pub.Settings.PubWidth, 800);
  EXPECT_TRUE(pub.Settings.AllowESC);
  ASSERT_EQ(pub.Pages.size(), 200u);
  EXPECT_EQ(pub.Pages[199]->Objects[0]->X1, 199);
  EXPECT_EQ(pub.StartPage, pub.Pages[7].get());
}

TEST_F(PublicationFile, MissingEntryGivesTheArchiveError) {
  ASSERT_EQ(Open("OTHER.PUB", "NewPage=A\r\n"), 0);
  Publication pub;
  // The lookup of RUNTIME.PUB fails, its -2 is passed back and no page is built.
  EXPECT_EQ(LoadPublicationFile(archive_, pub, {}), -2);
  EXPECT_TRUE(pub.Pages.empty());
}

}  // namespace
}  // namespace folvane
