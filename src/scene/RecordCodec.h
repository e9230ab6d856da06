#pragma once
// The template form of a plain record held in a component's field (a face's UV pair, a smile's
// frames, a spring-bone set): a JSON object with one key per member, each coded by its member's
// FieldCodec. A missing key keeps the member's default; a member of the wrong kind refuses the
// whole record, as any field value of the wrong kind is refused. A description is built once,
// then only read; any thread.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/FieldCodec.h"

namespace Qolibs {

template <class R>
class RecordCodec {
public:
    template <class V>
    RecordCodec& Member(std::string key, V R::*member) {
        mMembers.push_back({key, [member](const R& r) { return engine::FieldCodec<V>::Write(r.*member); },
                            [member](R& r, const nlohmann::json& j) {
                                auto v = engine::FieldCodec<V>::Read(j);
                                if (v) r.*member = std::move(*v);
                                return v.has_value();
                            }});
        return *this;
    }

    nlohmann::json Write(const R& record) const {
        nlohmann::json out = nlohmann::json::object();
        for (const auto& m : mMembers) out[m.key] = m.write(record);
        return out;
    }
    std::optional<R> Read(const nlohmann::json& j) const {
        if (!j.is_object()) return std::nullopt;
        R record{};
        for (const auto& m : mMembers) {
            if (const auto found = j.find(m.key); found != j.end() && !m.read(record, *found)) return std::nullopt;
        }
        return record;
    }

private:
    struct Entry {
        std::string key;
        std::function<nlohmann::json(const R&)> write;
        std::function<bool(R&, const nlohmann::json&)> read;
    };
    std::vector<Entry> mMembers;
};

}  // namespace Qolibs
