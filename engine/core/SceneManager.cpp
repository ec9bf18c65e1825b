/*
 * Scene changes are queued when asked for and carried out later, in applyPending. Plain loads wait
 * in pending_ as build-list indexes, asynchronous ones in async_ as handles shared with the
 * caller; both end in loadNow. That builds the new scene first and replaces the old one only when
 * the build succeeds. Whether a scene is active decides what a failed build means: a logged line,
 * or a quit.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

const SceneEntry* SceneManager::entry(int index) const {
    for (const auto& e : entries_)
        if (e.index == index) return &e;
    return nullptr;
}

const SceneEntry* SceneManager::entry(std::string_view name) const {
    for (const auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

void SceneManager::load(int index) {
    if (!entry(index)) {
        std::string line = "Scene " + std::to_string(index) + " is not in the build list";
        if (active_ >= 0) {
            engine_.log().line(line);  // the current scene stays
            return;
        }
        cannotLaunch(std::move(line));
        return;
    }
    pending_.push_back(index);
}

void SceneManager::load(std::string_view name) {
    const SceneEntry* e = entry(name);
    if (!e) {
        engine_.log().line("Scene \"" + std::string(name) + "\" is not in the build list");
        return;
    }
    pending_.push_back(e->index);
}

std::shared_ptr<AsyncLoad> SceneManager::loadAsync(std::string_view name) {
    const SceneEntry* e = entry(name);
    if (!e) {
        engine_.log().line("Scene \"" + std::string(name) + "\" is not in the build list");
        return nullptr;
    }
    auto load = std::make_shared<AsyncLoad>();
    load->index_ = e->index;
    async_.push_back(load);
    return load;
}

std::string SceneManager::activeName() const {
    const SceneEntry* e = entry(active_);
    return e ? e->name : std::string();
}

void SceneManager::applyPending(double unscaledDelta) {
    // Emptying the queue first means a load asked for while a scene builds waits for the next
    // call.
    if (!pending_.empty())
        for (int index : std::exchange(pending_, {})) loadNow(index);
    if (async_.empty()) return;

    // Loads prepare towards 0.9, then switch the scene once activation is allowed.
    const auto loads = async_;
    // The walk goes over a copy, as a scene built by loadNow may call loadAsync, which appends to
    // async_.
    for (const auto& a : loads) {
        // A frame of 0.1 s adds 0.9 * 0.1 / 0.5 = 0.18. The cap is the same 0.9f the next test
        // uses, so a held load rests exactly where it can still pass.
        if (a->progress_ < 0.9f)
            a->progress_ = std::min(0.9f, a->progress_ + static_cast<float>(0.9 * unscaledDelta /
                                                                            kAsyncPrepareSeconds));
        if (a->progress_ >= 0.9f && a->allow_) {
            loadNow(a->index_);
            a->progress_ = 1.0f;
            a->done_ = true;
        }
    }
    std::erase_if(async_, [](const auto& a) { return a->done_; });
}

void SceneManager::loadNow(int index) {
    const SceneEntry* e = entry(index);
    if (!e) return;
    engine_.beginBuild();
    if (auto error = e->build(engine_)) {
        engine_.abandonBuild();
        if (active_ >= 0) {
            engine_.log().line(*error);  // the current scene stays
            return;
        }
        cannotLaunch(std::move(*error));
        return;
    }
    engine_.replaceScene(engine_.generation_);
    // Set before endBuild, so whatever that runs already reads the new scene's index.
    active_ = index;
    engine_.endBuild();
}

// No scene to stay in: the game cannot start, and whoever runs it ends with this line.
void SceneManager::cannotLaunch(std::string line) {
    launchError_ = std::move(line);
    engine_.app().quit();
}

}  // namespace engine
