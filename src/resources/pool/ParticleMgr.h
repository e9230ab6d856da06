#pragma once
// Hands out particle effects from the scene-object pools, ready to play, each watched by a
// ParticleHandle that returns it to the pool. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "resources/pool/ParticleHandle.h"

namespace Qolibs {

class ParticleMgr {
public:
    using HandleCallback = std::function<void(ParticleHandle* handle)>;

    struct ParticleCallDataVo {
        std::uint32_t ParticleSn = 0;
        std::string TemplatePath;
        HandleCallback Call;
        bool IsAutoRecover = true;
        ParticleHandle::StopCall StopCall;
    };

    static ParticleMgr* Instance();

    // nullptr when no instance could be had.
    ParticleHandle* Get(const std::string& templatePath, bool isAutoRecover = true, ParticleHandle::StopCall stopCall = nullptr);
    std::uint32_t GetAsyc(const std::string& templatePath, HandleCallback call, bool isAutoRecover = true,
                          ParticleHandle::StopCall stopCall = nullptr);
    void CancelAsyc(std::uint32_t sn) { mSnMap.erase(sn); }

private:
    static ParticleHandle* Prepare(engine::GameObject& obj, const std::string& templatePath, bool isAutoRecover,
                                   ParticleHandle::StopCall stopCall);

    std::map<std::uint32_t, ParticleCallDataVo> mSnMap;
};

}  // namespace Qolibs
