/*
 * Checks how an action queue defers work to the frame loop: when queued actions run, in what
 * order, and what happens when one throws, comes from another thread or waits through a scene
 * load. The fixture creates one executer in a fresh harness; tests pass lambdas to Run and then
 * step frames, because queueing by itself runs nothing. The lambdas write into containers local to
 * the test, so those must outlive the frames that drain the queue.
 */
#include "Game/GlobalComponent/MainThreadExecuter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "eng/core/Engine.h"
#include "eng/core/Scene.h"
#include "eng/test/Harness.h"

using Game::GlobalComponent::MainThreadExecuter;

namespace {

// Stands for the receiver of the hosting activity's answers: it hands the answer to the frame loop.
class AnswerReceiver : public eng::Behaviour {
  ENG_TYPE(AnswerReceiver, eng::Behaviour)

 public:
  // Borrowed and dereferenced without a null check, so it must be set before an answer is drained.
  std::vector<std::string>* Handled = nullptr;
  static void Reflect(eng::TypeBuilder<AnswerReceiver>& t) { t.Method("RewardCallBack", &AnswerReceiver::RewardCallBack); }
  void RewardCallBack(std::string value) {
    // The lambda owns a copy of value because the parameter is gone when the queue runs it.
    MainThreadExecuter::Instance()->Run([this, value] { Handled->push_back(value); });
  }
};

class MainThreadExecuterTest : public ::testing::Test {
 protected:
  void SetUp() override { queue = &h.CreateWith<MainThreadExecuter>("MainThreadExecuter"); }
  eng::test::Harness h;
  MainThreadExecuter* queue = nullptr;
};

TEST_F(MainThreadExecuterTest, RunsAtMostFivePerFrameInQueueOrder) {
  std::vector<int> ran;
  // Seven actions exceed the limit of five, so the first frame leaves 6 and 7 for the second.
  for (int i = 1; i <= 7; ++i) queue->Run([&ran, i] { ran.push_back(i); });
  EXPECT_TRUE(ran.empty());
  h.Frame();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4, 5}));
  h.Frame();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(queue->PendingCount(), 0);
}

TEST_F(MainThreadExecuterTest, FailingActionEndsThatFramesDrainOnly) {
  std::vector<int> ran;
  queue->Run([&] { ran.push_back(1); });
  queue->Run([] { throw std::runtime_error("answer broke"); });
  // The throwing action is not retried: the next frame starts with 3.
  for (int i = 3; i <= 5; ++i) queue->Run([&ran, i] { ran.push_back(i); });
  h.Frame();
  EXPECT_EQ(ran, (std::vector<int>{1}));
  EXPECT_EQ(h.log().Count("answer broke", eng::LogLevel::Exception), 1);
  h.Frame();
  EXPECT_EQ(ran, (std::vector<int>{1, 3, 4, 5}));
}

TEST_F(MainThreadExecuterTest, HostAnswerIsHandledInALaterFrame) {
  std::vector<std::string> handled;
  h.CreateWith<AnswerReceiver>("ZQ_RewardManager").Handled = &handled;
  // The frame that delivers this message only queues the push, which then waits for the next
  // frame's drain.
  h.engine().PostHostMessage("ZQ_RewardManager", "RewardCallBack", "ok");
  h.Frame();
  EXPECT_TRUE(handled.empty());
  h.Frame();
  EXPECT_EQ(handled, (std::vector<std::string>{"ok"}));
}

TEST_F(MainThreadExecuterTest, ActionsQueuedFromOtherThreadsEachRunOnceInTheirOrder) {
  constexpr int kThreads = 4;
  constexpr int kPerThread = 200;
  std::vector<std::vector<int>> seen(kThreads);  // touched by the main thread only
  std::atomic<int> queued{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) {
        queue->Run([&seen, t, i] { seen[static_cast<size_t>(t)].push_back(i); });
        // Raised after Run, so a count of 800 means that the whole load is in the queue and the
        // final drain can rely on PendingCount.
        ++queued;
      }
    });
  // Drain while the other threads are still queueing.
  queue->RunsPerFrame = 50;
  while (queued < kThreads * kPerThread) h.Frame();
  for (auto& th : threads) th.join();
  while (queue->PendingCount() > 0) h.Frame();

  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[static_cast<size_t>(t)].size(), static_cast<size_t>(kPerThread)) << "thread " << t;
    for (int i = 0; i < kPerThread; ++i) EXPECT_EQ(seen[static_cast<size_t>(t)][static_cast<size_t>(i)], i);
  }
}

TEST_F(MainThreadExecuterTest, SurvivesSceneLoadsAndALaterCopyRemovesItself) {
  EXPECT_EQ(MainThreadExecuter::Instance(), queue);
  EXPECT_EQ(queue->gameObject()->scene(), &h.engine().keptScene());

  // An empty scene to load.
  std::filesystem::create_directories(h.folder() / "Scenes");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // load.
  std::ofstream(h.folder() / "Scenes" / "Next.json") << R"({"objects": []})";
  h.engine().SetDataDir(h.folder());
  h.engine().SetBuildList({{"Next", "Scenes/Next.json"}});

  std::vector<int> ran;
  // Five run in the frame of the load; 6 and 7 must survive it to run in the next.
  for (int i = 1; i <= 7; ++i) queue->Run([&ran, i] { ran.push_back(i); });
  eng::SceneManager::LoadScene("Next");
  h.Frame();
  ASSERT_EQ(eng::SceneManager::GetActiveScene()->name(), "Next");

  auto& second = h.CreateWith<MainThreadExecuter>("MainThreadExecuter");
  eng::Ref<MainThreadExecuter> secondRef(&second);
  h.Frame();
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(MainThreadExecuter::Instance(), queue);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

}  // namespace
