/*
 * Keeps each scene object's place in the tree and works out world placement from the local values
 * it stores. Reads of world position, rotation and scale go up through the parents on each call,
 * so moving a parent moves its descendants with no update pass. Setters of world values go the
 * other way: they convert through the current parent and store the local result. Roots have no
 * parent and are ordered in the World's root list, which the sibling methods use just like a
 * children list.
 */
#include "platform/game_object.h"

#include <algorithm>

#include "platform/world.h"

namespace {

// Zero stands in for the inverse of a zero scale, so a flattened axis maps back to 0 instead of
// spreading infinities or NaN through the transform.
float SafeInverse(float value) {
    return value == 0.0f ? 0.0f : 1.0f / value;
}

Vec3 InverseScale(const Vec3& scale) {
    return {SafeInverse(scale.x), SafeInverse(scale.y), SafeInverse(scale.z)};
}

}  // namespace

GameObject::GameObject(World& newWorld, std::string newName) : world(&newWorld), name(std::move(newName)) {}

GameObject::~GameObject() = default;

// Components go first, while the name, parent and children are still in place for their
// destructors. clear() keeps the vectors' capacity, and world stays, as the object is reused
// within the same World.
void GameObject::Recycle() {
    components.clear();
    children.clear();
    name.clear();
    layer = 0;
    parent = nullptr;
    localPosition = Vec3();
    localRotation = Quat();
    localScale = Vec3::One();
    activeSelf = true;
    alive = true;
    contactRole = 0;
    parkedBoxes = 0;
    slot = 0;
    generation = 0;
    firstBehaviourOrder = UINT64_MAX;
}

void GameObject::SetActive(bool newActive) {
    if (activeSelf == newActive) return;
    activeSelf = newActive;
    HandBackBoxes();
    // Only the object's own flag is tested here, so the World is also told when an ancestor is
    // still inactive.
    if (newActive && alive) world->OnActivated(*this);
}

void GameObject::UnparkBoxes() {
    world->GetPhysics().Unpark(*this);
}

void GameObject::Destroy() {
    world->Destroy(*this);
}

void GameObject::SetParent(GameObject* newParent, bool newKeepWorld) {
    if (newParent == this) return;
    // A destroyed object must stay out of the tree (it would be found again and dangle once freed), and a
    // live one must not hang under a destroyed parent that is freed at the end of the frame.
    if (!alive || (newParent != nullptr && !newParent->alive)) return;
    // Refuse to make an object a child of its own descendant: the tree would become a loop.
    for (const GameObject* each = newParent; each != nullptr; each = each->parent) {
        if (each == this) return;
    }
    // The world values must be read before the parent changes, since they are derived through it.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = LossyScale();
    HandBackBoxes();
    world->DetachFromParent(*this);
    parent = newParent;
    if (newParent != nullptr) {
        newParent->children.push_back(this);
    } else {
        world->roots.push_back(this);
    }
    if (newKeepWorld) {
        SetPosition(position);
        SetRotation(rotation);
        // Dividing by the new parent's world scale keeps the product the same: world scale 6 under
        // a parent of scale 2 gives local scale 3.
        localScale = newParent != nullptr ? Vec3::Scale(scale, InverseScale(newParent->LossyScale())) : scale;
    }
}

int GameObject::SiblingIndex() const {
    const std::vector<GameObject*>& siblings = parent != nullptr ? parent->children : world->roots;
    auto found = std::find(siblings.begin(), siblings.end(), this);
    return static_cast<int>(found - siblings.begin());
}

