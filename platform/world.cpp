#include "platform/world.h"

#include <algorithm>

#include "platform/animator.h"
#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/text.h"

namespace {

uint32_t nextWorldSerial = 1;

template <class T>
void EraseDead(std::vector<T*>& list) {
    std::erase_if(list, [](T* each) { return each == nullptr || !each->Object().IsAlive(); });
}

// The lists a component may belong in, as bits of World::KindsOf.
enum ComponentKind : uint8_t {
    kColliderKind = 1,
    kCameraKind = 2,
    kCanvasKind = 4,
    kAnimatorKind = 8,
    kAudioSourceKind = 16,
    kBehaviourKind = 32,
    kSphereColliderKind = 64,
};

template <class T>
uint8_t KindIf(const Component& component, ComponentKind kind) {
    return dynamic_cast<const T*>(&component) != nullptr ? kind : 0;
}

}  // namespace

World* World::current = nullptr;

World::World(uint32_t newSeed) : serial(nextWorldSerial++), random(newSeed) {
    current = this;
    // Slot 0 is never used, so a default handle (index 0, generation 0) never resolves.
    slots.emplace_back();
}

World::~World() {
    // Free objects while the services their components talk to (audio) still exist.
    dying.clear();
    for (Slot& slot : slots) slot.object.reset();
    if (current == this) current = nullptr;
}

void World::MakeCurrent() {
    current = this;
}

GameObject& World::CreateObject(std::string newName, GameObject* newParent) {
    uint32_t index = 0;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    Slot& slot = slots[index];
    if (spareObjects.empty()) MakeSpareObjects();
    slot.object = std::move(spareObjects.back());
    spareObjects.pop_back();
    slot.object->name = std::move(newName);
    GameObject& made = *slot.object;
    made.slot = index;
    made.generation = slot.generation;
    made.parent = newParent;
    if (newParent != nullptr) {
        newParent->children.push_back(&made);
    } else {
        roots.push_back(&made);
    }
    ++liveObjects;
    return made;
}

void World::MakeSpareObjects() {
    // A new high of live objects: room for a quarter more at once, each with room for a template's
    // components, children and a name, so a count that creeps up to new highs asks the heap less and less
    // often.
    const int count = std::max(4, liveObjects / 4);
    spareObjects.reserve(spareObjects.size() + static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<GameObject> spare(new GameObject(*this, std::string()));
        spare->components.reserve(8);
        spare->children.reserve(8);
        spare->name.reserve(31);
        spareObjects.push_back(std::move(spare));
    }
}

GameObject* World::Instantiate(std::string_view newPath) {
    const size_t mix = newPath.empty()
                           ? 0
                           : newPath.size() * 31 + static_cast<unsigned char>(newPath.back()) * 7 +
                                 static_cast<unsigned char>(newPath[newPath.size() / 2]);
    TemplateHit& hit = templateHits[mix % templateHits.size()];
    if (hit.factory == nullptr || hit.path != newPath) {
        const TemplateFactory* factory = resources.FindTemplate(newPath);
        if (factory == nullptr) return nullptr;
        // Into the entry's own text: a path taking over a slot must not cost an allocation each time.
        hit.path.assign(newPath);
        hit.factory = factory;
    }
    return &Instantiate(*hit.factory);
}

GameObject& World::Instantiate(const TemplateFactory& newFactory) {
    // Awake steps wait until the whole tree exists, so each sees its siblings' components.
    ++buildingTemplate;
    GameObject& root = newFactory(*this);
    --buildingTemplate;
    if (buildingTemplate == 0) RunAwakes();
    return root;
}

void World::Destroy(GameObject& newObject) {
    if (!newObject.alive) return;
    DetachFromParent(newObject);
    newObject.parent = nullptr;
    MarkDestroyed(newObject);
}

void World::Destroy(const ObjectHandle& newObject) {
    if (GameObject* object = newObject.Get()) Destroy(*object);
}

void World::DetachFromParent(GameObject& newObject) {
    std::vector<GameObject*>& siblings = newObject.parent != nullptr ? newObject.parent->children : roots;
    // From the back: an object is most often moved right after it was made, as the last of its siblings.
    auto found = std::find(siblings.rbegin(), siblings.rend(), &newObject);
    if (found != siblings.rend()) siblings.erase(std::next(found).base());
}

void World::MarkDestroyed(GameObject& newObject) {
    newObject.HandBackBoxes();
    newObject.alive = false;
    if ((newObject.contactRole & kListensToSpheres) != 0) --sphereListeners;
    oldestDeadBehaviour = std::min(oldestDeadBehaviour, newObject.firstBehaviourOrder);
    Slot& slot = slots[newObject.slot];
    // A new generation empties every handle to the object at once; the memory lives until the frame ends.
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;
    dying.push_back(std::move(slot.object));
    freeSlots.push_back(newObject.slot);
    --liveObjects;
    for (GameObject* child : newObject.children) MarkDestroyed(*child);
}

