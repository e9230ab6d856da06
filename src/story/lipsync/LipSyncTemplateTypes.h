#pragma once
// Makes the lip-sync components of the authoring scene, which scripts do not name, placeable by
// object templates: "AudioMonitor" and "AudioSpectumInfoCollect" with their field tables.
// Once, at start-up.
class LipSyncTemplateTypes {
public:
    static void Register();
};
