/*
 * Gives the popup and factory tests a shared fixture that turns a priority and a type name into a
 * parsed template and, through MakeWindow, into an initialised window. Time moves only when a test
 * calls Frames or Seconds, which tick the engine in steps of 1/60 second, so animations and
 * delayed destruction are repeatable.
 */
#pragma once
// A fresh engine per test with the log captured, and popup windows built from small
// templates: a root window with a "Panel" to pop in and a "Close" button.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UITypes.h"
#include "framework/ads/AdsManager.h"
#include "game/progression/RegisterProgressionTypes.h"
#include "game/upgrades/PopupWindow.h"
#include "game/upgrades/RegisterUpgradesTypes.h"

namespace Game::test {

struct UpgradesTest : ::testing::Test {
    std::shared_ptr<sq::CaptureLogSink> log = std::make_shared<sq::CaptureLogSink>();
    // Owns the parsed templates for the whole test. The raw pointers handed out stay valid when
    // the vector grows, because only the owning pointers move.
    std::vector<std::unique_ptr<sq::Template>> templates;

    void SetUp() override {
        sq::Engine::Reset();
        ZUV::ADS::AdsManager::ResetForTests();
        sq::RegisterUITypes();
        RegisterUpgradesTypes();
        RegisterProgressionTypes();
        sq::Debug::AddSink(log);
    }
    void TearDown() override {
        sq::Debug::RemoveSink(log);
        // The time scale is global, so it is put back to 1 for the tests that follow.
        sq::Time::SetTimeScale(1);
        sq::Engine::Reset();
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            sq::Engine::Tick(1.0f / 60.0f);
    }
    // Adding 0.5 rounds to the nearest frame: 0.25 seconds gives 15.5, cut to 15.
    static void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // A template of `type` (a popup window kind) with the given priority.
    sq::Template* WindowTemplate(int priority,
                                 const std::string& type = "Game.Scripts.Upgrades.PopupWindow") {
        // Both references are resolved inside the template: 1 is the Panel object and "close" is
        // the button component.
        const std::string text = R"({"name": "Window", "components": [{"$type": ")" + type +
                                 R"(", "_priority": )" + std::to_string(priority) +
                                 R"(, "_timeScaleWindow": 0.5, "_scaleUpObject": {"$ref": 1},
                                      "_closeBtn": {"$ref": "close"}}],
            "children": [{"name": "Panel", "id": 1},
                         {"name": "Close", "components": [{"$type": "sq.Button", "id": "close"}]}]})";
        templates.push_back(sq::Resources::ParseTemplate("Templates/Window", text));
        EXPECT_NE(templates.back(), nullptr) << "window template does not parse";
        return templates.back().get();
    }
    PopupWindow* MakeWindow(int priority) {
        sq::GameObject* go = sq::Resources::Instantiate(WindowTemplate(priority));
        PopupWindow* w = go ? go->GetComponent<PopupWindow>() : nullptr;
        EXPECT_NE(w, nullptr);
        if (w) w->Init();
        return w;
    }
    static bool Visible(PopupWindow* w) { return w->gameObject().activeSelf(); }
    // Joins only entries of type Error, one per line, so an empty result means none since the last
    // Clear.
    std::string Errors() const {
        std::string out;
        for (auto& e : log->Entries())
            if (e.type == sq::LogType::Error) out += e.message + "\n";
        return out;
    }
};

}  // namespace Game::test
