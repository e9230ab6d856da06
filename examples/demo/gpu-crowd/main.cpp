// The crowd demo: one MeshInstanceManager on the player with two groups, plain quads and a
// flip-book over a 2 x 2 sprite sheet painted here, and beside it a skinned instance of its own
// engine playing a clip baked here, run for 120 fixed-step frames with the engines' work on the
// device `--gpu` names: the CPU executor (the default) or the OpenGL device. Every 30 frames it
// prints, per group, the draws of the frame and the instances they drew; some quads stand behind
// the camera and are culled, and at frame 60 the flip-book crowd is cut down to fewer billboards.
// On the GL device the last frame's draws are rendered offscreen from the camera and written as
// crowd.png into the folder `--out` names (the current one by default).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/gpu/GpuDevice.h"
#include "engine/player/Player.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/PngWriter.h"
#include "engine/render/gl/OffscreenRender.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gpu_instancing/AnimationController.h"
#include "gpu_instancing/BaseMaterialLibrary.h"
#include "gpu_instancing/BaseMeshLibrary.h"
#include "gpu_instancing/ContentTypes.h"
#include "gpu_instancing/crowd/MeshInstanceManager.h"
#include "gpu_instancing/frontend/MeshInstancer.h"
#include "gpu_instancing/frontend/SkinnedMesh.h"

namespace {

using GPUInstanceManager::InstanceConfig;
using GPUInstanceManager::MeshInstanceManager;

constexpr int kFrames = 120;
constexpr int kReportEvery = 30;
constexpr int kBones = 4;
constexpr int kImageHeight = 240;

struct Options {
    engine::GpuDeviceChoice device = engine::GpuDeviceChoice::Cpu;
    std::filesystem::path out = ".";
};

// `--gpu cpu|gl` and `--out DIR`; false, with the reason printed, for anything else.
bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--gpu") == 0 && hasValue) {
            const auto choice = engine::GpuDevice::Parse(argv[++i]);
            if (!choice || *choice == engine::GpuDeviceChoice::Auto) {
                std::fprintf(stderr, "gpu-crowd: --gpu takes cpu or gl, not %s\n", argv[i]);
                return false;
            }
            options.device = *choice;
        } else if (std::strcmp(argv[i], "--out") == 0 && hasValue) {
            options.out = argv[++i];
        } else {
            std::fprintf(stderr, "gpu-crowd: unknown or incomplete argument %s (usage: gpu-crowd [--gpu cpu|gl] [--out DIR])\n", argv[i]);
            return false;
        }
    }
    return true;
}

// Four 128-pixel cells of one 256 x 256 texture, each its own colour.
std::vector<std::shared_ptr<engine::Sprite>> SpriteSheet() {
    auto sheet = std::make_shared<engine::Texture2D>("crowd-sheet", 256, 256);
    const engine::Color colours[4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) sheet->SetPixel(x, y, colours[(y / 128) * 2 + x / 128]);
    sheet->Apply();
    std::vector<std::shared_ptr<engine::Sprite>> cells;
    for (float y : {0.0f, 128.0f})
        for (float x : {0.0f, 128.0f}) cells.push_back(engine::Sprite::Create(sheet, engine::Rect{x, y, 128, 128}, {0.5f, 0.5f}));
    return cells;
}

InstanceConfig Billboard(float x, float z, bool flipBook) {
    InstanceConfig config;
    config.position = {x, 0, z};
    config.isTextureAnimation = flipBook;
    return config;
}

