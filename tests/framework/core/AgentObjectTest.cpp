/*
 * Checks that AgentObject keeps a single instance per type, made on demand, and that
 * ServiceContainer keeps the object and canvas those agents live under. CheckAgent creates or
 * finds an agent while Instance only looks, and the tests destroy agents, canvas and container in
 * turn to see each one come back. Deferred destruction needs a frame before its result can be
 * checked; DestroyImmediate does not.
 */
#include "framework/core/AgentObject.h"

#include "FrameworkTest.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/ServiceContainer.h"

using namespace ZUV;
using Strings = std::vector<std::string>;

namespace {
class TestAgent : public AgentObject<TestAgent> {
    SQ_COMPONENT(TestAgent, "Tests.TestAgent")
public:
    // The counters are static so they can still be read after the agent is destroyed. They also
    // outlive a test, so SetUp sets them to zero.
    static inline int awakened = 0, destroyed = 0;
    void AgentAwake() override { ++awakened; }
    void AgentOnDestroy() override { ++destroyed; }
};
class TemplateAgent : public AgentObject<TemplateAgent> {
    SQ_COMPONENT(TemplateAgent, "Tests.TemplateAgent")
};
}  // namespace

struct AgentObjectTest : ZUV::test::FrameworkTest {
    void SetUp() override {
        FrameworkTest::SetUp();
        TestAgent::awakened = TestAgent::destroyed = 0;
        TemplateAgent::StaticType();
    }
};

TEST_F(AgentObjectTest, OneAgentPerTypeMadeOnDemandAndAgainAfterDestruction) {
    EXPECT_EQ(TestAgent::Instance(), nullptr);
    TestAgent* agent = TestAgent::CheckAgent();
    ASSERT_NE(agent, nullptr);
    // Without a template the agent is a component on the container itself, not on an object of its
    // own.
    EXPECT_EQ(&agent->gameObject(), ServiceContainer::gameObject());
    EXPECT_EQ(TestAgent::CheckAgent(), agent);

    // A newcomer elsewhere destroys itself.
    sq::GameObject::Create("elsewhere")->AddComponent<TestAgent>();
    // The newcomer goes away only with the frame, so the count is taken after it. The counters
    // then show that a rejected duplicate runs neither AgentAwake nor AgentOnDestroy.
    Frames(1);
    EXPECT_EQ(sq::Engine::CountComponentsOfExactType<TestAgent>(), 1);
    EXPECT_EQ(TestAgent::Instance(), agent);
    EXPECT_EQ(TestAgent::awakened, 1);
    EXPECT_EQ(TestAgent::destroyed, 0);

    sq::Engine::DestroyImmediate(agent);
    EXPECT_EQ(TestAgent::Instance(), nullptr);
    EXPECT_EQ(TestAgent::destroyed, 1);
    // Destruction clears the instance at once, so this call makes a second agent and the awake
    // count goes from 1 to 2.
    EXPECT_NE(TestAgent::CheckAgent(), nullptr);
    EXPECT_EQ(TestAgent::awakened, 2);
}

TEST_F(AgentObjectTest, AgentFromTemplate) {
    const std::string missing = "Tests.TemplateAgent: Prefab not found to path Agents/Missing";
    EXPECT_FALSE(TemplateAgent::CheckAgent("Agents/Missing"));
    EXPECT_FALSE(TemplateAgent::CheckUIAgent("Agents/Missing", false));
    // Two identical lines: the plain and the UI variant each warn, and a failed load is not
    // remembered as already reported.
    EXPECT_EQ(Lines(sq::LogType::Warning), (Strings{missing, missing}));
    EXPECT_TRUE(Lines(sq::LogType::Error).empty());

    EXPECT_TRUE(TemplateAgent::CheckAgent("Agents/TemplateAgent"));
    ASSERT_NE(TemplateAgent::Instance(), nullptr);
    // An agent from a template is an object of its own below the container, unlike one made
    // without a template.
    EXPECT_EQ(TemplateAgent::Instance()->transform().parent(), &ServiceContainer::gameObject()->transform());

    // With an agent, nothing is loaded: even a wrong path answers true without a warning.
    log->Clear();
    EXPECT_TRUE(TemplateAgent::CheckAgent("Agents/Missing"));
    EXPECT_TRUE(log->Entries().empty());
}

