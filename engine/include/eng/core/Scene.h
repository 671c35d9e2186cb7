#pragma once
// Scenes, the build list, and loading: synchronous, asynchronous with progress, and additive.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "eng/core/Reflection.h"

namespace eng {

class GameObject;

class Scene {
 public:
  enum class Kind { Normal, Kept, Templates, Loading };

  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  int buildIndex() const { return buildIndex_; }
  // New for each load: a reload of the same name is a new identity.
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  Kind kind() const { return kind_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  int rootCount() const;

 private:
  friend class Engine;
  friend class GameObject;
  friend class SceneManager;
  std::string name_;
  std::string path_;
  int buildIndex_ = -1;
  int handle_ = 0;
  bool loaded_ = false;
  Kind kind_ = Kind::Normal;
  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
};

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
 public:
  // Rises to 0.9 while the objects are made, 1 when the scene is activated.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  std::function<void(AsyncOperation&)> completed;

 private:
  friend class Engine;
  friend class SceneManager;
  float progress_ = 0;
  bool done_ = false;
};

struct BuildEntry {
  std::string name;
  std::string path;  // relative to the data folder
};

class SceneManager {
 public:
  // Single loads take effect at the end of the frame they were asked in.
  static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene* scene);
  static Scene* GetSceneByName(const std::string& name);
  static Scene* GetSceneAt(int index);
  static int sceneCount();
  static int sceneCountInBuildSettings();
  static const std::vector<BuildEntry>& buildList();

  // Subscriptions; the returned id removes them.
  static int AddSceneLoaded(std::function<void(Scene&, LoadSceneMode)> f);
  static int AddSceneUnloaded(std::function<void(Scene&)> f);
  static int AddActiveSceneChanged(std::function<void(Scene*, Scene*)> f);
  // A load that ended without a scene; the loaded scenes stay.
  static int AddSceneLoadFailed(std::function<void(const std::string&)> f);
  static void Remove(int id);
};

}  // namespace eng
