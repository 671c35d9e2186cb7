/*
 * Shows a loading screen while another scene loads in the background. LoadScene copies the
 * pictures out of their atlas, starts the repeating spinner step and launches the LoadRoutine
 * coroutine. The coroutine writes progress, the repeated call writes angle, and OnGUI only reads
 * both to draw. The loading flag ties them together: it refuses a second load, and OnGUI draws
 * nothing while it is false.
 */
#include "Core/AsyncSceneLoader.h"

#include <cmath>

#include "eng/core/Log.h"
#include "eng/core/Scene.h"
#include "eng/render/Screen.h"
#include "eng/ui/GUI.h"
#include "eng/core/Fields.h"
#include "eng/render/AssetFields.h"

// On an 800 x 600 screen at progress 0.5 the track is 640 wide at (80, 480), the bar covers 320 of
// it, and the spinner is an 80-pixel square at (360, 300) with its pivot at (400, 340).
AsyncSceneLoader::Layout AsyncSceneLoader::LayoutFor(int width, int height, float progress) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  Layout l;
  l.back = eng::Rect(0.1f * w, 0.8f * h, 0.8f * w, 0.05f * h);
  l.bar = eng::Rect(0.1f * w, 0.8f * h, progress * 0.8f * w, 0.05f * h);
  const float side = static_cast<float>(width / 10);
  l.spinner = eng::Rect(static_cast<float>(width / 2 - width / 20), 0.5f * h, side, side);
  l.pivot = eng::Vector2(l.spinner.x + side * 0.5f, l.spinner.y + side * 0.5f);
  return l;
}

std::shared_ptr<eng::Texture2D> AsyncSceneLoader::CopyOut(const std::shared_ptr<eng::Sprite>& sprite) {
  if (!sprite || !sprite->texture) return nullptr;
  const eng::Rect& r = sprite->rect;
  // Sprite rectangles are floats, so they are rounded to whole pixels; a width or height that
  // rounds to 0, such as 0.4, gives no texture.
  int x = static_cast<int>(std::lround(r.x)), y = static_cast<int>(std::lround(r.y));
  int w = static_cast<int>(std::lround(r.width)), h = static_cast<int>(std::lround(r.height));
  if (w <= 0 || h <= 0) return nullptr;
  auto copy = std::make_shared<eng::Texture2D>(w, h);
  copy->name = sprite->name;
  copy->SetPixels32(0, 0, w, h, sprite->texture->GetPixels32(x, y, w, h));
  copy->Apply();
  return copy;
}

void AsyncSceneLoader::LoadScene(std::string scene) {
  // A second tap while loading would load the scene twice and turn the spinner twice as fast.
  if (loading) {
    eng::Log::Warning("AsyncSceneLoader: already loading, " + scene + " is not loaded again");
    return;
  }
  loading = true;
  spinner = CopyOut(Spinner);
  back = CopyOut(Back);
  bar = CopyOut(Bar);
  // LoadRoutine waits the same StartDelay, so the spinner begins to turn about when the load
  // begins.
  InvokeRepeating("Inscreace", StartDelay, SpinnerPeriod);
  StartRoutine(LoadRoutine(std::move(scene)));
}

void AsyncSceneLoader::Inscreace() { angle -= SpinnerStep; }

eng::Routine AsyncSceneLoader::LoadRoutine(std::string scene) {
  co_await eng::WaitForSeconds{StartDelay};
  std::shared_ptr<eng::AsyncOperation> op = eng::SceneManager::LoadSceneAsync(scene);
  if (!op) {
    // Unknown scene (logged by the scene manager): take the loading screen down rather than hang on it.
    loading = false;
    co_return;
  }
  while (!op->isDone()) {
    progress = op->progress();
    co_await eng::NextFrame{};
  }
  loading = false;
}

void AsyncSceneLoader::OnGUI() {
  if (!loading) return;
  using eng::GUI;
  const int w = eng::render::Display::width(), h = eng::render::Display::height();
  const Layout l = LayoutFor(w, h, progress);
  GUI::BeginGroup(eng::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
  GUI::DrawTexture(l.back, back.get());
  GUI::DrawTexture(l.bar, bar.get());
  // The rotation changes the GUI matrix for whatever is drawn next, so the track and bar come
  // first and the matrix is put back after the spinner.
  const eng::Matrix4x4 before = GUI::matrix();
  eng::GUIUtility::RotateAroundPivot(angle, l.pivot);
  GUI::DrawTexture(l.spinner, spinner.get());
  GUI::SetMatrix(before);
  GUI::EndGroup();
}

void AsyncSceneLoader::Reflect(eng::TypeBuilder<AsyncSceneLoader>& t) {
  t.Field("Spinner", &AsyncSceneLoader::Spinner)
      .Field("Back", &AsyncSceneLoader::Back)
      .Field("Bar", &AsyncSceneLoader::Bar)
      .Method("LoadScene", &AsyncSceneLoader::LoadScene)
      .Method("Inscreace", &AsyncSceneLoader::Inscreace);
}