TEST_F(AgentObjectTest, ContainerAndCanvasPersistAndComeBack) {
    sq::GameObject* container = ServiceContainer::gameObject();
    EXPECT_EQ(container->name(), "ServiceContainer");
    EXPECT_EQ(container->scene(), sq::SceneManager::PersistentScene());

    sq::RectTransform* canvas = ServiceContainer::canvas();
    sq::GameObject& go = canvas->gameObject();
    EXPECT_EQ(go.name(), "ServiceCanvas");
    EXPECT_EQ(go.transform().parent(), &container->transform());
    auto* c = go.GetComponent<sq::Canvas>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->renderMode, sq::RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(c->sortingOrder, 32766);
    auto* scaler = go.GetComponent<sq::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->uiScaleMode, sq::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->screenMatchMode, sq::CanvasScaler::ScreenMatchMode::Expand);
    EXPECT_NE(go.GetComponent<sq::GraphicRaycaster>(), nullptr);
    EXPECT_NE(sq::EventSystem::current(), nullptr);
    EXPECT_EQ(ServiceContainer::canvas(), canvas);

    sq::Engine::DestroyImmediate(&go);
    sq::RectTransform* again = ServiceContainer::canvas();
    ASSERT_NE(again, nullptr);
    // The parent is compared, not the old canvas pointer, which dangles by now and whose address
    // could be reused by the new object.
    EXPECT_EQ(again->transform().parent(), &container->transform());
    EXPECT_EQ(sq::Engine::FindObjectsOfType<sq::EventSystem>().size(), 1u);  // the scene's one serves

    // The canvas is a child and goes with the container. Only the name is compared afterwards,
    // again because the old pointer is no longer valid.
    sq::Engine::DestroyImmediate(container);
    EXPECT_NE(ServiceContainer::gameObject(), nullptr);
    EXPECT_EQ(ServiceContainer::gameObject()->name(), "ServiceContainer");
}

TEST_F(AgentObjectTest, TheContainerCannotBeDestroyedThroughAgents) {
    sq::GameObject* container = ServiceContainer::gameObject();
    TestAgent::Destroy(container);
    // The frame gives a deferred destruction time to happen, so the container is still there
    // because the request was refused, not because it was pending.
    Frames(1);
    EXPECT_EQ(Lines(sq::LogType::Error), Strings{"It is impossible to destroy a service container!"});
    EXPECT_EQ(ServiceContainer::gameObject(), container);

    TestAgent* agent = TestAgent::CheckAgent();
    // This agent sits on the container. Destroying it must remove the component alone and leave
    // the object that hosts it.
    TestAgent::Destroy(agent);
    Frames(1);
    EXPECT_EQ(TestAgent::Instance(), nullptr);
    EXPECT_EQ(ServiceContainer::gameObject(), container);
}

TEST_F(AgentObjectTest, UICopiesGoUnderTheCanvasKeepingTheirAnchoredPosition) {
    auto* original = sq::Resources::Load<sq::Template>("Agents/Banner");
    ASSERT_NE(original, nullptr);
    // The copy meant to be last is made first, so the order below holds only if the flag moves the
    // second copy to the front; plain appending would give the reverse.
    sq::GameObject* last = ServiceContainer::InstantiateUI(original, false);
    sq::GameObject* first = ServiceContainer::InstantiateUI(original, true);
    sq::Transform& canvas = ServiceContainer::canvas()->transform();
    ASSERT_EQ(canvas.childCount(), 2);
    EXPECT_EQ(&canvas.GetChild(0)->gameObject(), first);
    EXPECT_EQ(&canvas.GetChild(1)->gameObject(), last);
    // The values come from the template. Attaching a copy so that it kept its world position
    // instead would recompute them for the new parent.
    sq::Vector2 p = first->GetComponent<sq::RectTransform>()->anchoredPosition();
    EXPECT_FLOAT_EQ(p.x, 12);
    EXPECT_FLOAT_EQ(p.y, -30);
}
