#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/component_pool.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/material.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/sdk.h"

class Animator;
class Button;
class Canvas;

/// Owns every scene object and runs frames. One World is current per process (the last one made, or the one
/// made current); handles, Time, Log and the static helpers resolve through it.
///
/// World::Frame(dt) runs, in this order:
/// 1. Time: frame time = dt × time scale; time since start grows by it; the frame counter by one.
/// 2. Input: queued touch events become this frame's touches; touches that end complete button clicks.
/// 3. Start-up: pending Start steps of active, enabled behaviours, in creation order; objects created by a
///    Start get theirs in the same phase (repeated until none is pending).
/// 4. Update of every active, enabled, started behaviour in creation order. Behaviours created during this
///    phase get no Update in this frame: their Start and first Update come in the next frame.
/// 5. Routines that are due, in the order they were started.
/// 6. Trigger contacts that began (after the moves of this frame), then the EndOfFrame steps asked for.
/// 7. Animators and audio advance; destroyed objects are freed.
/// A destroyed object is absent at once (handles empty, not found, not stepped), freed at step 7.
class World {
public:
    explicit World(uint32_t newSeed = 1);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    /// The current World (nullptr when none lives).
    static World* Current() { return current; }
    void MakeCurrent();
    uint32_t Serial() const { return serial; }

    // --- objects
    /// A new active object at the origin, a root or the last child of newParent.
    GameObject& CreateObject(std::string newName, GameObject* newParent = nullptr);
    /// Builds the template at a resource path and runs the new tree's Awake steps; nullptr (and a log line)
    /// when the path is unknown.
    GameObject* Instantiate(std::string_view newPath);
    /// The same for a factory at hand.
    GameObject& Instantiate(const TemplateFactory& newFactory);
    /// Destroys an object and its descendants: absent at once, freed at the end of the frame.
    void Destroy(GameObject& newObject);
    void Destroy(const ObjectHandle& newObject);
    /// An active object by name ("Axis") or by path of names ("Audios/Money": an object named Money whose
    /// parent is named Audios; a leading "/" anchors at a root); first in hierarchy order. nullptr if none.
    GameObject* Find(std::string_view newNameOrPath) const;
    const std::vector<GameObject*>& Roots() const { return roots; }
    /// Live objects (not destroyed).
    int ObjectCount() const { return liveObjects; }
    /// Live objects with a behaviour that answers contacts of sphere carriers only (money pickups): none
    /// means a search for them can stop before it starts.
    int SphereListenerCount() const { return sphereListeners; }
    /// The object of a handle's slot and generation, or nullptr.
    GameObject* Resolve(uint32_t newIndex, uint32_t newGeneration) const {
        // Inline: every handle dereference comes here, many times a frame.
        if (newIndex == 0 || newIndex >= slots.size()) return nullptr;
        const Slot& slot = slots[newIndex];
        if (slot.generation != newGeneration || !slot.object) return nullptr;
        return slot.object.get();
    }

    // --- frames and time
    /// Runs one frame of newDt seconds (unscaled).
    void Frame(float newDt);
    /// Runs pending Awake and Start steps now (as the start of a frame would), e.g. right after building a
    /// scene before the first frame.
    void RunPendingStarts();
    float DeltaTime() const { return deltaTime; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime; }
    /// Scaled time since start in seconds.
    float Time() const { return static_cast<float>(time); }
    double PreciseTime() const { return time; }
    float TimeScale() const { return timeScale; }
    void SetTimeScale(float newScale) { timeScale = newScale; }
    long long FrameCount() const { return frameCount; }
    /// True while World::Frame runs.
    bool InFrame() const { return inFrame; }

    // --- screen, input, camera, interface
    void SetScreenSize(float newWidth, float newHeight);
    /// The screen edges the device keeps for itself (pixels); the interface and the camera stay inside.
    void SetSafeInsets(const SafeInsets& newInsets);
    const SafeInsets& GetSafeInsets() const { return safeInsets; }
    /// The layout of the interface roots for the current screen (as the last LayoutCanvases made it).
    const CanvasLayout& GetCanvasLayout() const { return canvasLayout; }
    float ScreenWidth() const { return screenWidth; }
    float ScreenHeight() const { return screenHeight; }
    Input& GetInput() { return input; }
    const Input& GetInput() const { return input; }
    /// The first enabled Camera on an active object, in creation order; nullptr when none.
    Camera* MainCamera() const;
    /// The topmost widget object that takes touches at a screen point (bottom-left origin), or nullptr.
    GameObject* WidgetAt(Vec2 newScreenPoint) const;
    /// The button a touch at that point would press (on the topmost touch-taking widget or its nearest
    /// ancestor), or nullptr.
    Button* ButtonAt(Vec2 newScreenPoint) const;
    /// Places every Canvas root for the current screen size and frames the main camera's fit in the part of
    /// the screen the interface leaves free (the World does it each frame).
    void LayoutCanvases();
    /// Interface roots in drawing order (sortOrder, then creation order); later ones draw on top. Includes
    /// inactive ones: check ActiveInHierarchy.
    std::vector<Canvas*> CanvasesInDrawOrder() const;
    /// Every collider and audio source of live objects, in creation order (active or not).
    const std::vector<Collider*>& Colliders() const { return colliders; }
    const std::vector<AudioSource*>& AudioSources() const { return audioSources; }

    // --- services
    Physics& GetPhysics() { return physics; }
    Audio& GetAudio() { return audio; }
    Random& GetRandom() { return random; }
    Resources& GetResources() { return resources; }
    const Resources& GetResources() const { return resources; }
    SocialSdk& Social() { return social; }