// A chain of four bones with one clip, "Wave", of one second: each bone swings about z.
std::shared_ptr<GPUAnimation::AnimationController> WavingArm() {
    auto controller = std::make_shared<GPUAnimation::AnimationController>();
    controller->animator_controller = "demo/Arm.controller";
    controller->name = "Arm";
    auto wave = std::make_shared<GPUAnimation::Animation>();
    wave->name = "Wave";
    constexpr int kKeys = 5;
    for (int b = 0; b < kBones; ++b) {
        controller->bone_parents.push_back(b - 1);
        controller->bone_names.push_back(std::string("bone").append(std::to_string(b)));
        auto keys = std::make_shared<GPUAnimation::BoneAnimation>();
        keys->Init(kKeys, 1);
        for (int k = 0; k < kKeys; ++k)
            keys->SetKey(k, {0, b == 0 ? 0.0f : 1.0f, 0}, engine::Quaternion::Euler({0, 0, 30.0f * static_cast<float>(k % 2 * 2 - 1)}), {1, 1, 1});
        wave->animations_indices.push_back(static_cast<std::int32_t>(controller->bone_animations.size()));
        controller->bone_animations.push_back(keys);
    }
    controller->animations = {wave};
    controller->BoneLODLevels = std::vector<std::int32_t>(kBones, 0);
    controller->Initialize();
    return controller;
}

// A cube skinned to the bones, each vertex on the root.
std::shared_ptr<engine::Mesh> SkinnedCube() {
    auto mesh = GPUInstance::BaseMeshLibrary::CreateDefault();
    mesh->SetBoneWeights(std::vector<engine::BoneWeight>(mesh->vertices().size()));
    mesh->SetBindposes(std::vector<engine::Matrix4x4>(kBones, engine::Matrix4x4::identity()));
    return mesh;
}

struct Counts {
    int draws = 0;
    unsigned visible = 0;
};

// The frame's draws of one engine.
Counts DrawsOf(const GPUInstance::MeshInstancer& instancer) {
    Counts counts;
    for (const auto& entry : engine::Graphics::frame()) {
        if (entry.kind != engine::FrameEntryKind::Draw || entry.draw().argsBuffer != instancer.mesh()->Buffer("argsBuffer")) continue;
        ++counts.draws;
        counts.visible += entry.draw().args[1];
    }
    return counts;
}

