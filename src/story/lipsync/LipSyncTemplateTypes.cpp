/*
 * Registers the lip-sync components with the component factory under the names that object
 * templates use.
 */
#include "story/lipsync/LipSyncTemplateTypes.h"

#include "engine/assets/ComponentFactory.h"
#include "story/lipsync/AudioSpectumInfoCollect.h"

void LipSyncTemplateTypes::Register() {
    engine::ComponentFactory::Instance().Register<AudioMonitor>("AudioMonitor");
    engine::ComponentFactory::Instance().Register<AudioSpectumInfoCollect>("AudioSpectumInfoCollect");
}
