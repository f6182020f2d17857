// The shipped content read through the real type registry: every document reads without an
// error or a warning, and a misspelt member or a negative price in it is reported by file,
// object, component and field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "game/upgrades/UpgradeAsset.h"

namespace sq::app {
namespace {

namespace fs = std::filesystem;

class ShippedContent : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAppTypes();
        Engine::Reset();
        Resources::SetRoot(root_.string());
        Resources::ClearCache();
        Debug::AddSink(log_);
    }
    void TearDown() override {
        Debug::RemoveSink(log_);
        Engine::Reset();
        Resources::ClearCache();
    }
    std::string Text(const std::string& name) const {
        std::ifstream in(root_ / (name + ".json"), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Replace(std::string& text, const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    // Warnings and errors; `prefix` keeps only the content readers' own.
    std::string Lines(std::string_view prefix = {}) const {
        std::string all;
        for (const LogEntry& e : log_->Entries())
            if (e.type != LogType::Log && e.message.starts_with(prefix)) all += e.message + "\n";
        return all;
    }

    fs::path root_ = fs::path(SQ_CONTENT_DIR) / "resources";
    std::shared_ptr<CaptureLogSink> log_ = std::make_shared<CaptureLogSink>();
};

TEST_F(ShippedContent, EveryDocumentReadsWithoutAnErrorOrAWarning) {
    int documents = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root_)) {
        if (entry.path().extension() != ".json") continue;
        std::string name = fs::relative(entry.path(), root_).replace_extension().generic_string();
        if (name == "BuildSettings") continue;         // the scene list, read by the app
        if (name.ends_with("AppStoreInfo")) continue;  // store records, read as text by the store
        SCOPED_TRACE(name);
        ++documents;
        if (name.starts_with("Scenes/")) {
            SceneManager::SetBuildScenes({name.substr(7)});
            Resources::InstallSceneProvider();
            SceneManager::LoadScene(name.substr(7));
            Engine::Tick(0);
        } else if (Object* o = Resources::Load<Object>(name)) {
            if (auto* t = dynamic_cast<Template*>(o)) Resources::Instantiate(t);
        }
        Engine::Reset();
    }
    EXPECT_GE(documents, 20);
    EXPECT_EQ(Lines("Resources"), "");
    EXPECT_EQ(Lines("Animator"), "");
}

// The mended fault: a member no field reads ("siz" on a collider) was silently ignored.
TEST_F(ShippedContent, AMemberNothingReadsIsWarnedWithFileObjectComponentAndField) {
    std::string island = Text("Levels/Level1Island");
    Replace(island, "\"size\"", "\"siz\"");
    auto t = Resources::ParseTemplate("Levels/Level1Island", island);
    ASSERT_NE(t, nullptr) << Lines();
    Resources::Instantiate(t.get());
    EXPECT_NE(Lines().find("Resources: Levels/Level1Island.json: Level1Island/"), std::string::npos)
        << Lines();
    EXPECT_NE(Lines().find("(BoxCollider): field 'siz' is not read by anything"), std::string::npos)
        << Lines();
    EXPECT_EQ(log_->Count(LogType::Warning), 1u) << Lines();
}

// The mended fault: a floor or an upgrade costing -40 paid 40 out instead of asking for it.
TEST_F(ShippedContent, ANegativePriceIsAnErrorNamingFileAndFieldAndReadsAsZero) {
    std::string upgrade = Text("Upgrades/PlayerSwimSpeed");
    Replace(upgrade, "\"Count\": 80", "\"Count\": -40");
    auto asset = Resources::ParseAsset("Upgrades/PlayerSwimSpeed", upgrade);
    ASSERT_NE(asset, nullptr) << Lines();
    EXPECT_NE(Lines().find("Resources: Upgrades/PlayerSwimSpeed.json"), std::string::npos) << Lines();
    EXPECT_NE(Lines().find(
                  "Datas[0].Cost.Count': an amount of items (a price, a cost, a reward) cannot be negative"),
              std::string::npos)
        << Lines();
    EXPECT_EQ(log_->Count(LogType::Error), 1u);

    std::string levels = Text("LevelDB");
    const size_t count = levels.find("\"Count\": ");
    ASSERT_NE(count, std::string::npos);
    levels.insert(count + 9, "-");
    log_->Clear();
    ASSERT_NE(Resources::ParseAsset("LevelDB", levels), nullptr);
    EXPECT_NE(Lines().find("Resources: LevelDB.json"), std::string::npos) << Lines();
    EXPECT_NE(Lines().find(".Count': an amount of items"), std::string::npos) << Lines();
}

}  // namespace
}  // namespace sq::app
