/*
 * Builds preview pictures through item() and model() and checks that they ignore the mouse, keep
 * their size limits and bounce their model when pulsed. The pulse tests step advance() by hand and
 * compare the node from preview_model() with the scale it had at rest. render_mode() shows whether
 * the picture still wants a frame every time or just one more.
 */
#include <gtest/gtest.h>

#include "IslandPreviewPicture.h"
#include "IslandModelPreview.h"

namespace jz {
namespace {

TEST(IslandPreviewPictureTest, PicturesLetThePointerThroughAtTheirSizes) {
    const auto item = IslandPreviewPicture::item("roadblock");
    EXPECT_TRUE(item->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_GE(item->minimumWidth(), 92);
    EXPECT_GE(item->minimumHeight(), 94);
    ASSERT_NE(item->preview_model(), nullptr);

    const auto building = IslandPreviewPicture::model(IslandModelPreview::building_path("bay_house", 2));
    EXPECT_TRUE(building->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_GE(building->minimumWidth(), 100);
    EXPECT_EQ(building->minimumHeight(), 142);
    EXPECT_EQ(building->maximumHeight(), 142);
    EXPECT_EQ(building->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    const auto gavel = IslandPreviewPicture::model("assets/island_tycoon/gavel.glb", Rgba::hex("#e3c281"), 136);
    EXPECT_EQ(gavel->height(), 136);
}

TEST(IslandPreviewPictureTest, PulseBouncesTheModelOnceAndLeavesItAtRest) {
    const auto picture = IslandPreviewPicture::model("assets/island_tycoon/gavel.glb", Rgba::hex("#e3c281"), 136);
    SceneNode* model = picture->preview_model();
    ASSERT_NE(model, nullptr);
    const Vec3 rest = model->scale();
    picture->pulse();
    EXPECT_EQ(picture->render_mode(), IslandPreviewPicture::Mode::EveryFrame);
    picture->advance(0.14f);
    EXPECT_NEAR(model->scale().x, rest.x * 1.12f, 1e-5f);
    float lowest = 2;
    // These 27 steps bring the total from 0.14 to 0.41 with the pulse still running, and the
    // height must dip below rest on the way. The 0.02 that follows makes 0.43, which is past the
    // end.
    for (int i = 0; i < 27; ++i) {
        picture->advance(0.01f);
        lowest = std::min(lowest, model->scale().y / rest.y);
        EXPECT_EQ(picture->render_mode(), IslandPreviewPicture::Mode::EveryFrame);
    }
    EXPECT_LT(lowest, 1.0f);
    picture->advance(0.02f);
    EXPECT_FALSE(picture->pulsing());
    EXPECT_EQ(model->scale(), rest);
    EXPECT_EQ(picture->render_mode(), IslandPreviewPicture::Mode::Once) << "one more frame, then still";

    // A second pulse while one runs starts over from the resting scale.
    picture->pulse();
    picture->advance(0.1f);
    picture->pulse();
    // 0.5 outlasts a whole pulse. If the second pulse had taken the stretched scale at 0.1 as its
    // rest, the model would settle at the wrong size.
    picture->advance(0.5f);
    EXPECT_EQ(model->scale(), rest);
}

TEST(IslandPreviewPictureTest, AnEmptyItemPictureHasNothingToPulse) {
    const auto picture = IslandPreviewPicture::item("coins");
    ASSERT_NE(picture->preview_model(), nullptr);
    // For this item the model node exists but holds nothing, so a non-null node does not mean
    // there is something to see.
    EXPECT_TRUE(picture->preview_model()->children().empty());
}

}  // namespace
}  // namespace jz