GameObject* World::Find(std::string_view newNameOrPath) const {
    const bool anchored = !newNameOrPath.empty() && newNameOrPath.front() == '/';
    std::vector<std::string_view> parts;
    std::string_view rest = newNameOrPath;
    while (!rest.empty()) {
        const size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        if (!part.empty()) parts.push_back(part);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    if (parts.empty()) return nullptr;
    GameObject* result = nullptr;
    for (GameObject* root : roots) {
        root->Walk(false, [&](const GameObject& each) {
            if (each.name != parts.back()) return true;
            // The names before the last must be the object's nearest ancestors, in order.
            const GameObject* ancestor = each.parent;
            for (size_t k = parts.size() - 1; k-- > 0;) {
                if (ancestor == nullptr || ancestor->name != parts[k]) return true;
                ancestor = ancestor->parent;
            }
            if (anchored && ancestor != nullptr) return true;
            result = const_cast<GameObject*>(&each);
            return false;
        });
        if (result != nullptr) break;
    }
    return result;
}

uint8_t World::KindsOf(const Component& newComponent) {
    // A failed dynamic_cast walks the class tree comparing type names, and every shot adds dozens of
    // components; the answer depends only on the dynamic type, so it is worked out once per type.
    const std::type_info* type = &typeid(newComponent);
    // A small direct-mapped table in front of the map: a handful of types make up almost every addition.
    KindEntry& entry = kindEntries[(reinterpret_cast<uintptr_t>(type) >> 4) % kindEntries.size()];
    if (entry.type == type) return entry.kinds;
    auto found = componentKinds.find(type);
    if (found != componentKinds.end()) {
        entry = {type, found->second};
        return found->second;
    }
    const uint8_t kinds =
        KindIf<Collider>(newComponent, kColliderKind) | KindIf<Camera>(newComponent, kCameraKind) |
        KindIf<Canvas>(newComponent, kCanvasKind) | KindIf<Animator>(newComponent, kAnimatorKind) |
        KindIf<AudioSource>(newComponent, kAudioSourceKind) |
        KindIf<Behaviour>(newComponent, kBehaviourKind) |
        KindIf<SphereCollider>(newComponent, kSphereColliderKind);
    componentKinds.emplace(type, kinds);
    entry = {type, kinds};
    return kinds;
}

void World::OnComponentAdded(GameObject& newObject, Component& newComponent) {
    const uint8_t kinds = KindsOf(newComponent);
    if (kinds == 0) return;
    if (kinds & kColliderKind) {
        auto* collider = static_cast<Collider*>(&newComponent);
        collider->order = nextColliderOrder++;
        colliders.push_back(collider);
    }
    if (kinds & kSphereColliderKind) newObject.contactRole |= kCarriesSphere;
    if (kinds & kCameraKind) cameras.push_back(static_cast<Camera*>(&newComponent));
    if (kinds & kCanvasKind) canvases.push_back(static_cast<Canvas*>(&newComponent));
    if (kinds & kAnimatorKind) animators.push_back(static_cast<Animator*>(&newComponent));
    if (kinds & kAudioSourceKind) audioSources.push_back(static_cast<AudioSource*>(&newComponent));
    if (kinds & kCanvasKind) LayoutCanvases();
    if ((kinds & kBehaviourKind) == 0) return;
    auto* behaviour = static_cast<Behaviour*>(&newComponent);
    behaviour->creationOrder = nextBehaviourOrder++;
    newObject.firstBehaviourOrder = std::min(newObject.firstBehaviourOrder, behaviour->creationOrder);
    // Added to an object already destroyed: it goes at the frame's end with it.
    if (!newObject.IsAlive()) oldestDeadBehaviour = std::min(oldestDeadBehaviour, behaviour->creationOrder);
    behaviours.push_back(behaviour);
    pendingStart.push_back(behaviour);
    pendingAwake.push_back(behaviour);
    if (buildingTemplate == 0 && newObject.ActiveInHierarchy()) RunAwakes();
}

void World::OnActivated(GameObject& newObject) {
    (void)newObject;
    if (buildingTemplate == 0) RunAwakes();
}

void World::RunAwakes() {
    // Index loop: an Awake may create objects, which append to the list while it is walked.
    bool any = false;
    for (size_t i = 0; i < pendingAwake.size(); ++i) {
        Behaviour* each = pendingAwake[i];
        if (each == nullptr) continue;
        if (!each->Object().IsAlive()) {
            pendingAwake[i] = nullptr;
            continue;
        }
        if (!each->Object().ActiveInHierarchy()) continue;
        pendingAwake[i] = nullptr;
        any = true;
        each->awoken = true;
        each->Awake();
    }
    if (any) std::erase(pendingAwake, nullptr);
}

void World::RunPendingStarts() {
    RunAwakes();
    RunStartPhase();
}

void World::RunStartPhase() {
    bool any = false;
    for (size_t i = 0; i < pendingStart.size(); ++i) {
        Behaviour* each = pendingStart[i];
        if (each == nullptr) continue;
        if (!each->Object().IsAlive()) {
            pendingStart[i] = nullptr;
            any = true;
            continue;
        }
        if (!each->awoken || !each->IsActiveAndEnabled()) continue;
        pendingStart[i] = nullptr;
        any = true;
        each->started = true;
        each->Start();
    }
    if (any) std::erase(pendingStart, nullptr);
}

void World::RunUpdatePhase() {
    // Behaviours created while this runs are appended past `count` and wait for their Start next frame.
    const size_t count = behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* each = behaviours[i];
        if (!each->started || !each->enabled) continue;
        const GameObject& object = each->Object();
        if (!object.IsAlive() || !object.ActiveInHierarchy()) continue;
        each->Update();
    }
}

