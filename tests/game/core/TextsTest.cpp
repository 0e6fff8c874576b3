// The text table, the language rule and the kept choice.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "../../engine/prefs/TempDir.h"
#include "engine/core/SystemLocale.h"
#include "engine/io/PrefStore.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Texts.h"

namespace {

using texts::Language;

// Written out by hand, so a further language has to be added here to be covered by the colour tag
// test.
constexpr Language kBoth[] = {Language::Chinese, Language::English};

// The rich-text tags of a text, in order; "" when one is left open or closed twice.
std::string tagFault(std::string_view text) {
    // Works as a stack: an opening tag is pushed and a closing tag must match the top. Crossed
    // tags such as <b><i></b> therefore report a stray </b>, while balanced text gives an empty
    // result.
    std::vector<std::string> open;
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        const std::size_t end = text.find('>', at);
        // Leaves before the length below is worked out from a missing '>'.
        if (end == std::string_view::npos) return "unclosed '<'";
        std::string_view tag = text.substr(at + 1, end - at - 1);
        if (!tag.empty() && tag[0] == '/') {
            if (open.empty() || open.back() != tag.substr(1)) return "stray </" + std::string(tag.substr(1)) + ">";
            open.pop_back();
        } else {
            // Keeps the name alone, so <color=orange> is closed by </color>. Without an '=', find
            // returns npos and substr takes the whole tag.
            open.emplace_back(tag.substr(0, tag.find('=')));
        }
    }
    // Names the innermost tag still open.
    return open.empty() ? "" : "open <" + open.back() + ">";
}

// Collects the distinct markers {0} to {9}. A set ignores order and repeats, so a translation may
// move a value or use it twice and still match.
std::set<std::string> placeholders(std::string_view text) {
    std::set<std::string> found;
    // Written as i + 2 < size because size() - 2 would wrap round to a huge number for texts
    // shorter than two characters.
    for (std::size_t i = 0; i + 2 < text.size(); ++i)
        if (text[i] == '{' && text[i + 1] >= '0' && text[i + 1] <= '9' && text[i + 2] == '}') found.insert(std::string(text.substr(i, 3)));
    return found;
}

// Puts the language back when the scope ends, also when an ASSERT leaves the test early. It must
// be created before the language is changed, since it records the current one.
struct LanguageGuard {
    Language before = texts::Current();
    ~LanguageGuard() { texts::SetLanguage(before); }
};

}  // namespace

TEST(TextTable, EveryTextHasBothLanguagesWithBalancedTagsAndTheSameValues) {
    for (std::size_t i = 0; i < texts::kCount; ++i) {
        const auto id = static_cast<TextId>(i);
        // Copied into strings so that the comparisons and searches below work on the text and not
        // on pointers.
        const std::string zh = texts::In(Language::Chinese, id), en = texts::In(Language::English, id);
        EXPECT_FALSE(zh.empty()) << "text " << i;
        EXPECT_FALSE(en.empty()) << "text " << i << " (" << zh << ")";
        EXPECT_EQ(tagFault(zh), "") << zh;
        EXPECT_EQ(tagFault(en), "") << en;
        // A value the translation drops or invents would show a hole or a raw "{1}".
        EXPECT_EQ(placeholders(zh), placeholders(en)) << zh << " / " << en;
    }
}

TEST(TextTable, ColourTagsStayAroundTheWordsInBothLanguages) {
    for (Language l : kBoth) {
        // The balance check would accept a translation that dropped the colour altogether, so the
        // opening tag is looked for here.
        EXPECT_NE(std::string(texts::In(l, TextId::TooSlow)).find("<color=orange>"), std::string::npos);
        EXPECT_NE(std::string(texts::In(l, TextId::ReachFinish)).find("<color=lime>"), std::string::npos);
    }
    EXPECT_STREQ(texts::In(Language::Chinese, TextId::TooSlow), "你太<color=orange>慢</color>了...");
}

TEST(TextTable, AnIdOutsideTheTableReadsEmpty) {
    // kCount is the first number past the last text. The result must be an empty string and not a
    // null pointer, which EXPECT_STREQ tells apart.
    EXPECT_STREQ(texts::In(Language::English, static_cast<TextId>(texts::kCount)), "");
    EXPECT_STREQ(texts::In(Language::Chinese, static_cast<TextId>(-1)), "");
}

TEST(TextTable, FormatPlacesValuesWhereEachLanguageWantsThem) {
    LanguageGuard keep;
    texts::SetLanguage(Language::Chinese);
    EXPECT_EQ(texts::Format(TextId::TotalDistance, {"48.7"}), "总距离 : 48.7 km");
    EXPECT_EQ(texts::Format(TextId::IncidentBackupCall, {"东北区"}), "在东北区巡逻的同事请求支援，请马上前往汇合地点。");
    // The values fill {0} and {1} in the order given.
    EXPECT_EQ(texts::Format(TextId::ArrestMessage, {"超速", "醉酒"}), "原因 : 超速\n介绍 : 醉酒");
    texts::SetLanguage(Language::English);
    EXPECT_EQ(texts::Format(TextId::TotalDistance, {"48.7"}), "Distance: 48.7 km");
    // The size tag belongs to the text, so only the marker inside the brackets is replaced.
    EXPECT_EQ(texts::Format(TextId::Accept, {"12"}), "Accept <size=20>(12)</size>");
    EXPECT_EQ(texts::Format(TextId::CallTitleAt, {"Fire", "Suburbs"}), "Fire: Suburbs");
    // A missing value leaves nothing behind, never a raw marker.
    EXPECT_EQ(texts::Format(TextId::ArrestMessage, {"Robbery"}), "Cause: Robbery\nProfile: ");
}

