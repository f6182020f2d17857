// The debug menu and the link button over the shipped map: taps where the player taps.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "framework/debug/AccessGate.h"
#include "framework/debug/HiddenInformation.h"
#include "framework/debug/HiddenWindow.h"
#include "platform/UrlOpener.h"
#include "tests/game/progression/ShippedMap.h"

namespace sq::test {
namespace {

using ZUV::Debug::AccessGateWindow;
using ZUV::Debug::HiddenInformation;
using ZUV::Debug::HiddenMenuSettings;
using ZUV::Debug::HiddenWindow;

// Adds the clean-up of the service windows to the shipped map fixture, and a way to press a button
// by its object's name.
class ServiceMenus : public ShippedMap {
protected:
    void TearDown() override {
        // The gate and the menu are closed while the scene still exists, before the base fixture
        // tears it down. The launcher is dropped as well, because one test installs a lambda that
        // refers to its own local variable.
        HiddenInformation::CloseGate();
        if (HiddenWindow* w = HiddenWindow::Current()) w->CloseWindow();
        platform::UrlOpener::SetLauncher(nullptr);
        ShippedMap::TearDown();
    }
    static void Press(RectTransform* root, const std::string& label) {
        std::vector<Button*> buttons;
        // Inactive buttons are included in the search, and the first one whose object has the
        // given name is pressed.
        root->gameObject().GetComponentsInChildren(buttons, true);
        for (Button* b : buttons)
            if (b->gameObject().name() == label) return b->Press();
        // Ends this helper but not the calling test, which goes on with its next line.
        FAIL() << "no button " << label;
    }
};

TEST_F(ServiceMenus, SixTapsAndTheCodeOpenTheMenuAndClearDataStartsAFreshGame) {
    Start();
    SetMoney(5000);
    SaveManagerPackage::SaveManager::SaveGameState();
    // Proves that the amount reached the store, so that its absence at the end means something.
    ASSERT_NE(Saved().find("5000"), std::string::npos);

    // The shipped code is kept only as a hash; this run swaps in the hash of a code of its own.
    auto* settings = Resources::Load<HiddenMenuSettings>(HiddenMenuSettings::resource_name);
    ASSERT_NE(settings, nullptr);
    // A SHA-256 hash written in hex has 64 characters, so this confirms that the settings hold a
    // hash and not a plain code.
    ASSERT_EQ(settings->access_code_sha256.size(), 64u);
    // Changes the loaded settings object before the gate opens, so the code typed below is
    // compared with this hash.
    settings->access_code_sha256 = HiddenMenuSettings::Sha256Hex("1111");

    GameObject* label = GameObject::Find("VersionLabel");
    ASSERT_NE(label, nullptr);
    // Five taps must not be enough; the sixth follows after the check that no gate is open.
    for (int i = 0; i < 5; ++i)
        Tap(label);
    EXPECT_EQ(HiddenInformation::Gate(), nullptr);
    Tap(label);
    AccessGateWindow* gate = HiddenInformation::Gate();
    ASSERT_NE(gate, nullptr) << "six taps within 8 seconds open the gate";
    // Leaving the gameplay scene takes effect over the next frames, not at the tap itself.
    Frames(2);
    EXPECT_EQ(Controller(), nullptr) << "the gameplay scene gave way to the menu scene";
    gate->input()->SetText("1111");
    Press(gate->root(), "Enter");
    // Waits for the built flag as well as the window, because the press below searches for
    // finished buttons.
    ASSERT_TRUE(FramesUntil([] { return HiddenWindow::Current() && HiddenWindow::Current()->built; }, 30));

    Press(HiddenWindow::Current()->root(), "Clear data");
    EXPECT_EQ(Money(), 0) << "the progress in memory is gone too";
    Press(HiddenWindow::Current()->root(), "Close");
    ASSERT_TRUE(WaitForMap()) << Errors();
    // Saves once more after the map has restarted: had the old progress survived in memory, this
    // would write the 5000 back.
    SaveManagerPackage::SaveManager::SaveGameState();
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(Saved().find("5000"), std::string::npos) << "the next save writes the fresh state: " << Saved();
    EXPECT_EQ(Errors(), "");
}

TEST_F(ServiceMenus, MoreGamesOpensTheMakersSiteThroughTheDesktopOpener) {
    // Keeps the whole argument list, because the test checks the opener program as well as the
    // address.
    std::vector<std::vector<std::string>> opened;
    platform::UrlOpener::SetLauncher([&](const std::vector<std::string>& argv) {
        opened.push_back(argv);
        return true;
    });
    Start();
    Tap(GameObject::Find("MoreGames"));
    // Has to be fatal, since the next line reads the first entry.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], (std::vector<std::string>{"xdg-open", "https://seaquarry.invalid"}));
}

}  // namespace
}  // namespace sq::test
