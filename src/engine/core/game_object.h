#pragma once
// A scene object: name, tag, layer, active flag, a transform and components.
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace engine {

class World;

class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t);
    bool compareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const {
        if (activeCache_ < 0) activeCache_ = computeActiveInHierarchy() ? 1 : 0;
        return activeCache_ == 1;
    }
    void SetActive(bool on);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return world_; }
    Ref<GameObject> ref() { return Ref<GameObject>(this); }
    // Destroy() was called; the object goes at the end of the frame.
    bool destroying() const { return destroying_; }

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    // The first component that is a T. Answers are remembered until the components change:
    // game code asks for the same few types every frame.
    template <class T>
    T* getComponent() const {
        const std::type_info* key = &typeid(T);
        for (const auto& [type, found] : lookups_) {
            if (type == key) return static_cast<T*>(found);
        }
        T* answer = nullptr;
        for (const auto& c : components_) {
            if (auto p = dynamic_cast<T*>(c.get())) {
                answer = p;
                break;
            }
        }
        lookups_.emplace_back(key, answer);
        return answer;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto p = dynamic_cast<T*>(c.get())) out.push_back(p);
        }
        return out;
    }
    // This object first, then its subtree depth first (inactive objects included).
    template <class T>
    T* getComponentInChildren() const {
        if (auto p = getComponent<T>()) return p;
        for (Transform* c : transform_.children()) {
            if (auto p = c->gameObject().getComponentInChildren<T>()) return p;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren() const {
        std::vector<T*> out = getComponents<T>();
        for (Transform* c : transform_.children()) {
            auto sub = c->gameObject().getComponentsInChildren<T>();
            out.insert(out.end(), sub.begin(), sub.end());
        }
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls every handler of `message` on this object's components. False when nobody answers.
    bool sendMessage(const std::string& message, const MessageArg& arg = {});

private:
    friend class World;
    friend class Transform;
    void attach(std::unique_ptr<Component> c);
    void propagateActive(bool wasActive);
    bool computeActiveInHierarchy() const;
    // The parent changed: the cached activity of this subtree no longer holds.
    void hierarchyChanged();

    World& world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    // activeInHierarchy() as last worked out, -1 when unknown. Known only when the parent's is
    // known, so a subtree whose root is unknown is unknown throughout.
    mutable std::int8_t activeCache_ = -1;
    bool destroying_ = false;
    bool keepAcrossLoads_ = false;
    std::int64_t serial_ = 0;  // creation order
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    // Remembered getComponent answers (nullptr included), cleared whenever components_ changes.
    // Stored as Component*: the static_cast back to T is exact because T derives from Component.
    mutable std::vector<std::pair<const std::type_info*, Component*>> lookups_;
};

}  // namespace engine