void World::RequestEndOfFrame(Behaviour& newBehaviour) {
    if (!inFrame) {
        newBehaviour.EndOfFrame();
        return;
    }
    if (newBehaviour.endOfFrameRequested) return;
    newBehaviour.endOfFrameRequested = true;
    pendingEndOfFrame.push_back(&newBehaviour);
}

void World::RunEndOfFramePhase() {
    // Index loop: a step may ask for more. A behaviour destroyed since it asked still gets its step (its
    // memory lasts until FreeDestroyed), so what it meant to show is shown as if it had been shown at once.
    for (size_t i = 0; i < pendingEndOfFrame.size(); ++i) {
        Behaviour* each = pendingEndOfFrame[i];
        each->endOfFrameRequested = false;
        each->EndOfFrame();
    }
    pendingEndOfFrame.clear();
}

void World::AdvanceAnimators() {
    for (Animator* each : animators) {
        if (each->enabled && each->Object().ActiveInHierarchy()) each->Advance(deltaTime);
    }
}

void World::FreeDestroyed() {
    if (dying.empty()) return;
    // The list is in creation order: only what follows the oldest destroyed behaviour is looked at (the
    // short-lived, labels and shots, are the newest).
    if (oldestDeadBehaviour != UINT64_MAX) {
        const auto first = std::lower_bound(
            behaviours.begin(), behaviours.end(), oldestDeadBehaviour,
            [](const Behaviour* each, unsigned long long order) { return each->creationOrder < order; });
        behaviours.erase(std::remove_if(first, behaviours.end(),
                                        [](const Behaviour* each) { return !each->Object().IsAlive(); }),
                         behaviours.end());
    }
    oldestDeadBehaviour = UINT64_MAX;
    EraseDead(pendingAwake);
    EraseDead(pendingStart);
    EraseDead(pendingEndOfFrame);
    EraseDead(colliders);
    EraseDead(cameras);
    EraseDead(canvases);
    EraseDead(animators);
    EraseDead(audioSources);
    // In the order they were destroyed, as freeing them would; their components go back to the pool.
    for (std::unique_ptr<GameObject>& each : dying) {
        each->Recycle();
        spareObjects.push_back(std::move(each));
    }
    dying.clear();
}

void World::Frame(float newDt) {
    MakeCurrent();
    inFrame = true;
    ++frameCount;
    unscaledDeltaTime = newDt;
    deltaTime = newDt * timeScale;
    time += static_cast<double>(deltaTime);
    LayoutCanvases();
    input.BeginFrame(screenHeight);
    RouteTouches();
    RunAwakes();
    RunStartPhase();
    RunUpdatePhase();
    RunRoutinePhase();
    physics.StepContacts(*this);
    RunEndOfFramePhase();
    AdvanceAnimators();
    audio.Step(*this, newDt);
    FreeDestroyed();
    inFrame = false;
}

void World::SetScreenSize(float newWidth, float newHeight) {
    screenWidth = newWidth;
    screenHeight = newHeight;
    LayoutCanvases();
}

Camera* World::MainCamera() const {
    for (Camera* each : cameras) {
        if (each->enabled && each->Object().IsAlive() && each->Object().ActiveInHierarchy()) return each;
    }
    return nullptr;
}

void World::SetSafeInsets(const SafeInsets& newInsets) {
    safeInsets = newInsets;
    LayoutCanvases();
}