    /// The scene's sky material (nullptr: clear to the main camera's background colour).
    std::shared_ptr<Material> Skybox() const { return skybox; }
    void SetSkybox(std::shared_ptr<Material> newSkybox) { skybox = std::move(newSkybox); }

    /// Where Log lines go (nullptr: standard error).
    void SetLogSink(Log::Sink newSink) { logSink = std::move(newSink); }
    const Log::Sink& LogSink() const { return logSink; }

    /// Asks for newBehaviour's EndOfFrame step once, after this frame's trigger contacts: a display that many
    /// hits change in one frame is then made once. Outside a frame the step runs at once. A behaviour
    /// destroyed after asking still gets the step in this frame.
    void RequestEndOfFrame(Behaviour& newBehaviour);

    // --- routines (see RoutineBuilder)
    RoutineBuilder StartRoutine(Behaviour& newOwner);
    void StopRoutine(int newId);
    /// Routines alive (waiting or ready).
    int RoutineCount() const;

    // --- used by GameObject and Behaviour
    ComponentPool& GetComponentPool() { return componentPool; }
    void OnComponentAdded(GameObject& newObject, Component& newComponent);
    void OnActivated(GameObject& newObject);
    void AddRoutineWait(int newSlot, float newSeconds);
    void AddRoutineAction(int newSlot, RoutineAction newAction);
    int RoutineId(int newSlot) const;

private:
    friend class GameObject;
    struct Slot {
        std::unique_ptr<GameObject> object;
        uint32_t generation = 1;
    };
    struct RoutineStep {
        float wait = 0.0f;
        RoutineAction action;
    };
    struct Routine {
        int id = 0;
        ObjectHandle owner;
        std::vector<RoutineStep> steps;
        size_t next = 0;
        double resumeAt = 0.0;
        long long scheduledFrame = 0;
        bool waiting = false;
        bool live = false;
    };

    void RunAwakes();
    void RouteTouches();
    void MarkPressedButtons();
    // ButtonAt for the touch routing of one frame: the point asked last is answered again until a click runs
    // game code (a touch that begins is asked for twice in its frame).
    Button* RoutedButtonAt(Vec2 newScreenPoint);
    void AdvanceAnimators();
    void RunStartPhase();
    void RunUpdatePhase();
    void RunRoutinePhase();
    void RunEndOfFramePhase();
    void AdvanceRoutine(size_t newIndex);
    void FreeDestroyed();
    void DetachFromParent(GameObject& newObject);
    void MarkDestroyed(GameObject& newObject);
    uint8_t KindsOf(const Component& newComponent);
    // Adds fresh objects to spareObjects (it is empty and one is wanted).
    void MakeSpareObjects();
    GameObject* FindInTree(GameObject& newRoot, const std::vector<std::string_view>& newParts) const;

    // The one allowed process-wide pointer besides the game's statics: the World that handles resolve
    // through.
    static World* current;

    uint32_t serial;
    // First of the members that own objects, so it outlives every component.
    ComponentPool componentPool;
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    std::vector<GameObject*> roots;
    std::vector<std::unique_ptr<GameObject>> dying;
    // Freed objects, emptied but keeping their lists' and name's memory, for CreateObject to reuse.
    std::vector<std::unique_ptr<GameObject>> spareObjects;
    int liveObjects = 0;
    int sphereListeners = 0;

    std::vector<Behaviour*> behaviours;  // creation order; destroyed ones until the frame's end
    // The creation order of the oldest behaviour destroyed this frame: the frame's end compacts from there.
    unsigned long long oldestDeadBehaviour = UINT64_MAX;
    std::vector<Behaviour*> pendingAwake;
    std::vector<Behaviour*> pendingStart;
    std::vector<Behaviour*> pendingEndOfFrame;
    std::vector<Collider*> colliders;
    std::vector<Camera*> cameras;
    std::vector<Canvas*> canvases;
    std::vector<Animator*> animators;
    std::vector<AudioSource*> audioSources;
    // The lists above a component type belongs in, found once per type (see KindsOf).
    std::unordered_map<const std::type_info*, uint8_t> componentKinds;
    // The last answer of KindsOf per slot of the type's address; a type meeting another's slot takes it over.
    struct KindEntry {
        const std::type_info* type = nullptr;
        uint8_t kinds = 0;
    };
    std::array<KindEntry, 64> kindEntries{};
    struct Press {
        int fingerId;
        ObjectHandle button;
    };
    std::vector<Press> presses;
    struct RoutedAnswer {
        Vec2 point;
        Button* button = nullptr;
        bool known = false;
    };
    RoutedAnswer routed;
    std::vector<Handle<Button>> pressedButtons;
    unsigned long long nextBehaviourOrder = 1;
    uint64_t nextColliderOrder = 0;  // a collider's place in `colliders`, kept as the list is compacted
    int buildingTemplate = 0;
    // Templates found by path lately, a small table indexed by the path's length and ends: guns, effects and
    // labels instantiate the same few paths many times a frame. Templates are never removed, so a found
    // factory stays valid.
    struct TemplateHit {
        std::string path;
        const TemplateFactory* factory = nullptr;
    };
    std::array<TemplateHit, 16> templateHits{};

    std::vector<Routine> routines;
    // Step lists of finished routines, emptied, for new routines to reuse.
    std::vector<std::vector<RoutineStep>> spareSteps;
    int nextRoutineId = 1;

    double time = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    long long frameCount = 0;
    bool inFrame = false;

    float screenWidth = 1080.0f;
    float screenHeight = 1920.0f;
    SafeInsets safeInsets;
    CanvasLayout canvasLayout;
    Input input;
    Physics physics;
    Audio audio;
    Random random;
    Resources resources;
    SocialSdk social;
    std::shared_ptr<Material> skybox;
    Log::Sink logSink;
};
