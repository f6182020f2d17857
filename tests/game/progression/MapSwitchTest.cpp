// Map switching over the shipped map database: the start map, reloads behind the fade, the
// next map, the map screens, and loads whose name is empty, unknown or has nothing after it.
#include "engine/ui/Image.h"
#include "game/core/MapAssetManager.h"
#include "game/progression/ConditionData.h"
#include "game/progression/MapAssetDB.h"
#include "game/progression/MapProgressUI.h"
#include "tests/game/progression/ShippedMap.h"

namespace sq::test {
namespace {

using namespace MapManagerPackage;

// Works on a database made from local objects, with no scene or shipped content.
TEST(MapAssetDBQueries, NextMapFollowsTheListThenTheCycleStartAndFallsBackToTheFirst) {
    MapAsset a, b, c, cycle;
    a.SceneName = "A", b.SceneName = "B", c.SceneName = "C", cycle.SceneName = "Cycle";
    // Declared after the assets it points to, so it is destroyed before them.
    MapAssetDB db;
    db.MapAssets = {Ref<MapAsset>(&a), Ref<MapAsset>(&b), Ref<MapAsset>(&c)};
    db.StartAssetForNewCycle = &cycle;
    // Being last and being unknown are different cases: "C" goes on to the cycle start, while a
    // name not in the list, or an empty one, has index -1 and gets the first map.
    const struct {
        const char* current;
        const MapAsset* next;
        int index;
    } cases[] = {{"A", &b, 0}, {"B", &c, 1}, {"C", &cycle, 2}, {"Unknown", &a, -1}, {"", &a, -1}};
    for (const auto& k : cases) {
        EXPECT_EQ(db.GetNextMapAsset(k.current), k.next) << k.current;
        EXPECT_EQ(db.GetMapAssetIndex(k.current), k.index) << k.current;
        // The sign is tested before the cast, since -1 as a size_t would be a huge index.
        EXPECT_EQ(db.GetMapAsset(k.current), k.index < 0 ? nullptr : db.MapAssets[size_t(k.index)].Get());
    }
    db.StartAssetForNewCycle = nullptr;
    EXPECT_EQ(db.GetNextMapAsset("C"), nullptr) << "the last map with no cycle start";
    // With an empty list, the fallback to the first map has nothing to return either.
    db.MapAssets.clear();
    EXPECT_EQ(db.GetNextMapAsset("A"), nullptr) << "no maps at all";
}

class MapSwitch : public ShippedMap {
protected:
    static UIFade* Fade() { return Engine::FindObjectOfType<UIFade>(); }
    // A missing fade or image counts as not black. The image must be enabled as well as opaque,
    // since a disabled one covers nothing.
    static bool Black() {
        Image* image = Fade() ? Fade()->GetImage() : nullptr;
        return image && image->enabled() && image->color.a > 0.99f;
    }
    // Tests edit this database in place, so a change made through it still holds for the later
    // steps of the same test.
    static MapAssetDB* Db() { return Game::MapAssetManager::MapAssetDB(); }
    // Counts the controllers built from now on.
    int Reloads() const { return reloads_; }
    // What it counts is scene-loaded signals. Call it after the first map is up, or that load is
    // counted too.
    void CountReloads() {
        loaded_ = SceneManager::sceneLoaded().Connect([this](Scene*, LoadSceneMode) { ++reloads_; });
    }
    // Takes a path below the HUD. It hides the base fixture's Tap, which takes an object, hence
    // the qualified call at the end.
    void Tap(const char* hudPath) {
        Transform* t = GameObject::Find("HUD")->transform().Find(hudPath);
        ASSERT_NE(t, nullptr) << hudPath;
        ShippedMap::Tap(&t->gameObject());
    }
    // A path that is not found counts as hidden, and so does an active object under an inactive
    // parent.
    static bool Visible(const char* hudPath) {
        Transform* t = GameObject::Find("HUD")->transform().Find(hudPath);
        return t && t->gameObject().activeInHierarchy();
    }

private:
    int reloads_ = 0;
    ScopedConnection loaded_;
};

TEST_F(MapSwitch, AReloadFadesToBlackLoadsTheMapAgainAndFadesOutIntoPlay) {
    Start();
    EXPECT_FALSE(Fade()->GetImage()->enabled()) << "the first fade cleared";
    std::vector<std::string> order;
    // Connected once, before the reload, yet "clear" is expected after the new scene has loaded:
    // the fade object must outlive the map it covers.
    ScopedConnection in = Fade()->OnFadeIn.Connect([&] { order.push_back("black"); });
    ScopedConnection out = Fade()->OnFadeOut.Connect([&] { order.push_back("clear"); });
    ScopedConnection loaded = SceneManager::sceneLoaded().Connect(
        [&](Scene* s, LoadSceneMode) { order.push_back("loaded " + s->name()); });
    std::vector<MapProgressType> types;
    ScopedConnection progress = MapProgressManager::OnMapProgressTypeChanged().Connect(
        [&](MapProgressType t) { types.push_back(t); });
    CountReloads();

    MapSwitchManager::Reload();
    // Partway through the darkening: the alpha has passed 0.3, but the load has to wait for full
    // black.
    Frames(30);
    EXPECT_EQ(Reloads(), 0) << "the map stays while the screen darkens";
    EXPECT_GT(Fade()->GetImage()->color.a, 0.3f);
    ASSERT_TRUE(WaitForMap()) << Errors();
    EXPECT_EQ(Reloads(), 1);
    EXPECT_EQ(order, (std::vector<std::string>{"black", "loaded Map", "clear"}));
    EXPECT_EQ(types, (std::vector<MapProgressType>{MapProgressType::None, MapProgressType::StartMenu,
                                                   MapProgressType::Play}));
    EXPECT_FALSE(Fade()->GetImage()->enabled());
    EXPECT_EQ(Lines("Reload: Map", LogType::Log), 1u);
    EXPECT_EQ(Errors(), "");
}

TEST_F(MapSwitch, ASavedMapThatNoLongerExistsOpensTheDefaultMapAndIsNotKept) {
    // Takes the place of Start, because the bad name has to be in the state before the start scene
    // is chosen.
    ASSERT_TRUE(PlayerPrefs::Open(StorePath()));
    State().MapSwitchState.CurrentScene = "OldReef";  // a renamed map, or an edited save
    MapSwitchManager::Load();
    Game::InventoryManager::Load();
    MapSwitchManager::LoadStartScene();
    ASSERT_TRUE(WaitForMap()) << Errors();
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Map");
    EXPECT_EQ(State().MapSwitchState.CurrentScene, "Map");
    EXPECT_EQ(Lines("\"OldReef\" is not a loadable scene", LogType::Error), 1u) << Errors();
    EXPECT_NE(Saved().find(R"("CurrentScene":"Map")"), std::string::npos) << "the bad name is not stored";
}

TEST_F(MapSwitch, AnEmptyNameReloadsTheActiveMapAndNothingToLoadNeverDarkensTheScreen) {
    // The map opened directly, as a tester or a scene test does: no map name was ever asked for.
    ASSERT_TRUE(PlayerPrefs::Open(StorePath()));
    MapSwitchManager::Load();
    Game::InventoryManager::Load();
    SceneManager::LoadScene("Map");
    ASSERT_TRUE(WaitForMap());
    // The scene was loaded through SceneManager directly, so MapSwitchManager has no name yet. The
    // reload must fall back on the active scene, and afterwards that name is known.
    ASSERT_EQ(MapSwitchManager::MapSwitchName(), "");
    CountReloads();
    MapSwitchManager::Reload();
    ASSERT_TRUE(WaitForMap()) << Errors();
    EXPECT_EQ(Reloads(), 1) << "the active map came back";
    EXPECT_FALSE(Black());
    EXPECT_EQ(MapSwitchManager::MapSwitchName(), "Map");

    // No name anywhere and nothing loadable: an error, no fade, no load.
    Db()->DefaultSceneName = "Gone";
    // Only "Map" can be loaded now, so both the name asked for and the default "Gone" are refused.
    SceneManager::SetBuildScenes({"Map"});
    // The order matters: the second case leaves "Elsewhere" in the state, and the check after the
    // loop expects to find it there unchanged.
    const struct {
        const char* what;
        std::function<void()> load;
    } cases[] = {
        {"a name not in the scene list, with a default that is not either",
         [] { MapSwitchManager::StartLoadScene("Elsewhere", true); }},
        {"the saved map gone and the default too",
         [] {
             State().MapSwitchState.CurrentScene = "Elsewhere";
             MapSwitchManager::LoadStartScene();
         }},
    };
    for (const auto& c : cases) {
        const size_t errors = log_->Count(LogType::Error);
        c.load();
        // Gives a fade or load that should not have started time to show itself.
        Frames(90);
        EXPECT_EQ(Reloads(), 1) << c.what;
        EXPECT_FALSE(Black()) << c.what;
        EXPECT_FALSE(Fade()->IsFading()) << c.what;
        EXPECT_GT(log_->Count(LogType::Error), errors) << c.what;
    }
    EXPECT_EQ(State().MapSwitchState.CurrentScene, "Elsewhere") << "only a load stores a name";
}

TEST_F(MapSwitch, NoNextMapLogsAndLoadsNothing) {
    Start();
    CountReloads();
    const struct {
        const char* what;
        std::function<void()> arrange;
    } cases[] = {
        {"the last map without a cycle start", [] { Db()->StartAssetForNewCycle = nullptr; }},
        {"an empty map list", [] { Db()->MapAssets.clear(); }},
    };
    for (const auto& c : cases) {
        c.arrange();
        // Taken before the call because the log carries over between cases; each one must add
        // exactly one line.
        const size_t errors = Lines("no map follows \"Map\"", LogType::Error);
        MapSwitchManager::LoadNextMap();
        Frames(90);
        EXPECT_EQ(Reloads(), 0) << c.what;
        EXPECT_FALSE(Black()) << c.what;
        EXPECT_EQ(Lines("no map follows \"Map\"", LogType::Error), errors + 1) << c.what;
    }
}

TEST_F(MapSwitch, TheLoadingSceneStartsNoFadeOutAndAnyOtherSceneDoes) {
    Start();
    for (bool loadingScene : {true, false}) {
        // The same scene is loaded both times. Only the name the database gives to the loading
        // scene changes, so that name alone decides whether a fade starts.
        Db()->LoadingSceneName = loadingScene ? "Map" : "LoadingScene";
        MapSwitchManager::LoadScene("Map");
        // Looks early, while a fade-out would still be running.
        Frames(2);
        EXPECT_EQ(Fade()->IsFading(), !loadingScene) << (loadingScene ? "the loading scene" : "a map");
        ASSERT_TRUE(WaitForMap());
    }
}

// One long walk through the screens. The reload count is never reset, so it reads 1 after the
// restart, 2 after the win and 3 after the loss.
TEST_F(MapSwitch, TheRestartButtonAsksFirstAndTheMapScreensFollowTheProgress) {
    Start();
    CountReloads();
    EXPECT_TRUE(Visible("ReloadMap/View/Button"));
    EXPECT_FALSE(Visible("ReloadAreSure/View"));
    EXPECT_FALSE(Visible("LoseMap/View"));
    EXPECT_FALSE(Visible("WinMap/View"));

    Tap("ReloadMap/View/Button");
    ASSERT_TRUE(Visible("ReloadAreSure/View"));
    Tap("ReloadAreSure/View/No");
    EXPECT_FALSE(Visible("ReloadAreSure/View"));
    // Time enough for a reload to begin if "No" had started one.
    Frames(90);
    EXPECT_EQ(Reloads(), 0);
    Tap("ReloadMap/View/Button");
    Tap("ReloadAreSure/View/Yes");
    ASSERT_TRUE(WaitForMap());
    EXPECT_EQ(Reloads(), 1);

    // The shipped map has no conditions: trying to finish it wins; the win screen opens the
    // next map, which is this one again (the cycle starts over).
    MapProgressManager::TryFinishMap();
    EXPECT_EQ(MapProgressManager::CurrentMapProgressType(), MapProgressType::Win);
    EXPECT_TRUE(Visible("WinMap/View"));
    EXPECT_FALSE(Visible("ReloadMap/View/Button"));
    Tap("WinMap/View/Button");
    ASSERT_TRUE(WaitForMap());
    EXPECT_EQ(Reloads(), 2);
    EXPECT_EQ(MapProgressManager::CurrentMapProgressType(), MapProgressType::Play);
    EXPECT_FALSE(Visible("WinMap/View"));

    // A ready lose condition loses, once; the lose screen reloads.
    MapAsset* map = MapProgressManager::CurrentMapAsset();
    ASSERT_NE(map, nullptr);
    map->LoseConditions.push_back(nullptr);  // an empty slot never loses
    // The dummy condition is always ready, so this one entry is enough to lose. The same call won
    // earlier with no conditions, so a ready lose condition comes before the win.
    map->LoseConditions.push_back(std::make_unique<Conditions::DummyConditionData>());
    MapProgressManager::TryFinishMap();
    EXPECT_EQ(MapProgressManager::CurrentMapProgressType(), MapProgressType::Lose);
    // With the list empty again, this call would win on a map still in play; the result must stay
    // Lose because the map is already finished.
    map->LoseConditions.clear();
    MapProgressManager::TryFinishMap();
    EXPECT_EQ(MapProgressManager::CurrentMapProgressType(), MapProgressType::Lose) << "a finished map stays";
    EXPECT_TRUE(Visible("LoseMap/View"));
    Tap("LoseMap/View/Button");
    ASSERT_TRUE(WaitForMap());
    EXPECT_EQ(Reloads(), 3);
    EXPECT_EQ(Errors(), "");
}

}  // namespace
}  // namespace sq::test