void World::LayoutCanvases() {
    // The bands come from the roots that cover the screen's edges (the player interface).
    float top = 0.0f, bottom = 0.0f;
    for (const Canvas* each : canvases) {
        if (!each->Object().IsAlive()) continue;
        top = std::max(top, each->topBand);
        bottom = std::max(bottom, each->bottomBand);
    }
    canvasLayout = CanvasLayout::For(screenWidth, screenHeight, safeInsets, top, bottom);
    for (Canvas* each : canvases) {
        if (each->Object().IsAlive()) each->Apply(canvasLayout);
    }
    if (Camera* camera = MainCamera()) camera->FitView(canvasLayout.sceneRect);
}

std::vector<Canvas*> World::CanvasesInDrawOrder() const {
    std::vector<Canvas*> ordered;
    for (Canvas* each : canvases) {
        if (each->Object().IsAlive()) ordered.push_back(each);
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return ordered;
}

namespace {

// The last object of newObject's walk (itself, then its active descendants in hierarchy order) that newTakes
// accepts, found from the end: children last to first, each before its parent.
template <class F>
const GameObject* LastInWalk(const GameObject& newObject, F&& newTakes) {
    if (!newObject.ActiveSelf()) return nullptr;
    const std::vector<GameObject*>& children = newObject.Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (const GameObject* found = LastInWalk(**child, newTakes)) return found;
    }
    return newTakes(newObject) ? &newObject : nullptr;
}

}  // namespace

GameObject* World::WidgetAt(Vec2 newScreenPoint) const {
    // The last widget drawn under the point is the one on top: looked for from the last drawn, so a touch
    // on a button tests only what is drawn over it.
    const auto takes = [&](const GameObject& each) {
        const auto* rect = each.GetComponent<RectTransform>();
        if (rect == nullptr) return false;
        const auto* image = each.GetComponent<Image>();
        const auto* text = each.GetComponent<Text>();
        const bool takesTouches =
            (image != nullptr && image->raycastTarget) || (text != nullptr && text->raycastTarget);
        return takesTouches && rect->ScreenRect().Contains(newScreenPoint);
    };
    const std::vector<Canvas*> ordered = CanvasesInDrawOrder();
    for (auto canvas = ordered.rbegin(); canvas != ordered.rend(); ++canvas) {
        if (const GameObject* found = LastInWalk((*canvas)->Object(), takes))
            return const_cast<GameObject*>(found);
    }
    return nullptr;
}

Button* World::ButtonAt(Vec2 newScreenPoint) const {
    for (GameObject* each = WidgetAt(newScreenPoint); each != nullptr; each = each->Parent()) {
        if (auto* button = each->GetComponent<Button>()) return button;
    }
    return nullptr;
}

Button* World::RoutedButtonAt(Vec2 newScreenPoint) {
    if (!routed.known || !(routed.point == newScreenPoint))
        routed = {newScreenPoint, ButtonAt(newScreenPoint), true};
    return routed.button;
}

void World::RouteTouches() {
    routed.known = false;
    for (const Touch& touch : input.Touches()) {
        if (touch.phase == TouchPhase::Began) {
            Button* button = RoutedButtonAt(touch.position);
            std::erase_if(presses, [&](const Press& each) { return each.fingerId == touch.fingerId; });
            if (button != nullptr) presses.push_back({touch.fingerId, button->Object().GetHandle()});
            if (button != nullptr && button->interactable && button->pressSound) button->pressSound->Play();
        } else if (touch.phase == TouchPhase::Ended) {
            auto found = std::find_if(presses.begin(), presses.end(),
                                      [&](const Press& each) { return each.fingerId == touch.fingerId; });
            if (found == presses.end()) continue;
            GameObject* pressed = found->button.Get();
            presses.erase(found);
            if (pressed == nullptr) continue;
            Button* under = RoutedButtonAt(touch.position);
            // A click needs the touch to end over the same button it began on. What it runs may change
            // what lies under any point.
            if (under != nullptr && &under->Object() == pressed) {
                routed.known = false;
                under->Click();
            }
        }
    }
    MarkPressedButtons();
    routed.known = false;
}

void World::MarkPressedButtons() {
    for (const Handle<Button>& each : pressedButtons) {
        if (each) each->pressed = false;
    }
    pressedButtons.clear();
    for (const Press& press : presses) {
        const GameObject* held = press.button.Get();
        if (held == nullptr) continue;
        auto touch = std::find_if(input.Touches().begin(), input.Touches().end(), [&](const Touch& each) {
            return each.fingerId == press.fingerId && each.phase != TouchPhase::Ended;
        });
        if (touch == input.Touches().end()) continue;
        // Sliding off the button lifts it (the click would not count there either).
        Button* under = RoutedButtonAt(touch->position);
        if (under == nullptr || &under->Object() != held || !under->interactable) continue;
        under->pressed = true;
        pressedButtons.emplace_back(under);
    }
}