void GameObject::SetSiblingIndex(int newIndex) {
    std::vector<GameObject*>& siblings = parent != nullptr ? parent->children : world->roots;
    auto found = std::find(siblings.begin(), siblings.end(), this);
    if (found == siblings.end()) return;
    siblings.erase(found);
    // The size is taken after the erase, so the largest valid index is the end of the shortened
    // list: among 4 siblings, index 9 becomes 3, the last place.
    const int clamped = std::clamp(newIndex, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
}

void GameObject::SetAsLastSibling() {
    const std::vector<GameObject*>& siblings = parent != nullptr ? parent->children : world->roots;
    // One past the last index is passed on purpose; SetSiblingIndex clamps it once this object is
    // out of the list.
    SetSiblingIndex(static_cast<int>(siblings.size()));
}

GameObject* GameObject::Find(std::string_view newPath) const {
    const GameObject* current = this;
    while (!newPath.empty()) {
        const size_t slash = newPath.find('/');
        const std::string_view part = newPath.substr(0, slash);
        newPath = slash == std::string_view::npos ? std::string_view() : newPath.substr(slash + 1);
        // Empty parts are skipped, so "A//B" finds the same object as "A/B", and an empty path
        // gives this object itself.
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (const GameObject* child : current->children) {
            if (child->name == part) {
                next = child;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
    if (parent == nullptr) return name;
    return parent->Path() + "/" + name;
}

Vec3 GameObject::Position() const {
    return parent != nullptr ? parent->TransformPoint(localPosition) : localPosition;
}

void GameObject::SetPosition(const Vec3& newPosition) {
    localPosition = parent != nullptr ? parent->InverseTransformPoint(newPosition) : newPosition;
    HandBackBoxes();
}

Quat GameObject::Rotation() const {
    return parent != nullptr ? parent->Rotation() * localRotation : localRotation;
}

void GameObject::SetRotation(const Quat& newRotation) {
    // Taking off the parent's rotation on the left leaves the local part, as Rotation() multiplies
    // the parent's on that side. Normalizing stops rounding errors from building up.
    localRotation =
        parent != nullptr ? (parent->Rotation().Inverse() * newRotation).Normalized() : newRotation;
}

Vec3 GameObject::LossyScale() const {
    return parent != nullptr ? Vec3::Scale(parent->LossyScale(), localScale) : localScale;
}

void GameObject::LookAlong(const Vec3& newDirection, const Vec3& newUp) {
    // A zero direction has no rotation to look along: keep the current one.
    if (newDirection.Normalized() == Vec3::Zero()) return;
    SetRotation(Quat::LookRotation(newDirection, newUp));
}

void GameObject::Rotate(const Vec3& newDegrees) {
    // Multiplying on the right applies the turn in the object's own axes; on the left it would
    // turn about the parent's.
    localRotation = (localRotation * Quat::Euler(newDegrees)).Normalized();
}

Vec3 GameObject::TransformPoint(const Vec3& newLocal) const {
    Vec3 point = newLocal;
    TransformPoints({&point, 1});
    return point;
}

void GameObject::TransformPoints(std::span<Vec3> newPoints) const {
    for (const GameObject* each = this; each != nullptr; each = each->parent) {
        // Scale, then rotation, then position, one level at a time: with no rotation, scale 2 and
        // position 10, a local x of 1 becomes 12 in the parent's space.
        for (Vec3& point : newPoints)
            point = each->localPosition + each->localRotation * Vec3::Scale(each->localScale, point);
    }
}

// Recursion reaches the root first, then each level undoes TransformPoints in reverse order:
// position, rotation, scale. With position 10 and scale 2, 12 comes back as 1.
Vec3 GameObject::InverseTransformPoint(const Vec3& newWorld) const {
    const Vec3 inParent = parent != nullptr ? parent->InverseTransformPoint(newWorld) : newWorld;
    return Vec3::Scale(InverseScale(localScale), localRotation.Inverse() * (inParent - localPosition));
}

void GameObject::Attach(std::unique_ptr<Component> newComponent, uint8_t newContactRole) {
    Component& component = *newComponent;
    HandBackBoxes();  // the role may change
    // Compared before and after the new role is merged, so an object counts once in
    // sphereListeners however many such behaviours it carries.
    const bool listened = (contactRole & kListensToSpheres) != 0;
    contactRole |= newContactRole;
    if (alive && !listened && (contactRole & kListensToSpheres) != 0) ++world->sphereListeners;
    // The owner is set and the component stored before the World hears of it. The reference stays
    // valid through the move, as only the unique_ptr moves, not the component.
    component.owner = this;
    components.push_back(std::move(newComponent));
    world->OnComponentAdded(*this, component);
}
