#pragma once
// A headless run over a temporary asset folder that the test fills with pictures and files,
// and a layer to build on. Shared by the UI, widget and skeleton tests.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Scene.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/Texture.h"
#include "platform/driver/Harness.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace scenetest {

using namespace platform;

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setVerboseLogging(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "fc-widgets-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    assets_ = pattern + "/";
  }
  void TearDown() override {
    harness_.reset();
    TextureCache::instance().clear();
    std::error_code ignored;
    std::filesystem::remove_all(assets_, ignored);
  }

  // A picture of one colour in the asset folder.
  void writePicture(const std::string& name, int width, int height, Color4B colour = {200, 100, 50, 255}) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) image.setPixel(x, y, colour);
    ASSERT_TRUE(image.saveToFile(assets_ + name, ImageFormat::PNG));
  }
  void writeFile(const std::string& name, const std::string& text) {
    ASSERT_TRUE(writeFileAtomically(assets_ + name, text));
  }

  // Starts a run whose scene holds one layer; `build` fills the layer before it enters.
  void start(const std::function<void(Layer*)>& build = {}, unsigned seed = 1) {
    HeadlessOptions options;
    options.assetDirectory = assets_;
    options.seed = seed;
    harness_ = std::make_unique<Harness>(options);
    ASSERT_TRUE(harness_->start([build] {
      Scene* scene = createEmptyScene();
      if (build) build(scene->getLayer());
      return scene;
    }));
  }

  Harness& h() { return *harness_; }
  Layer* layer() { return SceneRunner::instance().getRunningScene()->getLayer(); }

  std::string assets_;
  std::unique_ptr<Harness> harness_;
};

}  // namespace scenetest
