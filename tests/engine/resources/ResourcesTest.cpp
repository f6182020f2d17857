/*
 * Covers finding, caching, type checking and error reporting of resources, with documents from the
 * test data folder, a temporary folder and inline text. Tests compare raw pointers to show that a
 * name, a reference in another document and a folder listing lead to the same cached object.
 * Failures are expected to give null plus an error line that names the file, and a bad field is
 * expected to spoil that field alone. The fixture clears the cache around each test, so pointers
 * must not be carried from one test to another.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "tests/engine/resources/ResourceTestTypes.h"

namespace sq::test {
namespace {

namespace fs = std::filesystem;

using ResourcesTest = ResourcesFixture;

TEST_F(ResourcesTest, LoadKeepsOneObjectPerName) {
    TestItem* gem = Resources::Load<TestItem>("Items/Gem");
    ASSERT_NE(gem, nullptr) << Errors();
    EXPECT_EQ(gem->Id, "Gem");
    EXPECT_EQ(gem->name(), "Gem");
    EXPECT_EQ(Resources::Load<TestItem>("Items/Gem"), gem);
    // Asking through the base class must find the same object, so the requested type must not lead
    // to a second copy.
    EXPECT_EQ(Resources::Load<ScriptableObject>("Items/Gem"), gem);
    ASSERT_NE(Resources::NameOf(gem), nullptr);
    EXPECT_EQ(*Resources::NameOf(gem), "Items/Gem");
    EXPECT_TRUE(Resources::Exists("Items/Gem"));
    EXPECT_FALSE(Resources::Exists("Items/Nothing"));
}

TEST_F(ResourcesTest, ReadsTheFileOnceUntilTheAssetIsGone) {
    // The process id keeps test processes that run side by side out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("sq-resources-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto write = [&](double price) {
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before any load. Opening it also truncates the earlier content.
        std::ofstream(dir / "Item.json") << R"({"$type": "TestItem", "price": )" << price << "}";
    };
    write(1);
    Resources::SetRoot(dir.string());
    TestItem* first = Resources::Load<TestItem>("Item");
    ASSERT_NE(first, nullptr) << Errors();
    write(2);
    // The file says 2 by now, so a price of 1 proves the value came from memory.
    EXPECT_EQ(Resources::Load<TestItem>("Item")->price, 1) << "cached: the file is not read again";

    // The Ref is expected to read as null once its target is destroyed, while the raw pointer
    // first must not be used after that.
    Ref<TestItem> old(first);
    Engine::DestroyImmediate(first);
    EXPECT_EQ(old, nullptr);
    TestItem* again = Resources::Load<TestItem>("Item");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->price, 2) << "a destroyed asset is read again";

    write(3);
    // Here the asset was not destroyed first; clearing the cache alone must be enough to make the
    // next load read the price of 3.
    Resources::ClearCache();
    EXPECT_EQ(Resources::Load<TestItem>("Item")->price, 3);
    // Put back before the folder is deleted, so the root does not point at a missing directory.
    Resources::SetRoot(SQ_TEST_DATA_DIR);
    fs::remove_all(dir);
}

TEST_F(ResourcesTest, AssetFieldsNestedValuesAndReferencesAcrossDocuments) {
    auto* s = Resources::Load<TestSettings>("Settings/Game");
    ASSERT_NE(s, nullptr) << Errors();
    EXPECT_FLOAT_EQ(s->speed, 4.5f);
    EXPECT_EQ(s->stats, (Stats{3, 0.5f}));
    // Pointer equality shows that the reference resolved to the cached object and not to a copy of
    // it.
    EXPECT_EQ(s->item.Get(), Resources::Load<TestItem>("Items/Gem"));
    EXPECT_EQ(s->prefab.Get(), Resources::Load<Template>("Templates/Crate"));
    auto* c = dynamic_cast<CountCondition*>(s->condition.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->needed, 2);
    EXPECT_EQ(s->enableCalls, 1);

    // Coin and Pearl name each other.
    auto* coin = Resources::Load<TestItem>("Items/Coin");
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(coin->upgrade.Get(), nullptr);
    EXPECT_EQ(coin->upgrade->Id, "Pearl");
    // Loading Coin needs Pearl, which needs Coin again. The loop must close on the object already
    // being loaded, neither recursing without end nor making a second Coin.
    EXPECT_EQ(coin->upgrade->upgrade.Get(), coin);
    EXPECT_EQ(log_->Count(LogType::Error), 0u) << Errors();
}

TEST_F(ResourcesTest, LoadAllTakesTheTypeFromTheFolderAndItsSubfolders) {
    auto items = Resources::LoadAll<TestItem>("Items");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->Id, "Coin");
    EXPECT_EQ(items[1]->Id, "Gem");
    EXPECT_EQ(items[2]->Id, "Pearl");
    EXPECT_EQ(items[0], Resources::Load<TestItem>("Items/Coin")) << "shares the cache";
    // Same folder, wider type: the fourth asset is not a TestItem, and the narrower listing above
    // passed over it. Items/Display is a template and turns up just in the template listing. The
    // final error count shows that such mismatches are silent here, unlike in Load.
    EXPECT_EQ(Resources::LoadAll<ScriptableObject>("Items").size(), 4u);
    auto templates = Resources::LoadAll<Template>("Items");
    ASSERT_EQ(templates.size(), 1u);
    EXPECT_EQ(templates[0]->resourceName(), "Items/Display");
    EXPECT_TRUE(Resources::LoadAll<TestItem>("NoSuchFolder").empty());
    EXPECT_EQ(log_->Count(LogType::Error), 0u) << Errors();
}

TEST_F(ResourcesTest, BrokenOrMissingDocumentsGiveNoneAndNameTheFile) {
    struct Case {
        const char* name;
        const char* expected;
    };
    // Every row asks for a TestItem. The rows cover a missing file, unparsable text, an unknown
    // type, a document that is not an object, a name that is refused as such, and documents that
    // are sound but of another kind.
    const Case cases[] = {
        {"Items/Missing", "Resources: Items/Missing.json: no such resource"},
        {"Broken/BadJson", "Resources: Broken/BadJson.json: not valid JSON"},
        {"Broken/UnknownType",
         "Resources: Broken/UnknownType.json: unknown $type 'Tests.Resources.NoSuchAsset'"},
        {"Broken/List", "Resources: Broken/List.json: a resource document is a JSON object, found an array"},
        {"../data/Items/Gem", "is not a resource name"},
        {"Templates/Crate", "Resources: Templates/Crate.json: is a template, not a Tests.Resources.TestItem"},
        {"Settings/Game",
         "Resources: Settings/Game.json: is Tests.Resources.TestSettings, not a Tests.Resources.TestItem"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_->Clear();
        EXPECT_EQ(Resources::Load<TestItem>(c.name), nullptr);
        EXPECT_TRUE(log_->Contains(c.expected, LogType::Error)) << Errors();
    }
    // The same mismatch the other way round, a data asset requested as a template. BuildSettings
    // below is neither of the two.
    EXPECT_EQ(Resources::Load<Template>("Items/Gem"), nullptr);
    EXPECT_TRUE(log_->Contains("is Tests.Resources.TestItem, not a template", LogType::Error)) << Errors();
    EXPECT_EQ(Resources::Load<Template>("BuildSettings"), nullptr);
    EXPECT_TRUE(log_->Contains("Resources: BuildSettings.json: is neither a data asset", LogType::Error))
        << Errors();
}

TEST_F(ResourcesTest, BadFieldsAreReportedAndTheRestOfTheAssetLoads) {
    // The document has two bad fields, and the asset must still load with its price of 3. Id keeps
    // its empty default, and upgrade stays null.
    auto* item = Resources::Load<TestItem>("Broken/WrongField");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Id, "");
    EXPECT_EQ(item->price, 3);
    EXPECT_EQ(item->upgrade, nullptr);
    EXPECT_TRUE(log_->Contains("Resources: Broken/WrongField.json: WrongField: field 'Id': expected a string",
                               LogType::Error))
        << Errors();
    // One bad reference gives two lines: this one from the failed load, and the next from the
    // field that asked for it.
    EXPECT_TRUE(log_->Contains("Resources: Items/Missing.json: no such resource", LogType::Error))
        << Errors();
    EXPECT_TRUE(log_->Contains("field 'upgrade': $asset 'Items/Missing' could not be loaded", LogType::Error))
        << Errors();
}

TEST_F(ResourcesTest, DocumentsFromText) {
    // The returned pointer owns the asset, and item below is valid only as long as it lives. The
    // name given appears in messages with .json added.
    auto asset =
        Resources::ParseAsset("Inline", R"({"$type": "TestItem", "Id": "a" /* comments are allowed */})");
    auto* item = dynamic_cast<TestItem*>(asset.get());
    ASSERT_NE(item, nullptr) << Errors();
    EXPECT_EQ(item->Id, "a");
    EXPECT_EQ(Resources::NameOf(item), nullptr) << "outside the cache";
    EXPECT_EQ(Resources::ParseTemplate("Inline", R"({"$type": "TestItem"})"), nullptr);
    EXPECT_TRUE(log_->Contains("Resources: Inline.json: is a data asset, not a template", LogType::Error))
        << Errors();
    // The text stops where the value of $type should begin, so it fails as JSON before any type is
    // looked up.
    EXPECT_EQ(Resources::ParseAsset("Cut", R"({"$type": )"), nullptr);
    EXPECT_TRUE(log_->Contains("Resources: Cut.json: not valid JSON", LogType::Error)) << Errors();
}

}  // namespace
}  // namespace sq::test