// The first two letters decide, so each zh region gives Chinese. Other languages, the C locale and
// tags too short to hold two letters give English.
TEST(TextLanguage, SystemTagDecidesTheDefault) {
    const struct {
        const char* tag;
        Language expected;
    } cases[] = {
        {"zh_CN.UTF-8", Language::Chinese}, {"zh_TW.Big5", Language::Chinese}, {"zh", Language::Chinese},
        {"zh_HK", Language::Chinese},       {"en_US.UTF-8", Language::English}, {"en_GB", Language::English},
        {"de_DE.UTF-8", Language::English}, {"C", Language::English},           {"POSIX", Language::English},
        {"C.UTF-8", Language::English},     {"", Language::English},            {"z", Language::English},
    };
    for (const auto& c : cases) EXPECT_EQ(texts::LanguageFromTag(c.tag), c.expected) << '"' << c.tag << '"';
}

TEST(TextLanguage, SystemTagFollowsLcAllThenLcMessagesThenLang) {
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    // The environment belongs to the whole process, so it is saved here and restored at the end.
    // The loop uses EXPECT and not ASSERT, so a failure cannot skip the restore.
    std::vector<Saved> saved;
    for (const char* n : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(n);
        // The text is copied because a later setenv may invalidate the pointer from getenv.
        // nullopt keeps a variable that was not set apart from an empty one.
        saved.push_back({n, v ? std::optional<std::string>(v) : std::nullopt});
    }
    const struct {
        const char *lcAll, *lcMessages, *lang, *expected;
    } cases[] = {
        {"zh_CN.UTF-8", "en_US.UTF-8", "en_US.UTF-8", "zh_CN.UTF-8"},
        {"", "zh_TW", "en_GB", "zh_TW"},  // an empty variable counts as unset
        {nullptr, nullptr, "zh_CN.GB2312", "zh_CN.GB2312"},
        {nullptr, "en_US", "zh_CN", "en_US"},
        {nullptr, nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        for (auto [name, value] : {std::pair{"LC_ALL", c.lcAll}, {"LC_MESSAGES", c.lcMessages}, {"LANG", c.lang}}) {
            // A null in the table means the variable is absent, which setenv cannot express.
            if (value) ::setenv(name, value, 1);
            else ::unsetenv(name);
        }
        EXPECT_EQ(eng::systemLanguageTag(), c.expected);
    }
    for (const Saved& s : saved) {
        if (s.value) ::setenv(s.name, s.value->c_str(), 1);
        else ::unsetenv(s.name);
    }
}

// Only the exact codes en and zh count as a choice. An unknown fr falls through to the system tag,
// so zh_CN gives Chinese. The EN row reads English either way, since C also leads there.
TEST(TextLanguage, ProfileChoiceWinsOverTheSystemAndADamagedOneIsIgnored) {
    const struct {
        const char* profile;
        const char* system;
        Language expected;
    } cases[] = {
        {"", "zh_CN.UTF-8", Language::Chinese}, {"", "en_US.UTF-8", Language::English},
        {"en", "zh_CN.UTF-8", Language::English}, {"zh", "en_US.UTF-8", Language::Chinese},
        {"fr", "zh_CN", Language::Chinese},     {"EN", "C", Language::English},
    };
    for (const auto& c : cases) EXPECT_EQ(texts::StartLanguage(c.profile, c.system), c.expected) << c.profile << " / " << c.system;
}

TEST(TextLanguage, TheChoiceIsKeptInTheProfileAcrossARestart) {
    LanguageGuard keep;
    TempDir dir;
    eng::Prefs::open(dir.path / "profile.db");
    texts::LoadLanguage("zh_CN.UTF-8");
    EXPECT_EQ(texts::Current(), Language::Chinese);
    // Unlike SetLanguage, this also writes the choice to the profile.
    texts::ChooseLanguage(Language::English);
    EXPECT_EQ(texts::Current(), Language::English);
    EXPECT_STREQ(tr(TextId::MenuPlay), "Start patrol");
    eng::Prefs::close();  // quitting writes what was not flushed

    // Memory is set to the opposite language first, so the English found below can only have come
    // from the file.
    texts::SetLanguage(Language::Chinese);
    eng::Prefs::open(dir.path / "profile.db");
    EXPECT_EQ(profile::Get(profile::language), "en");
    texts::LoadLanguage("zh_CN.UTF-8");  // a Chinese system does not undo the player's choice
    EXPECT_EQ(texts::Current(), Language::English);
    texts::ChooseLanguage(Language::Chinese);
    // The reverse case: a stored Chinese choice must hold on an English system.
    texts::LoadLanguage("en_US.UTF-8");
    EXPECT_EQ(texts::Current(), Language::Chinese);
    EXPECT_STREQ(tr(TextId::MenuPlay), "开始巡逻");
    eng::Prefs::close();
}
