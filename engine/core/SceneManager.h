#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

// One scene of the build list. `build` creates the scene's objects (the engine holds their hooks
// back until the whole scene exists) and returns an error line when the scene cannot be made,
// in which case it must have created nothing.
struct SceneEntry {
    int index = 0;
    std::string name;
    std::function<std::optional<std::string>(Engine&)> build;
    std::string file{};  // as the build list names it
};

// An asynchronous load by name: progress in [0, 1], stopping at 0.9 while activation is held.
class AsyncLoad {
  public:
    float progress() const { return progress_; }
    bool done() const { return done_; }
    void setAllowActivation(bool allow) { allow_ = allow; }

  private:
    friend class SceneManager;
    int index_ = 0;
    float progress_ = 0;
    bool allow_ = true;
    bool done_ = false;
};

// What a component that loads a scene by name behind a panel of its own (a progress bar) offers,
// so that a lower layer can start it without naming its type.
class LoadingPanel {
  public:
    virtual void loadWithPanel(const std::string& sceneName) = 0;

  protected:
    ~LoadingPanel() = default;
};

class SceneManager {
  public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}

    void setBuildList(std::vector<SceneEntry> entries) { entries_ = std::move(entries); }
    const std::vector<SceneEntry>& buildList() const { return entries_; }

    // Deferred to the start of the next frame; each replaces the scene.
    void load(int index);
    void load(std::string_view name);
    // Null when no scene has that name. The load prepares over a few frames of unscaled time.
    std::shared_ptr<AsyncLoad> loadAsync(std::string_view name);

    int activeBuildIndex() const { return active_; }
    // The line of the first scene that could not be made, or loaded by an index the build list
    // lacks, while no scene was active: that load requests the quit, as there is nothing to
    // play, and is not logged (the run ends with it).
    const std::optional<std::string>& launchError() const { return launchError_; }
    std::string activeName() const;

    // Seconds of unscaled time an asynchronous load takes to reach 0.9.
    static constexpr double kAsyncPrepareSeconds = 0.5;

  private:
    friend class Engine;
    void applyPending(double unscaledDelta);
    void loadNow(int index);
    void cannotLaunch(std::string line);
    const SceneEntry* entry(int index) const;
    const SceneEntry* entry(std::string_view name) const;

    Engine& engine_;
    std::vector<SceneEntry> entries_;
    std::vector<int> pending_;
    std::vector<std::shared_ptr<AsyncLoad>> async_;
    int active_ = -1;
    std::optional<std::string> launchError_;
};

}  // namespace engine
