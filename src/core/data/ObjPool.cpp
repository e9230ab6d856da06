#include "core/data/ObjPool.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "engine/runtime/Debug.h"

namespace Qolibs {
namespace {

// The record's dynamic type written the way the scripts' side names types: "Qolibs.ABRequestVO".
std::string FullTypeName(const IPoolVO& record) {
    const std::type_info& type = typeid(record);
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                          &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1)) {
        // GCC 12 reports a false -Wrestrict overlap in std::string's inlined copy here (its bug 105651).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
        name.replace(at, 2, ".");
#pragma GCC diagnostic pop
    }
    return name;
}

}  // namespace

ObjPool::~ObjPool() { Clear(); }

void ObjPool::Recover(const std::shared_ptr<IPoolVO>& record) {
    if (!record) return;
    if (record->m__isInPool) {
        engine::Debug::LogWarning("cls " + FullTypeName(*record) + " obj already in pool");
        return;
    }
    if (m_poolCount != 0 && m_dataList.size() >= m_poolCount) {
        record->onDelete();
        return;
    }
    if (m_quoteCount > 0) {
        --m_quoteCount;
    } else {
        engine::Debug::LogWarning("quoteCount==0, maybe something wrong " + FullTypeName(*record));
    }
    record->onRecover();
    record->m__isInPool = true;
    m_dataList.push_back(record);
}

void ObjPool::Clear() {
    for (const std::shared_ptr<IPoolVO>& record : m_dataList) record->onDelete();
    m_dataList.clear();
}

void ObjPool::PoolInfos() const {
    engine::Debug::Log("quoteCount " + std::to_string(m_quoteCount) + " and " + std::to_string(m_dataList.size()) +
                       " in pool");
}

}  // namespace Qolibs
