#include "world/po_entries.h"

#include <gtest/gtest.h>

namespace {

const std::vector<std::string_view> kTables = {"STRINGS.UI.CUSTOMIZATIONSCREEN.",
                                               "STRINGS.UI.SANDBOXMENU."};

const char* const kHeader =
    "msgid \"\"\n"
    "msgstr \"\"\n"
    "\"Language: zh\\n\"\n"
    "\"POT Version: 2.0\"\n";

TEST(PoEntriesTest, KeepsTheHeaderAndTheWantedEntriesByteForByte) {
  struct Case {
    const char* what;
    std::string po;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"one of each",
       std::string(kHeader) + "\n\n"
                              "#. STRINGS.ACTIONS.ABANDON\n"
                              "msgctxt \"STRINGS.ACTIONS.ABANDON\"\n"
                              "msgid \"Abandon\"\n"
                              "msgstr \"x\"\n"
                              "\n"
                              "#. STRINGS.UI.SANDBOXMENU.SLIDENEVER\n"
                              "msgctxt \"STRINGS.UI.SANDBOXMENU.SLIDENEVER\"\n"
                              "msgid \"None\"\n"
                              "msgstr \"y\"\n",
       std::string(kHeader) + "\n"
                              "#. STRINGS.UI.SANDBOXMENU.SLIDENEVER\n"
                              "msgctxt \"STRINGS.UI.SANDBOXMENU.SLIDENEVER\"\n"
                              "msgid \"None\"\n"
                              "msgstr \"y\"\n"
                              "\n"},
      {"a text over lines, line ends of Windows, no last line end",
       std::string(kHeader) + "\r\n"
                              "msgctxt \"STRINGS.UI.CUSTOMIZATIONSCREEN.SPIDERS\"\r\n"
                              "msgstr \"\"\r\n"
                              "\"two \"\r\n"
                              "\"lines\"\r\n"
                              "\r\n"
                              "\r\n"
                              "msgctxt \"STRINGS.UI.CUSTOMIZATIONSCREEN.BATS\"\r\n"
                              "msgstr \"b\"",
       std::string(kHeader) + "\n"
                              "msgctxt \"STRINGS.UI.CUSTOMIZATIONSCREEN.SPIDERS\"\r\n"
                              "msgstr \"\"\r\n"
                              "\"two \"\r\n"
                              "\"lines\"\r\n"
                              "\n"
                              "msgctxt \"STRINGS.UI.CUSTOMIZATIONSCREEN.BATS\"\r\n"
                              "msgstr \"b\"\n"},
      {"names that only look alike",
       std::string("\n\n") + kHeader +
           "\n"
           "#. STRINGS.UI.SANDBOXMENU.SLIDENEVER\n"
           "msgid \"STRINGS.UI.SANDBOXMENU.SLIDENEVER\"\n"
           "msgstr \"a comment and an id are no context\"\n"
           "\n"
           "msgctxt \"STRINGS.UI.SANDBOXMENUS.X\"\n"
           "msgstr \"another table\"\n"
           "\n"
           "msgctxt \"XSTRINGS.UI.SANDBOXMENU.X\"\n"
           "msgstr \"another table\"\n",
       std::string(kHeader) + "\n"},
      {"nothing", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PickPoEntries(c.po, kTables), c.expected) << c.what;
}

}  // namespace