// The frame's draws seen from `camera`, written as crowd.png into `folder`, at the width-to-height
// ratio of the camera's projection so that the picture shows what the kernels culled against.
bool WriteCrowdPicture(engine::gl::OffscreenRender& render, const engine::Camera& camera, const std::filesystem::path& folder) {
    const engine::Matrix4x4 projection = camera.projectionMatrix();
    const int width = static_cast<int>(std::lround(kImageHeight * projection(1, 1) / projection(0, 0)));
    const auto image = render.Render(camera, width, kImageHeight);
    if (!image) return false;
    // The framebuffer's rows run from the bottom, a PNG's from the top.
    std::vector<std::uint8_t> rgba;
    rgba.reserve(image->pixels.size() * 4);
    const auto background = engine::Color32::From(camera.backgroundColor());
    std::size_t covered = 0;
    for (int y = image->height - 1; y >= 0; --y) {
        for (int x = 0; x < image->width; ++x) {
            const auto p = image->At(x, y);
            rgba.insert(rgba.end(), {p.r, p.g, p.b, p.a});
            if (p != background) ++covered;
        }
    }
    const auto path = folder / "crowd.png";
    if (!engine::WritePng(path, image->width, image->height, rgba, engine::PngChannels::Rgba)) return false;
    std::printf("gpu-crowd: wrote %s, %d x %d pixels, %zu of them the crowd's\n", path.string().c_str(), image->width,
                image->height, covered);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;
    // Chosen before any GPU object is made: each keeps the device it was made on.
    engine::GpuDevice::Choose(options.device);
    std::unique_ptr<engine::gl::OffscreenRender> render;
    if (options.device == engine::GpuDeviceChoice::Gl) {
        if (engine::GpuDevice::Current() != engine::GpuDeviceKind::Gl) {
            std::fprintf(stderr, "gpu-crowd: no GL device: %s\n", engine::GpuDevice::openError().c_str());
            return 1;
        }
        render = engine::gl::OffscreenRender::Open(engine::GpuDevice::Gl());
        if (!render) {
            std::fprintf(stderr, "gpu-crowd: the GL device cannot render offscreen\n");
            return 1;
        }
    }
    GPUInstance::ContentTypes::Register();
    engine::Player::SetFixedStep(true);
    auto* eye = engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    eye->transform().SetPosition({0, 2, -20});
    eye->GetComponent<engine::Camera>()->SetBackgroundColor({0.1f, 0.1f, 0.15f, 1});
    auto* crowd = engine::GameObject::Create("Crowd")->AddComponent<MeshInstanceManager>();

    const int quads = crowd->CreateMeshGroup(
        MeshInstanceManager::MeshGroupBuilder().SetMaterial(GPUInstance::BaseMaterialLibrary::CreateDefault()).SetUseTextureAnimation(false));
    const int flipBook = crowd->CreateMeshGroup(
        MeshInstanceManager::MeshGroupBuilder().SetMaterial(GPUInstance::BaseMaterialLibrary::CreateDefault()).SetSprites(SpriteSheet()));
    // 30 quads in view, 10 behind the camera.
    for (int k = 0; k < 40; ++k) crowd->CreateInstance(quads, Billboard(static_cast<float>(k % 10) * 2 - 9, k < 30 ? static_cast<float>(k / 10) * 3 : -40, false));
    std::vector<InstanceConfig> walkers;
    for (int k = 0; k < 25; ++k) walkers.push_back(Billboard(static_cast<float>(k % 5) * 2 - 4, 10 + static_cast<float>(k / 5), true));
    crowd->UpdateInstances(flipBook, walkers);
    std::printf("gpu-crowd: group %d quads, group %d flip-book of %zu frames\n", quads, flipBook,
                crowd->GetGroupConfig(flipBook)->sprites.size());

    // The skinned instance's engine holds the main skin and its bones four deep.
    GPUInstance::MeshInstancer skinnedEngine;
    skinnedEngine.Initialize(64, 128, 64, nullptr, nullptr, kBones + 2, 32, 2, 64, 128, 64, 64);
    skinnedEngine.set_FrustumCamera(eye->GetComponent<engine::Camera>());
    const auto arm = WavingArm();
    const std::vector<std::shared_ptr<GPUAnimation::AnimationController>> controllers{arm};
    skinnedEngine.SetAllAnimations(controllers);
    const auto skin = skinnedEngine.AddNewMeshType(SkinnedCube(), GPUInstance::BaseMaterialLibrary::CreateDefault(),
                                                   engine::ShadowCastingMode::On, true);
    GPUInstance::SkinnedMesh waving(*skin, arm, skinnedEngine);
    waving.Initialize(false);
    waving.mesh.position = {0, 0, 5};
    waving.SetAnimation("Wave", 1, 0, true);
    waving.UpdateAll();
    std::printf("gpu-crowd: a skinned instance of %d bones plays %s\n", waving.InstanceCount() - 1, waving.current_anim()->name.c_str());

    for (int frame = 1; frame <= kFrames; ++frame) {
        if (frame == 61) {
            walkers.resize(12);
            crowd->UpdateInstances(flipBook, walkers);
        }
        engine::Graphics::ClearFrame();
        engine::Player::RunFrame();
        skinnedEngine.Update(engine::Time::deltaTime());
        if (frame % kReportEvery != 0) continue;
        const Counts plain = DrawsOf(*crowd->GetInstancer(quads)), flipping = DrawsOf(*crowd->GetInstancer(flipBook));
        const Counts skinned = DrawsOf(skinnedEngine);
        std::printf("gpu-crowd: frame %d: group %d draws %d visible %u; group %d draws %d visible %u; skinned draws %d visible %u\n",
                    frame, quads, plain.draws, plain.visible, flipBook, flipping.draws, flipping.visible, skinned.draws, skinned.visible);
    }
    bool pictured = true;
    if (render) {
        pictured = WriteCrowdPicture(*render, *eye->GetComponent<engine::Camera>(), options.out);
        render.reset();
    } else {
        std::printf("gpu-crowd: on the CPU executor, so it drew no image\n");
    }
    waving.Dispose();
    skinnedEngine.Dispose();
    engine::Player::Shutdown();
    std::printf("gpu-crowd: ran %d frames\n", kFrames);
    return pictured ? 0 : 1;
}
