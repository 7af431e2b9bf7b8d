#pragma once

#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

namespace Gorsefield {

// Keeps deactivated copies of one template and hands them out first in, first out, so pieces
// that come and go during a flight are reused instead of made and destroyed. Grows by one
// copy (with a warning) for each request that finds it empty; never shrinks or destroys.
// Entry is a game object or a component on the template's root.
template <class Entry>
class ObjectPool : public Engine::Component {
public:
    // Scene content.
    void SetTemplate(Entry* pooledObjectTemplate) { _pooledObjectTemplate = pooledObjectTemplate; }
    void SetNumberToPool(int count) { _numberToPool = count; }

    // Called once by the owner before the first request.
    void Init() {
        Engine::Runtime& runtime = GetGameObject().GetRuntime();
        _poolParent = &runtime.CreateObject("ObstaclePool", &GetTransform());
        PrepareParent(*_poolParent);
        for (int i = 0; i < _numberToPool; ++i)
            CreatePooledObject();
    }

    Entry* GetPooledObject() {
        if (_pool.empty()) {
            Engine::Log::Warning("** NO POOLED OBJECTS OF TYPE: " + GetGameObject().Name() + " **");
            CreatePooledObject();
        }
        Entry* entry = _pool.front();
        _pool.pop_front();
        if (entry) ObjectOf(*entry).SetActive(true);
        return entry;
    }

    void ReturnPooledObject(Entry* entry) {
        if (!entry) return;
        _pool.push_back(entry);
        Engine::GameObject& o = ObjectOf(*entry);
        o.GetTransform().SetParent(&_poolParent->GetTransform(), true);
        o.GetTransform().SetLocalPosition({0, 0, 0});
        o.SetActive(false);
    }

    std::size_t IdleCount() const { return _pool.size(); }

protected:
    virtual void PrepareParent(Engine::GameObject&) {}
    virtual void PrepareCopy(Engine::GameObject&) {}

private:
    static Engine::GameObject& ObjectOf(Entry& e) {
        if constexpr (std::is_same_v<Entry, Engine::GameObject>) {
            return e;
        } else {
            return e.GetGameObject();
        }
    }

    void CreatePooledObject() {
        Entry* original = _pooledObjectTemplate.Get();
        if (!original) {
            Engine::Log::Error("OBJECT POOL - " + GetGameObject().Name() + " has no template");
            _pool.push_back(nullptr);
            return;
        }
        Engine::GameObject& copy = GetGameObject().GetRuntime().Instantiate(ObjectOf(*original));
        copy.GetTransform().SetParent(&_poolParent->GetTransform(), true);
        copy.GetTransform().SetLocalPosition({0, 0, 0});
        PrepareCopy(copy);
        copy.SetActive(false);
        if constexpr (std::is_same_v<Entry, Engine::GameObject>) {
            _pool.push_back(&copy);
        } else {
            _pool.push_back(copy.GetComponent<Entry>());
        }
    }

    Engine::WeakRef<Entry> _pooledObjectTemplate;
    int _numberToPool = 0;
    std::deque<Entry*> _pool;
    Engine::GameObject* _poolParent = nullptr;
};

}  // namespace Gorsefield
