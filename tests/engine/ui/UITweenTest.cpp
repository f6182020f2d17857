/*
 * Runs several linear one-second tweens on a single image at once and compares the driven
 * properties with hand-worked values halfway and after the end. Destroying the image must then
 * also end a tween that is still running. Tween time passes only through the ticks the test makes.
 */
#include "UITestSupport.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITween.h"

using namespace sq;
using namespace sq::test;

struct UITweens : UITest {};

TEST_F(UITweens, DriveTheirPropertyAndStopWithTheirComponent) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* image = MakeImage("Image", canvas, {0, 0}, {100, 100});
    auto* group = image->gameObject().AddComponent<CanvasGroup>();
    UITween::Fade(group, 0, 1).SetEase(Ease::Linear);
    UITween::Fade(image, 0.5f, 1).SetEase(Ease::Linear);
    UITween::FillAmount(image, 0, 1).SetEase(Ease::Linear);
    UITween::AnchorPos(image->rectTransform(), {100, -50}, 1).SetEase(Ease::Linear);
    UITween::Color(image, Color{0, 0, 0, 0.5f}, 1).SetEase(Ease::Linear);
    // One tick starts the tweens and 30 more of 1/60 s bring them to half their length, so the
    // group's alpha goes from 1 to 0.5.
    for (int i = 0; i < 31; ++i)
        Engine::Tick(1 / 60.0f);  // the first frame starts them
    EXPECT_NEAR(group->alpha, 0.5f, 0.02f);
    EXPECT_NEAR(image->fillAmount, 0.5f, 0.02f);
    EXPECT_NEAR(image->rectTransform()->anchoredPosition().x, 50, 2);
    EXPECT_NEAR(image->color.r, 0.5f, 0.02f);
    for (int i = 0; i < 40; ++i)
        Engine::Tick(1 / 60.0f);
    EXPECT_EQ(group->alpha, 0);
    EXPECT_EQ(image->fillAmount, 0);
    EXPECT_EQ(image->rectTransform()->anchoredPosition(), (Vector2{100, -50}));
    EXPECT_EQ(image->color, (Color{0, 0, 0, 0.5f}));

    UITween::Fade(group, 1, 1);
    // The new fade is still under way here, and one tick must be enough to drop it.
    Engine::DestroyImmediate(&image->gameObject());
    Engine::Tick(1 / 60.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}
