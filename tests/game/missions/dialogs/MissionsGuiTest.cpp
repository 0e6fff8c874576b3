// The rank panel: the ladder's pictures, the marker on the player's entry and
// the points to the next rank, at both ends of the ladder.
#include "DialogFixture.h"

namespace dialog_test {
namespace {

using RankPanel = DialogScene;

eng::Vec2 centre(const eng::Transform* t) {
    return t->gameObject()->GetComponent<eng::ui::RectTransform>()->canvasRect().center();
}

TEST_F(RankPanel, TheMarkerSitsOnThePlayersEntryWithThePointsToTheNextRank) {
    const struct {
        int rank, entry;
        const char* text;
    } cases[] = {
        {-1, 0, "下一个排名 <color=orange>1</color>"},
        {0, 1, "下一个排名 <color=orange>2000</color>"},
        {7500, 4, "下一个排名 <color=orange>500</color>"},
        {23999, 12, "下一个排名 <color=orange>1</color>"},
        {30000, 12, "下一个排名 <color=orange>1</color>"},  // a damaged profile still marks the top
        {-20, 0, "下一个排名 <color=orange>1</color>"},
    };
    for (const auto& c : cases) {
        Config::RANK = c.rank;
        missions->onClickMissionsShow();
        EXPECT_EQ(Config::Step, Config::stepShowMissions);
        EXPECT_EQ(rank->markedEntry(), c.entry) << c.rank;
        EXPECT_EQ(rank->nextRank->text, c.text) << c.rank;
        frames(1);  // the marker moves once the frame is laid out
        const eng::Vec2 target = rank->AllRank[std::size_t(c.entry)]->rectTransform()->canvasRect().center();
        EXPECT_NEAR(centre(rank->rankSelect).x, target.x, 1e-3f) << c.rank;
        EXPECT_NEAR(centre(rank->rankSelect).y, target.y, 1e-3f) << c.rank;
        EXPECT_NEAR(centre(rank->rankEffect).x, target.x, 1e-3f) << c.rank;
        EXPECT_NEAR(centre(rank->rankEffect).y, target.y, 1e-3f) << c.rank;
        missions->onClickMissionsHide();
        EXPECT_FALSE(shown(rank));
        EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    }
}

TEST_F(RankPanel, TheLadderShowsEveryRankPictureInOrder) {
    missions->onClickMissionsShow();
    frames(1);
    ASSERT_EQ(rank->AllRank.size(), missions->Ranks.size());
    for (std::size_t i = 0; i < rank->AllRank.size(); ++i) EXPECT_EQ(rankShown(rank->AllRank[i].get()), int(i));
}

}  // namespace
}  // namespace dialog_test
