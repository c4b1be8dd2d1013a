/*
 * Checks the photo screen's fixed rules: the crop of the picture, what a background or pose button
 * stands for, and the message after a save or share. They are static functions of their arguments,
 * so no scene is built.
 */
#include "game/menus/PhotoScreen.h"

#include <gtest/gtest.h>

namespace {

TEST(PhotoScreenTest, ThePhotoIsTheCentredSquareOfTheShorterSide) {
    struct Case {
        int width, height;
        PhotoScreen::Square square;
    };
    // The longer side loses half the difference at each end: (1920 - 1080) / 2 = 420. An odd
    // difference is halved in whole pixels, so 1081 by 1080 starts at 0.
    for (const Case& c : {Case{1920, 1080, {420, 0, 1080}}, Case{1280, 720, {280, 0, 720}},
                          Case{720, 1280, {0, 280, 720}}, Case{1081, 1080, {0, 0, 1080}}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(PhotoScreen::PhotoSquare(c.width, c.height), c.square);
    }
}

TEST(PhotoScreenTest, EachBackgroundButtonHasItsPictureAndColour) {
    struct Case {
        const char* button;
        const char* texture;
        Color32 colour;
    };
    // The last row is a name with no background of its own: it gets no picture, but the same grey
    // as Background_1.
    for (const Case& c : {Case{"Background_1", "Texture/back_Default", {98, 98, 98, 255}},
                          Case{"Background_2", "Texture/back_Svetalca", {38, 4, 19, 255}},
                          Case{"Background_3", "Texture/back_Towel", {73, 24, 35, 255}},
                          Case{"Background_4", "Texture/back_WhiteSatin", {111, 85, 91, 255}},
                          Case{"Background_5", "", {98, 98, 98, 255}}}) {
        SCOPED_TRACE(c.button);
        const PhotoScreen::Background b = PhotoScreen::BackgroundFor(c.button);
        EXPECT_EQ(b.texture, c.texture);
        EXPECT_EQ(b.colour, c.colour);
    }
}

TEST(PhotoScreenTest, EachBackgroundLightsTheModelItsOwnWayAndAStrayOneAsTheStudio) {
    const char* names[] = {"Background_1", "Background_2", "Background_3", "Background_4"};
    for (const char* a : names) {
        for (const char* b : names) {
            if (a != b) {
                EXPECT_NE(PhotoScreen::BackgroundFor(a).light, PhotoScreen::BackgroundFor(b).light)
                    << a << " and " << b;
            }
        }
    }
    EXPECT_EQ(PhotoScreen::BackgroundFor("Background_9").light,
              PhotoScreen::BackgroundFor("Background_1").light);
}

TEST(PhotoScreenTest, PosesNameAHandClipAndAFootView) {
    const auto pose = PhotoScreen::PoseFor("Pose_2");
    // PoseFor may return nothing, so this stops the test before the result is dereferenced.
    ASSERT_TRUE(pose);
    EXPECT_EQ(pose->handTrigger, "Poza2");
    EXPECT_EQ(pose->footTarget, 7);
    EXPECT_EQ(PhotoScreen::PoseFor("Pose_4")->footTarget, 9);
    // An unknown pose gives an empty result, unlike an unknown background, which falls back to a
    // default.
    EXPECT_FALSE(PhotoScreen::PoseFor("Pose_5"));
}

TEST(PhotoScreenTest, OnlyASuccessfulSaveSaysImageSaved) {
    using PhotoScreen::HostCall;
    EXPECT_EQ(PhotoScreen::ResultMessage(HostCall::SaveToGallery, true), "Image saved");
    EXPECT_NE(PhotoScreen::ResultMessage(HostCall::SaveToGallery, false), "Image saved");
    // For sharing, the wording is left open; success and failure just have to read differently.
    EXPECT_NE(PhotoScreen::ResultMessage(HostCall::Share, false),
              PhotoScreen::ResultMessage(HostCall::Share, true));
}

} // namespace
