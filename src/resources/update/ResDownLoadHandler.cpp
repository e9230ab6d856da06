/*
 * Keeps the one script table that hears update states and forwards each report to it.
 */
#include "resources/update/ResDownLoadHandler.h"

#include "core/script/LuaProxy.h"

namespace Qolibs {
namespace {

// Created on first use, so it is ready whatever the start-up order.
engine::LuaTable& Handler() {
    static engine::LuaTable handler;
    return handler;
}

}  // namespace

engine::LuaTable ResDownLoadHandler::LuaHandler() { return Handler(); }

void ResDownLoadHandler::SetLuaHandler(engine::LuaTable handler) { Handler() = std::move(handler); }

void ResDownLoadHandler::SetState(UpdateState updateState, const engine::LuaArgs& args) {
    const engine::LuaTable& handler = Handler();
    if (!handler.IsValid()) return;
    engine::LuaArgs all;
    all.reserve(args.size() + 1);
    // The state goes in front: a report of Init with {1} arrives as Init's number, then 1.
    all.emplace_back(static_cast<std::int64_t>(updateState));
    all.insert(all.end(), args.begin(), args.end());
    LuaProxy::CallFunction(handler, "onResStateHandler", all);
}

}  // namespace Qolibs
